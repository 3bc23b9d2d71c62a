/*
 * Turns a folder of archived rate files into dated values for a series. offerArchiveValues
 * collects the names archiveName accepts, sorts them, and only then opens the files, so the order
 * of offers does not depend on how the directory lists them. Each file goes through the word
 * reader, then archiveDate on its last line, then the range test, and its value reaches the series
 * last. The date inside the file decides the day; the digits of the name decide only the reading
 * order.
 */
#include "history/archive_series.h"

#include <algorithm>
#include <array>
#include <system_error>

#include "rates/cp1254.h"
#include "rates/file_io.h"
#include "rates/page_parser.h"
#include "rates/rate_file.h"
#include "update/bulletin.h"

namespace zelvo::history {
namespace {

struct ArchiveName {
  std::string name;  // file name, UTF-8 as on disk
  bool manual;
  int number;
};

// "T27082004-1.ars" .. "E31122026-99.ars": kind letter, eight digits, "-", 1..99 without
// a leading zero.
std::optional<ArchiveName> archiveName(const std::string& name) {
  const std::string_view text(name);
  // Kind letter, eight digits, "-" and ".ars" make 14 characters, so one or two are left for the
  // number. Testing the length first also keeps the indexes below in range.
  if (text.size() < 15 || text.size() > 16 || !text.ends_with(".ars")) return std::nullopt;
  if (text[0] != 'T' && text[0] != 'E') return std::nullopt;
  for (std::size_t i = 1; i <= 8; ++i)
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  if (text[9] != '-') return std::nullopt;
  const std::string_view number = text.substr(10, text.size() - 14);
  // Refuses "0" as well as "01", so each number has a single spelling.
  if (number[0] == '0') return std::nullopt;
  int value = 0;
  for (char c : number) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return ArchiveName{name, text[0] == 'E', value};
}

// Gives 1 to 12, or 0 for a word that is no month. The comparison is byte for byte in code page
// 1254, so the case must match too.
int monthOfName(std::string_view word) {
  static const std::array<std::string, 12> kMonths = [] {
    std::array<std::string, 12> months;
    for (int i = 0; i < 12; ++i) months[i] = utf8ToCp1254(turkishMonthNameUtf8(i + 1));
    return months;
  }();
  for (int i = 0; i < 12; ++i)
    if (word == kMonths[i]) return i + 1;
  return 0;
}

std::optional<int> smallNumber(std::string_view text, std::size_t minDigits,
                               std::size_t maxDigits) {
  if (text.size() < minDigits || text.size() > maxDigits) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> result;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = text.find_first_not_of(" \t\r", at);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(text.find_first_of(" \t\r", start), text.size());
    result.push_back(text.substr(start, end - start));
    at = end;
  }
  return result;
}

// Takes optionals so that archiveDate can pass its fields on unchecked. An unknown month arrives
// as 0, not as an empty optional, and is left to isCalendarDate.
std::optional<Date> dateOf(std::optional<int> day, std::optional<int> month,
                           std::optional<int> year) {
  if (!day || !month || !year || !isCalendarDate(*year, *month, *day)) return std::nullopt;
  return Date{*year, *month, *day};
}

}  // namespace

std::optional<Date> archiveDate(std::string_view dateText) {
  std::vector<std::string_view> parts = words(dateText);
  // Archiving rates that were opened from an archive repeats the source word:
  // "T.C.M.B T.C.M.B 27 AĞUSTOS 2004".
  while (parts.size() > 4 && parts[0] == "T.C.M.B" && parts[1] == "T.C.M.B")
    parts.erase(parts.begin());
  if (parts.size() == 4 && parts[0] == "T.C.M.B")
    return dateOf(smallNumber(parts[1], 1, 2), monthOfName(parts[2]), smallNumber(parts[3], 4, 4));
  // The length is tested before the slashes are read; "27/08/2004" then splits at 0, 3 and 6 into
  // 27, 8 and 2004.
  if (parts.size() == 3 && parts[0] == "El" && parts[1] == "ile" && parts[2].size() == 10 &&
      parts[2][2] == '/' && parts[2][5] == '/')
    return dateOf(smallNumber(parts[2].substr(0, 2), 2, 2), smallNumber(parts[2].substr(3, 2), 2, 2),
                  smallNumber(parts[2].substr(6, 4), 4, 4));
  return std::nullopt;
}

ArchiveScan offerArchiveValues(const std::filesystem::path& workingFolder, Currency currency,
                               RateType kind, SeriesBuilder& series) {
  ArchiveScan scan;
  const std::filesystem::path folder = workingFolder / "Arşiv";
  std::vector<ArchiveName> names;
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  if (error) return scan;  // no archive yet
  for (const std::filesystem::directory_entry& entry : entries) {
    std::error_code statusError;
    // is_regular_file follows links, so a link to a regular file would pass without the separate
    // symlink test.
    if (entry.is_symlink(statusError) || !entry.is_regular_file(statusError)) continue;
    if (std::optional<ArchiveName> name = archiveName(entry.path().filename().string()))
      names.push_back(std::move(*name));
  }
  // Central bank archives before manual ones, then by name and number, so that the
  // first archive of a day is the one kept.
  std::sort(names.begin(), names.end(), [](const ArchiveName& a, const ArchiveName& b) {
    if (a.manual != b.manual) return !a.manual;
    const std::string_view stemA = std::string_view(a.name).substr(0, 9);
    const std::string_view stemB = std::string_view(b.name).substr(0, 9);
    // The day comes before month and year in the name, so this order is not chronological:
    // "T01022005" sorts before "T27082004". It serves to bring the files of one day together.
    if (stemA != stemB) return stemA < stemB;
    // Compared as numbers, since as text "10" would come before "2".
    return a.number < b.number;
  });

  const int position = valuePosition(currency, kind);
  for (const ArchiveName& name : names) {
    const std::string shownName = utf8ToCp1254("Arşiv/" + name.name);
    const FileContent content = readTextFile(folder / name.name);
    RateSet set;
    const bool complete = content.status == ReadStatus::Read &&
                          readValueWords(content.bytes, set).complete();
    const std::optional<Date> date =
        complete ? archiveDate(splitLastLine(content.bytes).dateText) : std::nullopt;
    // A refused file has no date, so it is named whatever range the series covers.
    if (!date) {
      scan.refused.push_back(shownName);
      continue;
    }
    if (*date < series.from() || series.to() < *date) continue;
    // Counted before the kind and unit are looked at, so this can exceed the number of values
    // offered.
    ++scan.filesUsed;
    if (position < 0) continue;  // the currency does not publish this kind
    std::string unit = currencyInfo(currency).manualUnit;
    if (!name.manual) {
      parseUnitsByKeyword(content.bytes, set, false);
      unit = set.unit(currency);
      // "-" (read as empty) is the unit of a currency the archived bulletin did not
      // carry: no rate, even where a hand edit left a value beside it.
      if (unit.empty()) continue;
    }
    series.offer(*date, set.value(currency, position), unit,
                 name.manual ? PointSource::ManualArchive : PointSource::CentralBankArchive,
                 shownName);
  }
  return scan;
}

}  // namespace zelvo::history
