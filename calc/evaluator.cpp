#include "calc/evaluator.h"

#include <algorithm>
#include <cstdint>

#include "calc/char_class.h"
#include "calc/number_text.h"
#include "calc/thousands.h"
#include "decimal/decimal.h"
#include "decimal/well_formed.h"
#include "rates/cp1254.h"
#include "rates/no_rate.h"

namespace zelvo::calc {
namespace {

constexpr std::size_t kCodeLength = 3;

constexpr std::uint32_t packCode(std::string_view code) {
  std::uint32_t p = 0;
  for (char ch : code) p = p << 8 | static_cast<unsigned char>(ch);
  return p;
}

// A currency code read from the text, its letters packed into one number so that
// finding it costs a few integer compares per term. The first letters are kept as
// written (upper case) to name an unknown code in a message.
class TermCode {
 public:
  void clear() {
    packed_ = 0;
    length_ = 0;
  }
  // A fourth letter makes it no code at all; only the packing stops there.
  void add(unsigned char letter) {
    const auto upper = static_cast<unsigned char>(letter & 0xDFu);
    if (length_ < letters_.size()) letters_[length_] = static_cast<char>(upper);
    if (length_ <= kCodeLength) packed_ = packed_ << 8 | upper;
    if (length_ < kMaxLength) ++length_;
  }
  bool empty() const { return length_ == 0; }
  bool isTrl() const { return length_ == kCodeLength && packed_ == packCode("TRL"); }
  // The letters packed as packCode packs a code, or 0 when they are not three.
  std::uint32_t packed() const { return length_ == kCodeLength ? packed_ : 0; }
  // The currency with this code, or -1.
  Currency currency() const {
    static const std::array<std::uint32_t, kCurrencyCount> codes = [] {
      std::array<std::uint32_t, kCurrencyCount> t{};
      for (Currency c = 0; c < kCurrencyCount; ++c)
        t[static_cast<std::size_t>(c)] = packCode(currencyInfo(c).code);
      return t;
    }();
    if (length_ != kCodeLength) return -1;
    for (Currency c = 0; c < kCurrencyCount; ++c)
      if (codes[static_cast<std::size_t>(c)] == packed_) return c;
    return -1;
  }
  // The letters as read; a run longer than the kept letters ends in "...".
  std::string text() const {
    std::string shown(letters_.data(), std::min(length_, letters_.size()));
    if (length_ > letters_.size()) shown += "...";
    return shown;
  }

 private:
  static constexpr std::size_t kMaxLength = 1000;  // counts far enough to tell "longer"

  std::uint32_t packed_ = 0;
  std::size_t length_ = 0;
  std::array<char, 8> letters_{};
};

// What each character adds to a term: digits and points build its amount, letters its
// code, operators end it; anything else is passed over.
enum TermPart : unsigned char { kIgnored, kAmountPart, kLetterPart, kOperatorPart };
constexpr auto kTermParts = [] {
  std::array<TermPart, 256> t{};
  for (int i = 0; i < 256; ++i) {
    const auto c = static_cast<unsigned char>(i);
    t[static_cast<std::size_t>(i)] = isDigit(c) || c == '.' ? kAmountPart
                                     : isLetter(c)          ? kLetterPart
                                     : isOperator(c)        ? kOperatorPart
                                                            : kIgnored;
  }
  return t;
}();

const std::string& substitutionText(RateType requested) {
  static const std::string alis =
      utf8ToCp1254("Bu tipin Alış bedeli belli değil Efektif Alış bedeli kullanılıyor.");
  static const std::string satis =
      utf8ToCp1254("Bu tipin Satış bedeli belli değil Efektif Satış bedeli kullanılıyor.");
  return requested == RateType::Alis ? alis : satis;
}

// A further currency quotes all four kinds where it has them; most have no banknote
// rates, and then the forex rate of the same side stands in for one.
const std::string& forexForBanknoteText(RateType requested) {
  static const std::string alis =
      utf8ToCp1254("Bu tipin Efektif Alış bedeli belli değil Alış bedeli kullanılıyor.");
  static const std::string satis =
      utf8ToCp1254("Bu tipin Efektif Satış bedeli belli değil Satış bedeli kullanılıyor.");
  return requested == RateType::EfektifAlis ? alis : satis;
}

// Page column position of each kind (RateType order) for a four-value currency, and of
// the kind of the same side in the other group.
constexpr std::array<int, kRateTypeCount> kPagePosition = {2, 3, 0, 1};
constexpr std::array<int, kRateTypeCount> kSameSidePosition = {0, 1, 2, 3};

RateType chosenType(int rateType) {
  return rateType >= 0 && rateType < kRateTypeCount ? RateType{rateType} : RateType::EfektifAlis;
}

const Message& negativeResultMessage() {
  static const Message message{
      utf8ToCp1254("İşlem sonucu Para birimi negatif degere ulaştı.\n"
                   "Para birimleri negatif değer taşıyamaz.\n"
                   "Para değeri sıfrlanıyor.İşlem 0 üzerinden devam edecek."),
      "UYARI", MessageIcon::Information};
  return message;
}

}  // namespace

const std::string& zeroDivisorText() {
  static const std::string text = "Hata:Pozitif sonsuzluk.";
  return text;
}

Message noRateMessage(Currency c) {
  return {currencyInfo(c).code + utf8ToCp1254(" için geçerli kur yok."), {}, MessageIcon::Warning};
}

Message noRateMessage(std::string_view code) {
  return {std::string(code) + utf8ToCp1254(" için geçerli kur yok."), {}, MessageIcon::Warning};
}

Message unknownCodeMessage(std::string_view code) {
  return {std::string(code) + utf8ToCp1254(" bilinmeyen para birimi."), {}, MessageIcon::Warning};
}

Message withheldCodeMessage(std::string_view code) {
  return {furtherMissingText(FurtherSource::NotRecorded, code), {}, MessageIcon::Warning};
}

Message numberTooLongMessage() {
  static const std::string text =
      utf8ToCp1254("Sayı çok uzun!\nBir sayı en çok 999 karakter olabilir.");
  return {text, {}, MessageIcon::Warning};
}

// The working storage of one evaluation: the accumulator, the pending operator, and the
// amount and code of the term being read.
class Evaluator::Run {
 public:
  Run(const Evaluator& evaluator, MessageSink& sink) : ev_(evaluator), sink_(sink) {}

  // Reads the whole text; false when a number grew too long (the walk stops there).
  bool walk(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char ch = text[i];
      const TermPart part = kTermParts[static_cast<unsigned char>(ch)];
      if (part == kAmountPart) {
        // The whole run of digits and points at once, not character by character.
        std::size_t end = i + 1;
        while (end < text.size() && kTermParts[static_cast<unsigned char>(text[end])] == kAmountPart) ++end;
        addAmount(text.substr(i, end - i));
        code_.clear();
        i = end - 1;
      } else if (part == kLetterPart) {
        code_.add(static_cast<unsigned char>(ch));
      } else if (part == kOperatorPart) {
        if (!endTerm(ch)) return false;
        amount_ = {};
      }
    }
    return true;
  }

  const std::string& accumulator() const { return acc_.text(); }
  bool usedUnusableRate() const { return usedUnusable_; }
  // Why walk stopped: a number too long, or a currency without a usable rate.
  EvaluationStatus stopReason() const { return stop_; }

 private:
  static bool fits(const Value& v) { return v.shortForm() || v.text().size() <= kMaxNumberLength; }

  // a op b: on the short forms when both have one and the result has one, else on the
  // texts.
  static Value apply(char op, const Value& a, const Value& b) {
    if (a.shortForm() && b.shortForm()) {
      const decimal::SmallDecimal &x = *a.shortForm(), &y = *b.shortForm();
      std::optional<decimal::SmallDecimal> r;
      switch (op) {
        case '+': r = decimal::small_topla(x, y); break;
        case '-': r = decimal::small_cikar(x, y); break;
        case '*': r = decimal::small_carp(x, y); break;
        default: r = decimal::small_bolm(x, y); break;
      }
      if (r) return Value(*r);
    }
    switch (op) {
      case '+': return Value(normalised(decimal::well_formed::topla(a.text(), b.text())));
      case '-': return Value(normalised(decimal::well_formed::cikar(a.text(), b.text())));
      case '*': return Value(normalised(decimal::well_formed::carp(a.text(), b.text())));
      default: return Value(normalised(decimal::well_formed::bolm(a.text(), b.text())));
    }
  }

  // The amount is usually one run of the text, viewed where it stands; runs that
  // letters separate ("5USD5") are joined.
  void addAmount(std::string_view run) {
    if (amount_.empty()) {
      amount_ = run;
      return;
    }
    if (amount_.data() != joined_.data()) joined_.assign(amount_);
    joined_.append(run);
    amount_ = joined_;
  }

  bool endTerm(char op) {
    if (amount_.empty()) {
      // Nothing to combine ("2USD++1USD", "+5USD"): the later operator counts.
      pending_ = op;
      return true;
    }
    Value value = isFinalAmount(amount_) ? Value::ofFinalText(amount_) : Value(amountValue(amount_));
    if (!fits(value)) return tooLong();
    if (code_.isTrl()) {
      if (!ToResult(value)) return false;
    } else if (const Currency k = code_.currency(); k >= 0) {
      const Value* rate = chooseRate(k);
      if (rate == nullptr) return false;
      value = apply('*', value, *rate);
      if (!fits(value)) return tooLong();
      if (!ToResult(value)) return false;
    } else if (const FurtherRates* further = ev_.further(code_.packed())) {
      const Value* rate = chooseFurtherRate(*further);
      if (rate == nullptr) return false;
      value = apply('*', value, *rate);
      if (!fits(value)) return tooLong();
      if (!ToResult(value)) return false;
    } else if (!code_.empty()) {
      // Letters that name no currency must not count as lira (nor as any currency). A
      // code the stored bulletin would give, were it the one of these rates, says why.
      const bool withheld = code_.packed() != 0 && ev_.withheld(code_.text());
      sink_.show(withheld ? withheldCodeMessage(code_.text()) : unknownCodeMessage(code_.text()));
      stop_ = EvaluationStatus::UnknownCode;
      return false;
    }  // no letters at all: an amount already in the result currency
    if (!fits(value)) return tooLong();

    switch (pending_) {
      case 0: acc_ = std::move(value); break;
      case '+':
      case '-':
      case '*':
      case '/': acc_ = apply(pending_, acc_, value); break;
      default: break;  // "=": the shown result never enters the next evaluation
    }
    if (!fits(acc_)) return tooLong();
    pending_ = op;
    if (acc_.negative()) {
      sink_.show(negativeResultMessage());
      acc_ = Value();
    }
    return true;
  }

  bool tooLong() {
    sink_.show(numberTooLongMessage());
    stop_ = EvaluationStatus::NumberTooLong;
    return false;
  }

  // The rate of currency k for the rate kind, with the banknote rate of the same side
  // (and a message) where the currency quotes no ALIŞ or SATIŞ. Nothing, after
  // noRateMessage, when that rate is no rate (empty, not a number, zero) or the
  // currency's unit is empty or not a number: such a rate must never count as 0. The
  // rate is judged before the unit, so a currency with unit 0 and rates 0 has no rate.
  const Value* chooseRate(Currency k) {
    const RateType type = chosenType(ev_.m_rateType);
    int position = valuePosition(k, type);
    if (position < 0) {
      sink_.show({substitutionText(type), {}, MessageIcon::None});
      position = valuePosition(
          k, type == RateType::Alis ? RateType::EfektifAlis : RateType::EfektifSatis);
    }
    const CurrencyRates& rates = ev_.m_rates[static_cast<std::size_t>(k)];
    if (!rates.valid[static_cast<std::size_t>(position)] || !rates.unitValid) {
      sink_.show(noRateMessage(k));
      stop_ = EvaluationStatus::NoRate;
      return nullptr;
    }
    if (rates.unusable) usedUnusable_ = true;
    return &rates.perUnit[static_cast<std::size_t>(position)];
  }

  // The rate of a further currency for the rate kind. A kind it does not quote is taken
  // from the other group's kind of the same side (with its message) when that one is
  // there: most further currencies have no banknote rates. Nothing, after
  // noRateMessage, when neither is a rate or the unit is not usable.
  const Value* chooseFurtherRate(const FurtherRates& further) {
    const RateType type = chosenType(ev_.m_rateType);
    const CurrencyRates& rates = further.rates;
    auto position = static_cast<std::size_t>(kPagePosition[static_cast<std::size_t>(type)]);
    if (rates.unitValid && !rates.valid[position]) {
      const auto other = static_cast<std::size_t>(kSameSidePosition[static_cast<std::size_t>(type)]);
      if (rates.valid[other]) {
        const bool banknoteAsked = type == RateType::EfektifAlis || type == RateType::EfektifSatis;
        sink_.show({banknoteAsked ? forexForBanknoteText(type) : substitutionText(type), {},
                    MessageIcon::None});
        position = other;
      }
    }
    if (!rates.valid[position] || !rates.unitValid) {
      sink_.show(noRateMessage(further.code));
      stop_ = EvaluationStatus::NoRate;
      return nullptr;
    }
    if (rates.unusable) usedUnusable_ = true;
    return &rates.perUnit[position];
  }

  // Converts a TRL amount into the result currency in place; false when that currency
  // has no usable rate.
  bool ToResult(Value& amount) {
    if (!ev_.m_resultCode.empty()) {
      const FurtherRates* further = ev_.further(packCode(ev_.m_resultCode));
      if (further == nullptr || ev_.m_resultCode.size() != kCodeLength) {
        sink_.show(ev_.withheld(ev_.m_resultCode) ? withheldCodeMessage(ev_.m_resultCode)
                                                  : noRateMessage(ev_.m_resultCode));
        stop_ = EvaluationStatus::NoRate;
        return false;
      }
      const Value* rate = chooseFurtherRate(*further);
      if (rate == nullptr) return false;
      amount = apply('/', amount, *rate);
      return true;
    }
    const int result = ev_.m_resultCurrency;
    if (result < 1 || result > kCurrencyCount) return true;
    const Value* rate = chooseRate(result - 1);
    if (rate == nullptr) return false;
    amount = apply('/', amount, *rate);
    return true;
  }

  const Evaluator& ev_;
  MessageSink& sink_;
  Value acc_;
  char pending_ = 0;
  std::string_view amount_;  // in the text, or in joined_
  std::string joined_;
  TermCode code_;
  bool usedUnusable_ = false;
  EvaluationStatus stop_ = EvaluationStatus::Ok;
};

Evaluator::Evaluator() {
  for (Currency c = 0; c < kCurrencyCount; ++c) {
    for (int p = 0; p < currencyInfo(c).valueCount; ++p)
      m_rates[static_cast<std::size_t>(c)].quoted[static_cast<std::size_t>(p)] = "0";
    divideByUnit(c);
  }
}

bool Evaluator::knowsCode(std::string_view code) const {
  if (code == "TRL" || withheld(code)) return true;
  if (code.size() != kCodeLength) return false;
  for (Currency c = 0; c < kCurrencyCount; ++c)
    if (currencyInfo(c).code == code) return true;
  return further(packCode(code)) != nullptr;
}

bool Evaluator::withheld(std::string_view code) const {
  return std::find(m_withheld.begin(), m_withheld.end(), code) != m_withheld.end();
}

void Evaluator::SetRates(const RateSet& rates) {
  m_further.clear();
  m_withheld = rates.withheldFurther;
  for (const FurtherCurrency& source : rates.further) {
    FurtherRates f;
    f.code = source.code;
    f.packedCode = source.code.size() == kCodeLength ? packCode(source.code) : 0;
    CurrencyRates& r = f.rates;
    for (std::size_t p = 0; p < kMaxValues; ++p) {
      const std::optional<std::string> value = rateValue(source.values[p]);
      r.quoted[p] = value.value_or("0");
      r.quotedValid[p] = value.has_value() && !isZeroRate(*value);
    }
    const std::optional<std::string> unit = rateValue(source.unit);
    r.unit = unit.value_or("1");
    r.unitValid = unit.has_value();
    divideByUnit(r, kMaxValues);
    m_further.push_back(std::move(f));
  }
  for (Currency c = 0; c < kCurrencyCount; ++c) {
    CurrencyRates& r = m_rates[static_cast<std::size_t>(c)];
    for (int p = 0; p < currencyInfo(c).valueCount; ++p) {
      const std::optional<std::string> value = rateValue(rates.value(c, p));
      r.quoted[static_cast<std::size_t>(p)] = value.value_or("0");
      r.quotedValid[static_cast<std::size_t>(p)] = value.has_value() && !isZeroRate(*value);
    }
    divideByUnit(c);
  }
}

void Evaluator::SetUnits(const RateSet& rates) {
  for (Currency c = 0; c < kCurrencyCount; ++c) {
    // An empty unit is the unit of a currency without rates (rate files write "-").
    const std::optional<std::string> unit = rateValue(rates.unit(c));
    m_rates[static_cast<std::size_t>(c)].unit = unit.value_or("1");
    m_rates[static_cast<std::size_t>(c)].unitValid = unit.has_value();
    divideByUnit(c);
  }
  for (const FurtherCurrency& source : rates.further) {
    for (FurtherRates& f : m_further) {
      if (f.code != source.code) continue;
      const std::optional<std::string> unit = rateValue(source.unit);
      f.rates.unit = unit.value_or("1");
      f.rates.unitValid = unit.has_value();
      divideByUnit(f.rates, kMaxValues);
    }
  }
}

void Evaluator::divideByUnit(Currency c) {
  divideByUnit(m_rates[static_cast<std::size_t>(c)], currencyInfo(c).valueCount);
}

void Evaluator::divideByUnit(CurrencyRates& r, int valueCount) {
  decimal::clear_zero_divisor_flag();
  for (int p = 0; p < valueCount; ++p) {
    const auto i = static_cast<std::size_t>(p);
    r.perUnit[i] = Value(normalised(decimal::well_formed::bolm(r.quoted[i], r.unit)));
  }
  r.unusable = decimal::zero_divisor_flag();
  decimal::clear_zero_divisor_flag();
  // A rate so small that nothing of it is left per unit (17 fraction digits) would
  // count as worth nothing: no rate, as a zero quote is.
  for (int p = 0; p < valueCount; ++p) {
    const auto i = static_cast<std::size_t>(p);
    r.valid[i] = r.quotedValid[i] && (r.unusable || !isZeroRate(r.perUnit[i].text()));
  }
}

const std::string& Evaluator::rate(Currency c, int position) const {
  static const std::string none;
  if (c < 0 || c >= kCurrencyCount || position < 0 || position >= currencyInfo(c).valueCount)
    return none;
  return m_rates[static_cast<std::size_t>(c)].perUnit[static_cast<std::size_t>(position)].text();
}

const Evaluator::FurtherRates* Evaluator::further(std::uint32_t packedCode) const {
  if (packedCode == 0) return nullptr;
  for (const FurtherRates& f : m_further)
    if (f.packedCode == packedCode) return &f;
  return nullptr;
}

const std::string& Evaluator::furtherRate(std::string_view code, int position) const {
  static const std::string none;
  const FurtherRates* f = code.size() == kCodeLength ? further(packCode(code)) : nullptr;
  if (f == nullptr || position < 0 || position >= kMaxValues) return none;
  return f->rates.perUnit[static_cast<std::size_t>(position)].text();
}

Evaluation Evaluator::Evaluate(std::string_view text, MessageSink& sink) const {
  decimal::clear_zero_divisor_flag();
  Run run(*this, sink);
  const bool complete = run.walk(text);
  const bool zeroDivisor = decimal::zero_divisor_flag() || run.usedUnusableRate();
  decimal::clear_zero_divisor_flag();

  if (!complete) return {run.stopReason(), {}};
  if (zeroDivisor) return {EvaluationStatus::ZeroDivisor, zeroDivisorText()};
  if (!m_resultCode.empty()) return {EvaluationStatus::Ok, groupThousands(run.accumulator(), m_resultCode)};
  const int result = m_resultCurrency;
  const bool trl = result < 1 || result > kCurrencyCount;
  return {EvaluationStatus::Ok,
          groupThousands(run.accumulator(), trl ? "TRL" : currencyInfo(result - 1).code)};
}

}  // namespace zelvo::calc
