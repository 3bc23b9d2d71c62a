#pragma once
// The rate vocabulary: the 18 currencies in their fixed order, the four rate kinds, and
// the text-valued rate table that loaders fill and the panel and calculator read.
// Every text is code page 1254.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "time/date.h"

namespace zelvo {

// Index 0..17 into the fixed order USD AUD DKK GBP CHF SEK JPY CAD KWD NOK SAR EUR
// BGL IRR ROL SYP JOD ILS. TRL, the home currency, is not a Currency.
using Currency = int;
inline constexpr int kCurrencyCount = 18;
inline constexpr int kMaxValues = 4;
inline constexpr std::size_t kValueField = 14;  // characters of a rate value
inline constexpr std::size_t kUnitField = 15;   // characters of a unit

struct CurrencyInfo {
  std::string code;        // "USD"
  std::string keyword;     // the word that finds the row on the central bank page
  std::string name;        // "ABD DOLARI"
  int valueCount;          // 4 for USD..EUR, 2 (banknote rates only) for BGL..ILS
  std::string manualUnit;  // unit set by manual entry: "1" or "100"
};

// The table row of a currency; c must be 0..17.
const CurrencyInfo& currencyInfo(Currency c);

// The currency with this three-letter code, or -1.
Currency currencyByCode(std::string_view code);

// Rate kinds in the order of every rate-kind combo and radio group.
enum class RateType { EfektifAlis = 0, EfektifSatis = 1, Alis = 2, Satis = 3 };
inline constexpr int kRateTypeCount = 4;

// "EFEKTİF ALIŞ", "EFEKTİF SATIŞ", "ALIŞ", "SATIŞ".
const std::string& rateTypeText(RateType t);

// Value position of a rate kind in a currency's value group, or -1 when the currency
// does not publish that kind (ALIŞ and SATIŞ of BGL..ILS).
int valuePosition(Currency c, RateType t);

// A currency of the bank's bulletin beyond the 18 (RUB, CNY, XDR, ...), carried beside
// the fixed table. A successor keeps its own code: RON is never ROL, BGN never BGL.
struct FurtherCurrency {
  std::string code;  // "RUB"
  std::string name;  // the bulletin's Turkish name (Isim): "RUS RUBLESİ"
  std::string unit;  // "1", "100"; empty: the bulletin gives no usable unit
  // Page column order as for the 18: ALIŞ, SATIŞ, EFEKTİF ALIŞ, EFEKTİF SATIŞ, each in
  // the page's form ("1,497,192", "0.57614"); empty where the bulletin has no usable value.
  std::array<std::string, kMaxValues> values;
};

// Where a set's further currencies come from, and why there are none when the stored
// page names a bulletin that cannot give them (update/stored_extras.h).
enum class FurtherSource {
  None,         // no bulletin: a classic page, files of Zelvo 1.07b, manual rates, an archive
  Bulletin,     // the bulletin's own (the stored kur.xml, a dated bulletin)
  NotRecorded,  // kur.xml is not the bulletin kur.raw records (two updates at once, a
                // kur.xml copied in by hand, or kur.raw names one that is gone): none
  Unreadable,   // kur.xml is the recorded one but no longer reads as a bulletin: none
};

// Why the further currencies are missing, for NotRecorded and Unreadable (empty for the
// others), in code page 1254: "kur.xml saklı kurlarla eşleşmiyor; bültenin öteki
// dövizleri gösterilemiyor, güncelleyin." With a code, the text a calculation naming
// that currency stops with: "kur.xml saklı kurlarla eşleşmiyor; AED kuru
// kullanılamıyor, güncelleyin."
std::string furtherMissingText(FurtherSource source, std::string_view code = {});

// Where a set's rates came from. Every reader asks this, never the date text ("El ile
// ..." is only how manual rates are written in their files).
struct RateSource {
  enum Kind {
    TCMB,     // the bank's: the stored page, an update, or the bulletin of a chosen day
    Manual,   // typed by hand (elsonuc.ini)
    Archive,  // an opened archive file
  };
  // The bulletin of a chosen day (`--date`, "Tarihten..."): the day chosen and the day of
  // the bulletin in use, an earlier one when the chosen day has none.
  struct ChosenDay {
    Date asked, used;
    bool operator==(const ChosenDay&) const = default;
  };

  RateSource(Kind k = TCMB) : kind(k) {}  // NOLINT: a kind alone is a source
  static RateSource bulletinOf(const Date& asked, const Date& used) {
    RateSource s(TCMB);
    s.chosenDay = ChosenDay{asked, used};
    return s;
  }
  static RateSource archive(std::string indexPath, bool typedByHand) {
    RateSource s(Archive);
    s.archiveFile = std::move(indexPath);
    s.archiveTypedByHand = typedByHand;
    return s;
  }

  bool operator==(Kind k) const { return kind == k; }
  bool operator==(const RateSource&) const = default;
  // The bank's rates of today's page or update, not of a chosen day.
  bool isCurrentBank() const { return kind == TCMB && !chosenDay; }

  Kind kind = TCMB;
  std::optional<ChosenDay> chosenDay;  // TCMB only: the rates of a chosen day's bulletin
  std::string archiveFile;             // Archive only: its index path ("Arşiv\T27082004-1.ars")
  bool archiveTypedByHand = false;     // Archive only: it holds manual rates
};

// The caption of the date group box for rates of this source, code page 1254: "T.C.M.B
// Güncelleme Tarihi", "El ile Güncelleme Tarihi", "(Arşiv)Güncelleme Tarihi", and for a
// chosen day's bulletin "T.C.M.B. 28.09.2026 Bülteni" with the day of the bulletin in use.
std::string rateSourceCaption(const RateSource& s);

// Value positions hold the page's column order: ALIŞ, SATIŞ, EFEKTİF ALIŞ,
// EFEKTİF SATIŞ; a two-value currency holds EFEKTİF ALIŞ and EFEKTİF SATIŞ in 0 and 1.
class RateSet {
 public:
  // Empty text for positions the currency does not have.
  const std::string& value(Currency c, int position) const;
  const std::string& unit(Currency c) const;

  // Texts longer than their field (14 for a value, 15 for a unit) are cut to it;
  // positions the currency does not have are ignored.
  void setValue(Currency c, int position, std::string_view text);
  void setUnit(Currency c, std::string_view text);

  // Stores text in the value that rate-file word number `word` stands for; any other
  // word number is ignored.
  void setValueByWordNumber(int word, std::string_view text);

  void copyValuesFrom(const RateSet& other) { values_ = other.values_; }
  void copyUnitsFrom(const RateSet& other) { units_ = other.units_; }

  std::string pageDate;  // "27/08/2004", from the page only
  std::string dateText;  // "27 AĞUSTOS 2004" or "El ile 27/08/2004 "
  std::string timeText;  // "15:30 " from the page, "15:30" from a rate file
  RateSource source;
  std::string bulletinNumber;            // Bulten_No ("2026/182"); empty when unknown
  std::vector<FurtherCurrency> further;  // bulletin currencies beyond the 18, bulletin order
  FurtherSource furtherSource = FurtherSource::None;
  // With NotRecorded: the codes of the further currencies the unrecorded kur.xml names,
  // so that a calculation naming one says why it has no rate.
  std::vector<std::string> withheldFurther;

  // No further currencies, and no reason to miss any.
  void clearFurther();

 private:
  std::array<std::array<std::string, kMaxValues>, kCurrencyCount> values_{};
  std::array<std::string, kCurrencyCount> units_{};
};

// The word number (from 0) of a rate file that holds value `position` of currency c.
int valueWordNumber(Currency c, int position);

}  // namespace zelvo
