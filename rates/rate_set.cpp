/*
 * Holds the table of the 18 currencies and what follows from it: codes, names, the place of each
 * kind of rate and the word number of each value in a rate file. A currency is simply its row
 * number, so the table's order ties the page reader, the rate files and RateSet together. The
 * texts are written in UTF-8 here and converted to code page 1254 on first use. The getters and
 * setters of RateSet check their indexes and cut texts to the field size, while the table lookups
 * expect a valid currency.
 */
#include "rates/rate_set.h"

#include <algorithm>

#include "rates/cp1254.h"

namespace zelvo {
namespace {

struct CurrencyRow {
  const char* code;
  const char* keyword;  // UTF-8 here, code page 1254 in the table
  const char* name;
  // 4 or 2. With 2, only the two EFEKTİF rates exist; see valuePosition.
  int valueCount;
  const char* manualUnit;
};

// The order is that of the lines in rate files, and kRumen in rates/page_parser.cpp counts on it.
// Code, unit, name words and values of all rows add up to 133 words, which kRateFileWords must
// match: ten rows of 8, SAR 9, EUR 7, five rows of 6 and ILS 7.
constexpr CurrencyRow kCurrencyRows[kCurrencyCount] = {
    {"USD", "ABD", "ABD DOLARI", 4, "1"},
    {"AUD", "AVUSTRALYA", "AVUSTRALYA DOLARI", 4, "1"},
    {"DKK", "DANİMARKA", "DANİMARKA KRONU", 4, "1"},
    {"GBP", "İNGİLİZ", "İNGİLİZ STERLİNİ", 4, "1"},
    {"CHF", "İSVİÇRE", "İSVİÇRE FRANGI", 4, "1"},
    {"SEK", "İSVEÇ", "İSVEÇ KRONU", 4, "1"},
    {"JPY", "JAPON", "JAPON YENİ", 4, "100"},
    {"CAD", "KANADA", "KANADA DOLARI", 4, "1"},
    {"KWD", "KUVEYT", "KUVEYT DİNARI", 4, "1"},
    {"NOK", "NORVEÇ", "NORVEÇ KRONU", 4, "1"},
    {"SAR", "ARABİSTAN", "SUUDİ ARABİSTAN RİYALİ", 4, "1"},
    {"EUR", "EURO", "EURO", 4, "1"},
    {"BGL", "BULGAR", "BULGAR LEVASI", 2, "1"},
    {"IRR", "İRAN", "İRAN RİYALİ", 2, "100"},
    {"ROL", "RUMEN", "RUMEN LEYİ", 2, "100"},
    {"SYP", "SURİYE", "SURİYE LİRASI", 2, "1"},
    {"JOD", "ÜRDÜN", "ÜRDÜN DİNARI", 2, "1"},
    {"ILS", "İSRAİL", "YENİ İSRAİL ŞEKELİ", 2, "1"},
};

// Converted once, at the first call, so it is ready even for static data elsewhere that asks for
// it early. The references handed out stay valid from then on.
const std::array<CurrencyInfo, kCurrencyCount>& currencyTable() {
  static const auto table = [] {
    std::array<CurrencyInfo, kCurrencyCount> t;
    for (int c = 0; c < kCurrencyCount; ++c) {
      const CurrencyRow& r = kCurrencyRows[c];
      t[static_cast<std::size_t>(c)] = {r.code, utf8ToCp1254(r.keyword), utf8ToCp1254(r.name),
                                        r.valueCount, r.manualUnit};
    }
    return t;
  }();
  return table;
}

// A rate file line holds code, unit, the words of the name, then the values, so the
// word number of each currency's first value follows from the name lengths.
const std::array<int, kCurrencyCount>& firstValueWords() {
  static const auto words = [] {
    std::array<int, kCurrencyCount> w{};
    int lineStart = 0;
    for (int c = 0; c < kCurrencyCount; ++c) {
      const std::string_view name = kCurrencyRows[c].name;
      // Words are counted as blanks plus one, so a name must have single blanks between its words
      // and none at its ends.
      const int nameWords = 1 + static_cast<int>(std::count(name.begin(), name.end(), ' '));
      // Counted from 0: USD has code, unit and two name words at 0 to 3, so its first value is
      // word 4. Its line takes 8 words, which puts the first value of AUD at 12.
      w[static_cast<std::size_t>(c)] = lineStart + 2 + nameWords;
      lineStart += 2 + nameWords + kCurrencyRows[c].valueCount;
    }
    return w;
  }();
  return words;
}

bool validCurrency(Currency c) { return c >= 0 && c < kCurrencyCount; }

// The limit depends on the currency: position 2 exists for USD but not for BGL.
bool validPosition(Currency c, int position) {
  return validCurrency(c) && position >= 0 && position < kCurrencyRows[c].valueCount;
}

// Lets the getters return a reference even for an invalid index.
const std::string kEmpty;

}  // namespace

// The index is not checked, so a -1 from currencyByCode must be sorted out by the caller.
const CurrencyInfo& currencyInfo(Currency c) { return currencyTable()[static_cast<std::size_t>(c)]; }

// Compares exactly, upper case included; -1 means no such code.
Currency currencyByCode(std::string_view code) {
  for (int c = 0; c < kCurrencyCount; ++c)
    if (code == kCurrencyRows[c].code) return c;
  return -1;
}

const std::string& rateTypeText(RateType t) {
  static const std::array<std::string, kRateTypeCount> texts = {
      utf8ToCp1254("EFEKTİF ALIŞ"), utf8ToCp1254("EFEKTİF SATIŞ"), utf8ToCp1254("ALIŞ"),
      utf8ToCp1254("SATIŞ")};
  return texts[static_cast<std::size_t>(t)];
}

// A row of four holds ALIŞ, SATIŞ, EFEKTİF ALIŞ, EFEKTİF SATIŞ in this order, a row of two only
// the last pair. The -1 for a missing kind can go straight to RateSet::value, which answers it
// with an empty text.
int valuePosition(Currency c, RateType t) {
  const bool fourValues = kCurrencyRows[c].valueCount == 4;
  switch (t) {
    case RateType::EfektifAlis: return fourValues ? 2 : 0;
    case RateType::EfektifSatis: return fourValues ? 3 : 1;
    case RateType::Alis: return fourValues ? 0 : -1;
    case RateType::Satis: return fourValues ? 1 : -1;
  }
  return -1;
}

std::string rateSourceCaption(const RateSource& s) {
  if (s.kind == RateSource::TCMB && s.chosenDay) {
    return utf8ToCp1254("T.C.M.B. " + dottedText(s.chosenDay->used) + " Bülteni");
  }
  // Indexed by the source's kind, so the captions must keep the order of those kinds, and a new
  // kind needs one here.
  static const std::array<std::string, 3> captions = {
      utf8ToCp1254("T.C.M.B Güncelleme Tarihi"), utf8ToCp1254("El ile Güncelleme Tarihi"),
      utf8ToCp1254("(Arşiv)Güncelleme Tarihi")};
  return captions[static_cast<std::size_t>(s.kind)];
}

// Empty for any source other than the two tested. With an empty `code` the sentence speaks of the
// bulletin's other currencies as a whole.
std::string furtherMissingText(FurtherSource source, std::string_view code) {
  std::string why;
  if (source == FurtherSource::NotRecorded)
    why = "kur.xml saklı kurlarla eşleşmiyor";
  else if (source == FurtherSource::Unreadable)
    why = "kur.xml bir kur bülteni olarak okunamıyor";
  else
    return {};
  // The code is three letters of a term or a bulletin: ASCII.
  why += code.empty() ? std::string("; bültenin öteki dövizleri gösterilemiyor, güncelleyin.")
                      : "; " + std::string(code) + " kuru kullanılamıyor, güncelleyin.";
  return utf8ToCp1254(why);
}

// The three members are reset together, so that neither a source nor a withheld entry remains for
// a list that is gone.
void RateSet::clearFurther() {
  further.clear();
  furtherSource = FurtherSource::None;
  withheldFurther.clear();
}

// An invalid place reads as empty, which isNoRate takes as no rate.
const std::string& RateSet::value(Currency c, int position) const {
  if (!validPosition(c, position)) return kEmpty;
  return values_[static_cast<std::size_t>(c)][static_cast<std::size_t>(position)];
}

const std::string& RateSet::unit(Currency c) const {
  if (!validCurrency(c)) return kEmpty;
  return units_[static_cast<std::size_t>(c)];
}

// Invalid places are ignored and longer texts cut to kValueField; a caller that must not lose
// digits checks the length first, as the page reader does.
void RateSet::setValue(Currency c, int position, std::string_view text) {
  if (!validPosition(c, position)) return;
  values_[static_cast<std::size_t>(c)][static_cast<std::size_t>(position)] =
      text.substr(0, kValueField);
}

void RateSet::setUnit(Currency c, std::string_view text) {
  if (!validCurrency(c)) return;
  units_[static_cast<std::size_t>(c)] = text.substr(0, kUnitField);
}

void RateSet::setValueByWordNumber(int word, std::string_view text) {
  for (int c = 0; c < kCurrencyCount; ++c) {
    const int position = word - firstValueWords()[static_cast<std::size_t>(c)];
    // Word 14 is 10 past the first value of USD, so not one of its four, but 2 past that of AUD,
    // so it is stored there. Word 8, the code AUD, fits no currency and is dropped.
    if (validPosition(c, position)) {
      setValue(c, position, text);
      return;
    }
  }
}

// The reverse of setValueByWordNumber: currency 1, position 2 gives 12 + 2 = 14. Neither argument
// is checked.
int valueWordNumber(Currency c, int position) {
  return firstValueWords()[static_cast<std::size_t>(c)] + position;
}

}  // namespace zelvo
