/*
 * Writes a rate set as text lines in fixed columns and reads such text back by counting words. The
 * two halves depend on each other: the writer puts a word in place of an empty text and a blank
 * before each value, so a word's number alone tells the reader which value it is. The last line
 * with date and time is found from the end of the text, independently of that count. Writing goes
 * through writeFileAtomically, and the file readers give an unopened or empty result when the
 * bytes cannot be read.
 */
#include "rates/rate_file.h"

#include <algorithm>
#include <cstdio>

#include "rates/file_io.h"
#include "rates/no_rate.h"
#include "rates/words.h"

namespace zelvo {
namespace {

// A value is right-aligned by padding to `width` minus its length; at least one blank
// keeps it apart from the word before. An empty value is written as the no-rate word.
void appendAligned(std::string& line, std::string_view value, int width) {
  if (value.empty()) value = kNoRateWord;
  // Width 14 and "1,497,192" (9 characters) give 5 blanks; a value of 14 or more gets one blank
  // and pushes the rest of the line to the right.
  const int blanks = std::max(1, width - static_cast<int>(value.size()));
  line.append(static_cast<std::size_t>(blanks), ' ');
  line += value;
}

std::string formatLine(const RateSet& set, Currency c, UnitColumn units) {
  const CurrencyInfo& info = currencyInfo(c);
  std::string_view unit = units == UnitColumn::AllOnes ? "1" : std::string_view(set.unit(c));
  if (unit.empty()) unit = kNoRateWord;
  std::string line = info.code + "      ";
  line += unit;
  line += ' ';
  line += info.name;
  if (info.valueCount == 4) {
    // The width is what is left up to column 48: "USD      1 ABD DOLARI" has 21 characters, so 27
    // remain. The next widths add up to 62, 78 and 91. The size in bytes serves as the column
    // because code page 1254 has one byte per character.
    appendAligned(line, set.value(c, 0), 48 - static_cast<int>(line.size()));
    appendAligned(line, set.value(c, 1), 14);
    appendAligned(line, set.value(c, 2), 16);
    appendAligned(line, set.value(c, 3), 13);
  } else {
    // The two values go under the third and fourth columns of the other rows, 78 and 91, since
    // they are of the same kinds (valuePosition in rates/rate_set.cpp).
    appendAligned(line, set.value(c, 0), 78 - static_cast<int>(line.size()));
    appendAligned(line, set.value(c, 1), 13);
  }
  line += "\r\n";
  return line;
}

}  // namespace

std::string formatRateLines(const RateSet& set, UnitColumn units) {
  std::string text;
  for (Currency c = 0; c < kCurrencyCount; ++c) text += formatLine(set, c, units);
  return text;
}

std::string formatManualLastLine(const std::tm& t) {
  char line[80];
  // tm counts months from 0 and years from 1900, so 7 and 104 print as 08/2004.
  std::snprintf(line, sizeof line, "El ile %.02d/%.02d/%d  %.02d:%.02d\r\n", t.tm_mday,
                t.tm_mon + 1, t.tm_year + 1900, t.tm_hour, t.tm_min);
  return line;
}

std::string formatCentralBankLastLine(const RateSet& set) {
  return "T.C.M.B " + set.dateText + " " + set.timeText + "\r\n";
}

bool writeRateFile(const std::filesystem::path& path, const RateSet& set) {
  // Every start and every command line rewrites sonuc.ini from the same page; a file that
  // already holds these bytes is left alone, which spares the two disk flushes of a write.
  std::string lines = formatRateLines(set, UnitColumn::FromSet);
  // A file that cannot be read gives no value, which never equals the text, so it is written.
  if (readFileBytes(path) == lines) return true;
  return writeFileAtomically(path, lines).written;
}

bool writeManualRateFile(const std::filesystem::path& path, const RateSet& set,
                         const std::tm& localTime) {
  return writeFileAtomically(path, formatRateLines(set, UnitColumn::AllOnes) +
                                       formatManualLastLine(localTime))
      .written;
}

WordReadResult readValueWords(std::string_view bytes, RateSet& target) {
  WordReadResult result{true, 0};
  WordCursor words(bytes);
  for (; result.wordsRead < kRateFileWords; ++result.wordsRead) {
    const std::optional<std::string_view> word = words.next();
    if (!word) break;
    // Every word is offered, also codes, units and names; setValueByWordNumber ignores those that
    // are not in a value's place.
    target.setValueByWordNumber(result.wordsRead, fromRateFileWord(word->substr(0, kRateFileWordBuffer)));
  }
  // Without this, a file that ends early would leave values of the previous set in place.
  for (int missing = result.wordsRead; missing < kRateFileWords; ++missing)
    target.setValueByWordNumber(missing, "");
  return result;
}

WordReadResult readValuesByWordNumber(const std::filesystem::path& path, RateSet& target) {
  const std::optional<std::string> bytes = readFileBytes(path);
  if (!bytes) return {};
  return readValueWords(*bytes, target);
}

LastLine splitLastLine(std::string_view bytes) {
  std::string_view line;
  // Walks back line by line until one with text is found. For "a" CR LF CR LF it meets two empty
  // lines, then takes "a".
  for (std::size_t end = bytes.size(); end > 0 && line.empty();) {
    const std::size_t start = bytes.find_last_of('\n', end - 1);
    const std::size_t from = start == std::string_view::npos ? 0 : start + 1;
    line = bytes.substr(from, end - from);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    // Sets the end on the LF that closes the line before, so the next round excludes it and the
    // loop moves on towards 0.
    end = from == 0 ? 0 : from - 1;
    if (line.find_first_not_of(" \t") == std::string_view::npos) line = {};
  }
  line = line.substr(0, 199);
  if (!line.empty() && line.back() == ' ') line.remove_suffix(1);
  const std::size_t blank = line.size() > 1 ? line.find_last_of(' ') : std::string_view::npos;
  // A line whose last blank is its first character is not split either, so the date text is not
  // left empty.
  if (blank == std::string_view::npos || blank == 0) return {std::string(line), {}};
  return {std::string(line.substr(0, blank)), std::string(line.substr(blank + 1))};
}

std::optional<LastLine> readLastLine(const std::filesystem::path& path) {
  const std::optional<std::string> bytes = readFileBytes(path);
  if (!bytes) return std::nullopt;
  return splitLastLine(*bytes);
}

}  // namespace zelvo
