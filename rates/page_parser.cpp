/*
 * Turns the stored page into a rate set. The page is cut into words, and each currency's row is
 * located from its keyword: the unit lies a fixed number of words back, the values follow the
 * name. A row is checked whole before it is stored; a failed one is emptied and reported, and the
 * page's marker line then decides whether it counts as unreadable or as not published. Dates and
 * the bulletin number come from the raw lines instead, since they depend on columns and line
 * starts. loadPage runs these steps on one read and writes the rate file last, from the filled
 * set.
 */
#include "rates/page_parser.h"

#include <algorithm>
#include <array>
#include <optional>

#include "rates/ascii.h"
#include "rates/file_io.h"
#include "rates/file_texts.h"
#include "rates/no_rate.h"
#include "rates/rate_file.h"
#include "rates/words.h"

namespace zelvo {
namespace {

// Must equal the place of ROL in the currency table of rates/rate_set.cpp, counted from 0; a row
// inserted before it there would hand the extra step in wordAtUnit to another currency.
constexpr Currency kRumen = 14;  // ROL: its row may read "YENİ RUMEN LEYİ" after the unit

// The result holds views into `text`, not copies, so the text must outlive it.
std::vector<std::string_view> splitWords(std::string_view text) {
  std::vector<std::string_view> words;
  WordCursor cursor(text);
  while (const std::optional<std::string_view> word = cursor.next()) words.push_back(*word);
  return words;
}

// Where the keyword stands among the words of the currency's name: the unit is that
// many words further back, and the values follow the rest of the name.
struct NameShape {
  int wordsBeforeKeyword = 0;
  int wordsAfterKeyword = 0;
};

// Built once from the currency table. "SUUDİ ARABİSTAN RİYALİ" with keyword "ARABİSTAN" gives {1,
// 1}, "ABD DOLARI" gives {0, 1} and "EURO" gives {0, 0}.
NameShape nameShape(Currency c) {
  static const auto shapes = [] {
    std::array<NameShape, kCurrencyCount> table{};
    for (Currency k = 0; k < kCurrencyCount; ++k) {
      const CurrencyInfo& info = currencyInfo(k);
      const std::vector<std::string_view> name = splitWords(info.name);
      // The keyword has to be one whole word of the name: if it were not found, `before` would be
      // the full word count and the count after it -1, and both unit and values would be sought in
      // the wrong place.
      const auto at = std::find(name.begin(), name.end(), info.keyword);
      const int before = static_cast<int>(at - name.begin());
      table[static_cast<std::size_t>(k)] = {before, static_cast<int>(name.size()) - before - 1};
    }
    return table;
  }();
  return shapes[static_cast<std::size_t>(c)];
}

// The first word equal to the keyword byte for byte decides; later occurrences are not tried. The
// keywords are held in code page 1254, so the text must be in it too.
std::optional<std::size_t> findKeyword(const std::vector<std::string_view>& words, Currency c) {
  const auto at = std::find(words.begin(), words.end(), currencyInfo(c).keyword);
  if (at == words.end()) return std::nullopt;
  return static_cast<std::size_t>(at - words.begin());
}

// The length is tested here because the setters of RateSet cut a longer text without notice, and a
// number cut short is a different number.
bool fitsAsNumber(std::string_view word, std::size_t field) {
  return word.size() <= field && isPageNumber(word);
}

// The word that stands where the currency's unit belongs, whatever it holds.
std::optional<std::string_view> wordAtUnit(const std::vector<std::string_view>& words,
                                           std::size_t keyword, Currency c, bool rumenRule) {
  // One step back for most names, as in "1 ABD DOLARI"; two for "1 SUUDİ ARABİSTAN RİYALİ", where
  // one word of the name stands between unit and keyword.
  std::size_t back = static_cast<std::size_t>(nameShape(c).wordsBeforeKeyword) + 1;
  // In "100 RUMEN LEYİ" the word before the keyword begins with "1" and is the unit; in "100 YENİ
  // RUMEN LEYİ" it is "YENİ", so the step grows to 2 and reaches "100".
  if (rumenRule && c == kRumen && keyword >= 1 && words[keyword - 1].substr(0, 1) != "1") ++back;
  // The indexes are unsigned, so without this test a keyword too near the start would wrap round
  // to a huge index.
  if (keyword < back) return std::nullopt;
  return words[keyword - back];
}

// Narrows wordAtUnit to a word usable as a unit. The two are separate so that parseUnitsByKeyword
// can still look at the rejected word and recognise "-".
std::optional<std::string_view> unitWord(const std::vector<std::string_view>& words,
                                         std::size_t keyword, Currency c, bool rumenRule) {
  const std::optional<std::string_view> unit = wordAtUnit(words, keyword, c, rumenRule);
  if (!unit || !fitsAsNumber(*unit, kUnitField)) return std::nullopt;
  return unit;
}

// Reads one currency's row; false (and nothing stored) when any part of it is unusable.
bool readRow(const std::vector<std::string_view>& words, Currency c, RateSet& target) {
  const std::optional<std::size_t> keyword = findKeyword(words, c);
  if (!keyword) return false;
  const std::optional<std::string_view> unit = unitWord(words, *keyword, c, true);
  if (!unit) return false;
  const int count = currencyInfo(c).valueCount;
  // For "ABD DOLARI" one name word follows the keyword, so the values begin at keyword + 2; for
  // "EURO" at keyword + 1.
  const std::size_t first = *keyword + 1 + static_cast<std::size_t>(nameShape(c).wordsAfterKeyword);
  if (first + static_cast<std::size_t>(count) > words.size()) return false;
  // Every value is checked before the first is stored; joining the two loops would leave a
  // half-written row behind when a later value fails.
  for (int p = 0; p < count; ++p)
    if (!fitsAsNumber(words[first + static_cast<std::size_t>(p)], kValueField)) return false;
  for (int p = 0; p < count; ++p) target.setValue(c, p, words[first + static_cast<std::size_t>(p)]);
  target.setUnit(c, *unit);
  return true;
}

// The set may still hold an earlier load, whose rates would otherwise appear under the new page's
// date.
void clearRow(Currency c, RateSet& target) {
  for (int p = 0; p < currencyInfo(c).valueCount; ++p) target.setValue(c, p, "");
  target.setUnit(c, "");
}

// Copies text[from, from + count) as far as the text reaches.
std::string field(std::string_view text, std::size_t from, std::size_t count) {
  // substr throws when the start lies beyond the end, so a short line has to be caught first; it
  // gives an empty text.
  return from < text.size() ? std::string(text.substr(from, count)) : std::string();
}

// \xFC is "ü" in code page 1254. The writer and the reader of the marker line share this constant,
// which keeps them in step.
constexpr std::string_view kNotPublishedMarker = "<!-- B\xFCltende olmayan kurlar:";

// The currencies that the page's marker line names (the first such line counts).
std::vector<Currency> markedNotPublished(std::string_view page) {
  std::size_t at = page.find(kNotPublishedMarker);
  // A match in the middle of a line does not count, so the search goes on until one stands at the
  // start of the page or right after a LF.
  while (at != std::string_view::npos && at != 0 && page[at - 1] != '\n')
    at = page.find(kNotPublishedMarker, at + 1);
  if (at == std::string_view::npos) return {};
  std::string_view line = page.substr(at + kNotPublishedMarker.size());
  line = line.substr(0, line.find('\n'));
  std::vector<Currency> marked;
  WordCursor cursor(line);
  while (const std::optional<std::string_view> word = cursor.next()) {
    if (*word == "-->") break;
    // Words that are no known currency code give -1 and are skipped.
    if (const Currency c = currencyByCode(*word); c >= 0) marked.push_back(c);
  }
  return marked;
}

}  // namespace

// The marker ends in ":" and each code brings its own blank, so markedNotPublished can split the
// codes as words.
std::string notPublishedMarkerLine(const std::vector<Currency>& currencies) {
  std::string line(kNotPublishedMarker);
  for (Currency c : currencies) line += " " + currencyInfo(c).code;
  return line + " -->\n";
}

// Checks the form only, not the length of the groups: "50,5" passes here, and
// commasSeparateThousands in rates/no_rate.h is the separate test for that.
bool isPageNumber(std::string_view word) {
  if (word.empty() || !ascii::isDigit(word.front()) || !ascii::isDigit(word.back()))
    return false;
  int points = 0;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char ch = word[i];
    if (ch >= '0' && ch <= '9') continue;
    if (ch != ',' && ch != '.') return false;
    if (ch == '.' && ++points > 1) return false;
    // i is at least 1 here, because the first character is known to be a digit and was passed over
    // above.
    if (word[i - 1] == ',' || word[i - 1] == '.') return false;  // "1,,2" or "1.,2"
  }
  return true;
}

PageReport parsePageRates(std::string_view page, RateSet& target) {
  const std::vector<std::string_view> words = splitWords(page);
  PageReport report;
  for (Currency c = 0; c < kCurrencyCount; ++c) {
    if (readRow(words, c, target)) continue;
    clearRow(c, target);
    report.unreadable.push_back(c);
  }
  if (report.unreadable.empty()) return report;
  // Only currencies that failed are looked up, so a readable row wins over the marker. A code
  // named twice is no longer found the second time and is not added again.
  for (Currency c : markedNotPublished(page)) {
    const auto at = std::find(report.unreadable.begin(), report.unreadable.end(), c);
    if (at == report.unreadable.end()) continue;
    report.unreadable.erase(at);
    report.notPublished.push_back(c);
  }
  // The marker line may name the codes in any order; sorting brings them back to table order,
  // which `unreadable` has from its loop.
  std::sort(report.notPublished.begin(), report.notPublished.end());
  return report;
}

// Touches units only; the values in `target` stay as they are.
PageReport parseUnitsByKeyword(std::string_view text, RateSet& target, bool rumenRule) {
  const std::vector<std::string_view> words = splitWords(text);
  PageReport report;
  for (Currency c = 0; c < kCurrencyCount; ++c) {
    const std::optional<std::size_t> keyword = findKeyword(words, c);
    const std::optional<std::string_view> unit =
        keyword ? unitWord(words, *keyword, c, rumenRule) : std::nullopt;
    target.setUnit(c, unit.value_or(""));
    if (unit) continue;
    // A rate file writes "-" for the unit of a currency without rates: no unit, but
    // nothing is wrong with the file.
    if (keyword && wordAtUnit(words, *keyword, c, rumenRule) == kNoRateWord) continue;
    // Reached when the keyword is absent, or when the word in the unit's place is neither a
    // fitting number nor "-".
    report.unreadable.push_back(c);
  }
  return report;
}

void parsePageDates(std::string_view page, RateSet& target) {
  // Lines are taken in pieces of at most 199 characters, as a line reader with a
  // 200-byte buffer delivers them; a marker is only seen at the start of a piece.
  constexpr std::size_t kPiece = 199;
  bool titleSeen = false;
  std::size_t lineStart = 0;
  while (lineStart < page.size()) {
    std::size_t lineEnd = page.find('\n', lineStart);
    lineEnd = lineEnd == std::string_view::npos ? page.size() : lineEnd + 1;
    // A line of 450 characters is looked at from 0, 199 and 398, so a marker at offset 199 is seen
    // as if it began a line.
    for (std::size_t at = lineStart; at < lineEnd; at += kPiece) {
      std::string_view piece = page.substr(at, std::min(kPiece, lineEnd - at));
      while (!piece.empty() && (piece.back() == '\n' || piece.back() == '\r')) piece.remove_suffix(1);
      if (piece.starts_with("<HR>")) {
        target.timeText = field(piece, 51, 6);
        std::string date = field(piece, 60, 10);
        // "08/27/2004" becomes "27/08/2004". The swaps reach index 4, hence at least five
        // characters.
        if (date.size() >= 5) {  // month/day/year to day/month/year
          std::swap(date[0], date[3]);
          std::swap(date[1], date[4]);
        }
        target.pageDate = date;
      } else if (!titleSeen && piece.starts_with("<H3>")) {
        titleSeen = true;
        std::string date = field(piece, 8, 16);
        std::size_t blank = std::string::npos;
        // Finds the third blank and cuts there: "a b c d" becomes "a b c". With fewer than three
        // blanks the field stays whole.
        for (int seen = 0; seen < 3; ++seen) {
          blank = date.find(' ', blank == std::string::npos ? 0 : blank + 1);
          if (blank == std::string::npos) break;
        }
        if (blank != std::string::npos) date.resize(blank);
        target.dateText = date;
      }
    }
    lineStart = lineEnd;
  }
}

std::string parseBulletinNumber(std::string_view page) {
  static constexpr std::string_view kMarker = "        B\xDCLTEN NO: ";
  for (std::size_t at = page.find(kMarker); at != std::string_view::npos; at = page.find(kMarker, at + 1)) {
    // The first marker that begins a line settles the result; if its word is unfit, no later line
    // is tried.
    if (at != 0 && page[at - 1] != '\n') continue;
    std::string_view rest = page.substr(at + kMarker.size());
    rest = rest.substr(0, rest.find_first_of(" \t\r\n"));
    const bool plain = !rest.empty() && rest.size() <= 16 &&
                       std::all_of(rest.begin(), rest.end(), [](char c) { return (c >= '0' && c <= '9') || c == '/'; });
    return plain ? std::string(rest) : std::string();
  }
  return {};
}

LoadResult loadPage(const std::filesystem::path& pagePath,
                    const std::filesystem::path& rateFilePath, RateSet& target) {
  const FileContent page = readTextFile(pagePath);
  if (page.status != ReadStatus::Read)
    return {LoadStatus::CannotOpen, {}, {readFailureMessage(pagePath, page), "Hata", MessageIcon::Error}};
  // Rates and dates from the one read: another process's update between two reads would
  // otherwise put one page's rates under another page's date.
  LoadResult result{LoadStatus::Loaded, parsePageRates(page.bytes, target), {}};
  parsePageDates(page.bytes, target);
  // Assigned even when empty, so a number from an earlier page does not stay, whereas missing
  // dates keep their old text.
  target.bulletinNumber = parseBulletinNumber(page.bytes);
  // Has to follow parsePageRates, since the lines are formatted from `target`.
  writeRateFile(rateFilePath, target);
  return result;
}

bool readPageDates(const std::filesystem::path& pagePath, RateSet& target) {
  const std::optional<std::string> page = readFileBytes(pagePath);
  if (!page) return false;
  parsePageDates(*page, target);
  return true;
}

}  // namespace zelvo
