#include "manual/manual_file.h"

#include <array>
#include <cstdio>
#include <optional>

#include "calc/thousands.h"
#include "decimal/decimal.h"
#include "manual/manual_entry.h"
#include "rates/cp1254.h"
#include "rates/file_io.h"
#include "rates/file_texts.h"
#include "rates/no_rate.h"
#include "rates/page_parser.h"
#include "rates/startup_load.h"
#include "rates/words.h"

namespace zelvo::manual {
namespace {

Message fileMessage(std::string text) { return {std::move(text), "", MessageIcon::Error}; }

// The currency whose value stands at each word number of a rate file, or -1.
const std::array<Currency, kRateFileWords>& valueWordCurrencies() {
  static const auto table = [] {
    std::array<Currency, kRateFileWords> currencies;
    currencies.fill(-1);
    for (Currency c = 0; c < kCurrencyCount; ++c)
      for (int p = 0; p < currencyInfo(c).valueCount; ++p)
        currencies[static_cast<std::size_t>(valueWordNumber(c, p))] = c;
    return currencies;
  }();
  return table;
}

std::string withoutSeparators(std::string_view number) {
  std::string digits;
  for (char ch : number)
    if (ch != ',') digits += ch;
  return digits;
}

// `value`, a rate for `fromUnit` units, as the rate for `toUnit` units in the page's form
// ("13,599" for 1 is "1,359,900" for 100); nothing when a text is not a number, the
// unit is zero or the rate would not fit its field.
std::optional<std::string> rateForUnits(std::string_view value, std::string_view fromUnit,
                                        std::string_view toUnit) {
  if (!isRateEntry(value) || !isPageNumber(fromUnit) || !isPageNumber(toUnit)) return std::nullopt;
  const decimal::Division division = decimal::divide(
      decimal::carp(withoutSeparators(value), withoutSeparators(toUnit)), withoutSeparators(fromUnit));
  if (division.zero_divisor) return std::nullopt;
  const std::string rate = calc::groupThousands(decimal::ayik(division.quotient));
  if (!isRateEntry(rate)) return std::nullopt;
  return rate;
}

// The 18 lines of sonuc.ini with every rate for the units the dialog asks for ("100 JPY:"):
// the file as it is when its units are those already, else rewritten with the rates of
// the currencies whose unit differs brought to the dialog's units.
std::string linesForManualUnits(const std::string& sonuc) {
  RateSet rates;
  readValueWords(sonuc, rates);
  parseUnitsByKeyword(sonuc, rates, false);
  bool rescaled = false;
  for (Currency c = 0; c < kCurrencyCount; ++c) {
    const CurrencyInfo& info = currencyInfo(c);
    if (rates.unit(c) == info.manualUnit) continue;
    for (int p = 0; p < info.valueCount; ++p) {
      if (const std::optional<std::string> rate = rateForUnits(rates.value(c, p), rates.unit(c), info.manualUnit)) {
        rates.setValue(c, p, *rate);
        rescaled = true;
      }
    }
  }
  return rescaled ? formatRateLines(rates, UnitColumn::AllOnes) : sonuc;
}

// Empty when the words of `bytes` are those of a manual rate file: 133 words whose value
// words are rates, then at least one word of the last line.
std::string damageOf(std::string_view bytes) {
  const std::string file = kManualRateFile;
  WordCursor words(bytes);
  for (int number = 0; number < kRateFileWords; ++number) {
    const std::optional<std::string_view> word = words.next();
    Currency owner = -1;
    for (int n = number; n < kRateFileWords && owner < 0; ++n)
      owner = valueWordCurrencies()[static_cast<std::size_t>(n)];
    if (!word)
      return file + utf8ToCp1254(" eksik: ") + currencyInfo(owner).code + utf8ToCp1254(" değerleri yok");
    // A value word is a rate, "-" (no rate) or, in a file of an older Zelvo version, a
    // "0" written for no rate.
    const Currency currency = valueWordCurrencies()[static_cast<std::size_t>(number)];
    if (currency >= 0 && *word != kNoRateWord && entryKind(*word) == EntryKind::Invalid)
      return file + " bozuk: " + refusedEntryMessage({currency, std::string(*word)}).text;
  }
  if (!words.next()) return file + utf8ToCp1254(" eksik: tarih satırı yok");
  return {};
}

}  // namespace

std::string baseFileMissingText() { return utf8ToCp1254("Hata:Taban Dosyası bulunamadı."); }

std::string cannotWriteText() {
  return utf8ToCp1254("Hata:Dosya ya yazılamıyor.Dizin izin ayarlarını kontrol ediniz.");
}

std::string manualLastLineLf(const std::tm& t) {
  char line[80];
  std::snprintf(line, sizeof line, "El ile %.02d/%.02d/%d  %.02d:%.02d\n", t.tm_mday, t.tm_mon + 1,
                t.tm_year + 1900, t.tm_hour, t.tm_min);
  return line;
}

bool ensureManualRateFile(const std::filesystem::path& folder, const std::tm& localTime,
                          MessageSink& messages) {
  if (readTextFile(folder / kManualRateFile).status != ReadStatus::Missing) return true;
  const FileContent base = readTextFile(folder / kRateFile);
  if (base.status != ReadStatus::Read) {
    messages.show(fileMessage(baseFileMissingText()));
    return false;
  }
  if (!writeFileAtomically(folder / kManualRateFile, linesForManualUnits(base.bytes) + manualLastLineLf(localTime))) {
    messages.show(fileMessage(cannotWriteText()));
    return false;
  }
  return true;
}

bool readWorkingSet(const std::filesystem::path& folder, RateSet& working, MessageSink& messages) {
  const FileContent file = readTextFile(folder / kManualRateFile);
  if (file.status != ReadStatus::Read) {
    messages.show(fileMessage(cannotWriteText()));
    return false;
  }
  readValueWords(file.bytes, working);
  return true;
}

bool writeWorkingSet(const std::filesystem::path& folder, const RateSet& working,
                     const std::tm& localTime, MessageSink& messages) {
  if (writeManualRateFile(folder / kManualRateFile, working, localTime)) return true;
  messages.show(fileMessage(cannotWriteText()));
  return false;
}

RateSet manualRateSet(const RateSet& current, const RateSet& values, const LastLine& lastLine) {
  RateSet rates = current;
  rates.copyValuesFrom(values);
  for (Currency c = 0; c < kCurrencyCount; ++c) rates.setUnit(c, currencyInfo(c).manualUnit);
  rates.dateText = lastLine.dateText;
  rates.timeText = lastLine.timeText;
  rates.source = RateSource::Manual;
  // Rates of one's own are no bulletin: none of the bank's further currencies or number.
  rates.clearFurther();
  rates.bulletinNumber.clear();
  return rates;
}

StoredManualRates readStoredManualRates(const std::filesystem::path& file) {
  StoredManualRates stored;
  const FileContent content = readTextFile(file);
  if (content.status == ReadStatus::Missing) {
    stored.problem = file.filename().string() + utf8ToCp1254(" bulunamadı: henüz el ile değer belirlenmedi");
    return stored;
  }
  if (content.status == ReadStatus::Unreadable) {
    stored.status = StoredStatus::Unreadable;
    stored.problem = unreadableFileMessage(file, content.failure);
    return stored;
  }
  stored.problem = damageOf(content.bytes);
  if (!stored.problem.empty()) {
    stored.status = StoredStatus::Damaged;
    return stored;
  }
  stored.status = StoredStatus::Loaded;
  readValueWords(content.bytes, stored.values);
  stored.lastLine = splitLastLine(content.bytes);
  return stored;
}

}  // namespace zelvo::manual
