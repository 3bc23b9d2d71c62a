#include "calc/evaluator.h"

#include <algorithm>
#include <cstdint>

#include "calc/char_class.h"
#include "calc/number_text.h"
#include "calc/outcome_text.h"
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

// The notice of a kind taken from the other group of the same side: a classic currency
// quotes no ALIŞ or SATIŞ of BGL..ILS, and most further currencies quote no banknote
// rates.
const std::string& standInText(RateType requested) {
  static const std::array<std::string, kRateTypeCount> texts = {
      utf8ToCp1254("Bu tipin Efektif Alış bedeli belli değil Alış bedeli kullanılıyor."),
      utf8ToCp1254("Bu tipin Efektif Satış bedeli belli değil Satış bedeli kullanılıyor."),
      utf8ToCp1254("Bu tipin Alış bedeli belli değil Efektif Alış bedeli kullanılıyor."),
      utf8ToCp1254("Bu tipin Satış bedeli belli değil Efektif Satış bedeli kullanılıyor.")};
  return texts[static_cast<std::size_t>(requested)];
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

// The working storage of one evaluation: the accumulator, the pending operator, and the
// amount and code of the term being read.
class Evaluator::Run {
 public:
  Run(const Evaluator& evaluator, MessageSink& sink) : ev_(evaluator), sink_(sink) {
    // The result currency is looked up once, not at every term.
    if (ev_.m_resultCode && *ev_.m_resultCode != "TRL") {
      const std::string& code = *ev_.m_resultCode;
      result_ = code.size() == kCodeLength ? ev_.row(packCode(code)) : nullptr;
      resultMissing_ = result_ == nullptr;
    }
  }

  // Reads the whole text; false when an ending stopped the walk (stop()).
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
  // A division by zero, or a conversion with a currency whose unit is zero.
  bool metZeroDivisor() const { return zeroDivisor_; }
  // Why walk stopped, with what the ending names.
  CalcOutcome stop() const { return stop_; }

 private:
  static bool fits(const Value& v) { return v.shortForm() || v.text().size() <= kMaxNumberLength; }

  // a op b: on the short forms when both have one and the result has one, else on the
  // texts. A zero divisor is noted.
  Value apply(char op, const Value& a, const Value& b) {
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
      default: {
        decimal::Division d = decimal::well_formed::divide(a.text(), b.text());
        zeroDivisor_ = zeroDivisor_ || d.zero_divisor;
        return Value(normalised(std::move(d.quotient)));
      }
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
    if (!fits(value)) return ending(CalcStatus::NumberTooLong, {});
    if (const CurrencyRow* row = code_.isTrl() ? nullptr : ev_.row(code_.packed())) {
      const Value* rate = chooseRate(*row);
      if (rate == nullptr) return false;
      value = apply('*', value, *rate);
      if (!fits(value)) return ending(CalcStatus::NumberTooLong, {});
    } else if (!code_.empty() && !code_.isTrl()) {
      // Letters that name no currency must not count as lira (nor as any currency). A
      // code the stored bulletin would give, were it the one of these rates, says why.
      const bool withheld = code_.packed() != 0 && ev_.withheld(code_.text());
      return ending(withheld ? CalcStatus::WithheldCode : CalcStatus::UnknownCode, code_.text());
    }  // no letters at all: an amount already in the result currency
    if (!code_.empty() && !toResult(value)) return false;
    if (!fits(value)) return ending(CalcStatus::NumberTooLong, {});

    switch (pending_) {
      case 0: acc_ = std::move(value); break;
      case '+':
      case '-':
      case '*':
      case '/': acc_ = apply(pending_, acc_, value); break;
      default: break;  // "=": the shown result never enters the next evaluation
    }
    if (!fits(acc_)) return ending(CalcStatus::NumberTooLong, {});
    pending_ = op;
    if (acc_.negative()) {
      sink_.show(negativeResultMessage());
      acc_ = Value();
    }
    return true;
  }

  // Ends the walk with this outcome; always false.
  bool ending(CalcStatus status, std::string subject) {
    stop_ = {status, {}, std::move(subject)};
    return false;
  }

  // The rate of a currency for the rate kind; where the currency does not quote the
  // kind, or (a further currency) quotes it without a usable value while the other
  // group's kind of the same side is there, that one with a notice. Nothing, after the
  // NoRate ending, when the rate is no rate (empty, not a number, zero) or the
  // currency's unit is empty or not a number: such a rate must never count as 0. The
  // rate is judged before the unit, so a currency with unit 0 and rates 0 has no rate.
  const Value* chooseRate(const CurrencyRow& row) {
    const auto kind = static_cast<std::size_t>(ev_.m_rateType);
    int position = row.position[kind];
    const int standIn = row.standIn[kind];
    if (position < 0 || (standIn >= 0 && row.unitValid && !row.valid[static_cast<std::size_t>(position)] &&
                         row.valid[static_cast<std::size_t>(standIn)])) {
      sink_.show({standInText(ev_.m_rateType), {}, MessageIcon::None});
      position = standIn;
    }
    const auto p = static_cast<std::size_t>(position);
    if (!row.valid[p] || !row.unitValid) {
      ending(CalcStatus::NoRate, row.code);
      return nullptr;
    }
    if (row.unusable) zeroDivisor_ = true;
    return &row.perUnit[p];
  }

  // Converts a TRL amount into the result currency in place; false when that currency
  // has no usable rate.
  bool toResult(Value& amount) {
    if (resultMissing_) {
      const std::string& code = *ev_.m_resultCode;
      return ending(ev_.withheld(code) ? CalcStatus::WithheldCode : CalcStatus::NoRate, code);
    }
    if (result_ == nullptr) return true;
    const Value* rate = chooseRate(*result_);
    if (rate == nullptr) return false;
    amount = apply('/', amount, *rate);
    return true;
  }

  const Evaluator& ev_;
  MessageSink& sink_;
  const CurrencyRow* result_ = nullptr;  // nothing: TRL
  bool resultMissing_ = false;           // a result code the rates do not carry
  Value acc_;
  char pending_ = 0;
  std::string_view amount_;  // in the text, or in joined_
  std::string joined_;
  TermCode code_;
  bool zeroDivisor_ = false;
  CalcOutcome stop_;
};

Evaluator::Evaluator() {
  m_table.reserve(kCurrencyCount);
  for (Currency c = 0; c < kCurrencyCount; ++c) {
    m_table.push_back(classicRow(c));
    divideByUnit(m_table.back());
  }
}

Evaluator::CurrencyRow Evaluator::classicRow(Currency c) {
  CurrencyRow row;
  row.code = currencyInfo(c).code;
  row.packedCode = packCode(row.code);
  row.valueCount = currencyInfo(c).valueCount;
  for (int t = 0; t < kRateTypeCount; ++t) {
    const auto kind = static_cast<RateType>(t);
    const int position = valuePosition(c, kind);
    row.position[static_cast<std::size_t>(t)] = static_cast<std::int8_t>(position);
    // Only BGL..ILS lack kinds (ALIŞ and SATIŞ): the banknote rate of the same side.
    const RateType sameSide = kind == RateType::Alis    ? RateType::EfektifAlis
                              : kind == RateType::Satis ? RateType::EfektifSatis
                                                        : kind;
    row.standIn[static_cast<std::size_t>(t)] =
        static_cast<std::int8_t>(position < 0 ? valuePosition(c, sameSide) : -1);
  }
  for (int p = 0; p < row.valueCount; ++p) row.quoted[static_cast<std::size_t>(p)] = "0";
  return row;
}

Evaluator::CurrencyRow Evaluator::furtherRow(const FurtherCurrency& source) {
  // Page column order, RateType order: EFEKTİF ALIŞ, EFEKTİF SATIŞ, ALIŞ, SATIŞ; each
  // kind stood in for by the other group's kind of the same side.
  constexpr std::array<std::int8_t, kRateTypeCount> kPosition = {2, 3, 0, 1};
  constexpr std::array<std::int8_t, kRateTypeCount> kStandIn = {0, 1, 2, 3};
  CurrencyRow row;
  row.code = source.code;
  row.packedCode = source.code.size() == kCodeLength ? packCode(source.code) : 0;
  row.position = kPosition;
  row.standIn = kStandIn;
  for (std::size_t p = 0; p < kMaxValues; ++p) {
    const std::optional<std::string> value = rateValue(source.values[p]);
    row.quoted[p] = value.value_or("0");
    row.quotedValid[p] = value.has_value() && !isZeroRate(*value);
  }
  takeUnit(row, source.unit);
  return row;
}

bool Evaluator::knowsCode(std::string_view code) const {
  if (code == "TRL" || withheld(code)) return true;
  return code.size() == kCodeLength && row(packCode(code)) != nullptr;
}

bool Evaluator::withheld(std::string_view code) const {
  return std::find(m_withheld.begin(), m_withheld.end(), code) != m_withheld.end();
}

void Evaluator::SetRates(const RateSet& rates) {
  m_table.resize(kCurrencyCount);
  m_withheld = rates.withheldFurther;
  for (Currency c = 0; c < kCurrencyCount; ++c) {
    CurrencyRow& r = m_table[static_cast<std::size_t>(c)];
    for (int p = 0; p < r.valueCount; ++p) {
      const std::optional<std::string> value = rateValue(rates.value(c, p));
      r.quoted[static_cast<std::size_t>(p)] = value.value_or("0");
      r.quotedValid[static_cast<std::size_t>(p)] = value.has_value() && !isZeroRate(*value);
    }
    divideByUnit(r);
  }
  for (const FurtherCurrency& source : rates.further) {
    m_table.push_back(furtherRow(source));
    divideByUnit(m_table.back());
  }
}

void Evaluator::SetUnits(const RateSet& rates) {
  for (Currency c = 0; c < kCurrencyCount; ++c) {
    // An empty unit is the unit of a currency without rates (rate files write "-").
    takeUnit(m_table[static_cast<std::size_t>(c)], rates.unit(c));
    divideByUnit(m_table[static_cast<std::size_t>(c)]);
  }
  for (const FurtherCurrency& source : rates.further) {
    for (auto r = m_table.begin() + kCurrencyCount; r != m_table.end(); ++r) {
      if (r->code != source.code) continue;
      takeUnit(*r, source.unit);
      divideByUnit(*r);
    }
  }
}

void Evaluator::takeUnit(CurrencyRow& row, std::string_view unitText) {
  const std::optional<std::string> unit = rateValue(unitText);
  row.unit = unit.value_or("1");
  row.unitValid = unit.has_value();
}

void Evaluator::divideByUnit(CurrencyRow& r) {
  r.unusable = false;
  for (int p = 0; p < r.valueCount; ++p) {
    const auto i = static_cast<std::size_t>(p);
    decimal::Division d = decimal::well_formed::divide(r.quoted[i], r.unit);
    r.unusable = r.unusable || d.zero_divisor;
    r.perUnit[i] = Value(normalised(std::move(d.quotient)));
  }
  // A rate so small that nothing of it is left per unit (17 fraction digits) would
  // count as worth nothing: no rate, as a zero quote is.
  for (int p = 0; p < r.valueCount; ++p) {
    const auto i = static_cast<std::size_t>(p);
    r.valid[i] = r.quotedValid[i] && (r.unusable || !isZeroRate(r.perUnit[i].text()));
  }
}

const std::string& Evaluator::rate(Currency c, int position) const {
  static const std::string none;
  if (c < 0 || c >= kCurrencyCount || position < 0 || position >= m_table[static_cast<std::size_t>(c)].valueCount)
    return none;
  return m_table[static_cast<std::size_t>(c)].perUnit[static_cast<std::size_t>(position)].text();
}

const Evaluator::CurrencyRow* Evaluator::row(std::uint32_t packedCode) const {
  if (packedCode == 0) return nullptr;
  for (const CurrencyRow& r : m_table)
    if (r.packedCode == packedCode) return &r;
  return nullptr;
}

const std::string& Evaluator::furtherRate(std::string_view code, int position) const {
  static const std::string none;
  const CurrencyRow* r = code.size() == kCodeLength ? row(packCode(code)) : nullptr;
  if (r == nullptr || r < m_table.data() + kCurrencyCount || position < 0 || position >= kMaxValues)
    return none;
  return r->perUnit[static_cast<std::size_t>(position)].text();
}

CalcOutcome Evaluator::Evaluate(std::string_view text, MessageSink& sink) const {
  Run run(*this, sink);
  if (!run.walk(text)) return run.stop();
  if (run.metZeroDivisor()) return {CalcStatus::ZeroDivisor, zeroDivisorText(), {}};
  const bool trl = !m_resultCode || *m_resultCode == "TRL";
  return {CalcStatus::Ok, groupThousands(run.accumulator(), trl ? std::string_view("TRL") : *m_resultCode), {}};
}

}  // namespace zelvo::calc
