/*
 * Checks the rate file from both sides: how formatRateLines lays out 18 lines of words, and how
 * the readers get the rates back. Values are found by counting words from the start of the file
 * and units by looking for the currency's name, so a line must keep its number of words even where
 * a rate is missing. The word "-" holds such a place. A last line with date and time follows the
 * 18 and has its own functions for writing and splitting. The tests that write real files use a
 * scratch folder and also check failures and needless rewrites.
 */
#include "rates/rate_file.h"
#include "tests/support/test_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "rates/cp1254.h"
#include "rates/default_page.h"
#include "rates/file_io.h"
#include "rates/no_rate.h"
#include "rates/page_parser.h"
#include "rates/words.h"

namespace zelvo {
namespace {

// Steps over c line ends, so the text must hold at least that many "\r\n". With fewer, find
// returns npos and adding 2 wraps round to offset 1, which would return some other line.
std::string lineOf(const std::string& text, Currency c) {
  std::size_t start = 0;
  for (int i = 0; i < c; ++i) start = text.find("\r\n", start) + 2;
  return text.substr(start, text.find("\r\n", start) - start);
}

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

TEST(RateFileWriter, LaysOutLinesInThePageColumns) {
  const std::string text = formatRateLines(defaultPageRates(), UnitColumn::FromSet);
  // Values end at fixed columns. Here 21 characters of code, unit and name plus 18 blanks put
  // "1,497,192" at offsets 39 to 47; the other three end at offsets 61, 77 and 90.
  EXPECT_EQ(lineOf(text, 0), "USD      1 ABD DOLARI" + blanks(18) + "1,497,192" + blanks(5) +
                                 "1,504,413" + blanks(7) + "1,496,144" + blanks(4) + "1,506,670");
  // A two-value currency uses the third and fourth columns: 24 characters and 47 blanks put
  // "869,959" at offsets 71 to 77, and "981,017" ends at 90, so this line is 91 characters long as
  // well.
  EXPECT_EQ(lineOf(text, 12), "BGL      1 BULGAR LEVASI" + blanks(47) + "869,959" + blanks(6) + "981,017");
  EXPECT_EQ(lineOf(text, 17).size(), 91u);
  EXPECT_EQ(text.size() - text.rfind("\r\n"), 2u);  // no last line after the 18th
}

TEST(RateFileWriter, ManualFileWritesUnitOneAndTheManualLastLine) {
  RateSet set = defaultPageRates();
  // AllOnes ignores the unit held in the set, so the 100 shows up only with FromSet.
  set.setUnit(6, "100");
  EXPECT_TRUE(lineOf(formatRateLines(set, UnitColumn::FromSet), 6).starts_with("JPY      100 JAPON"));
  EXPECT_TRUE(lineOf(formatRateLines(set, UnitColumn::AllOnes), 6).starts_with("JPY      1 JAPON"));

  std::tm at{};
  // std::tm counts months from 0 and years from 1900, so 7 and 104 mean August 2004.
  at.tm_mday = 7, at.tm_mon = 7, at.tm_year = 104, at.tm_hour = 9, at.tm_min = 5;
  EXPECT_EQ(formatManualLastLine(at), "El ile 07/08/2004  09:05\r\n");
  set.dateText = utf8ToCp1254("27 AĞUSTOS 2004");
  // The time text brings its own trailing blank, which ends up in front of the line end.
  // splitLastLine has to drop it again.
  set.timeText = "15:30 ";
  EXPECT_EQ(formatCentralBankLastLine(set), utf8ToCp1254("T.C.M.B 27 AĞUSTOS 2004 15:30 \r\n"));
}

// Values that fill their column, and empty values, must not change any word number.
TEST(RateFileWriter, EveryValueReadsBackFromItsWordNumber) {
  struct Case { const char* name; Currency c; int position; std::string value; std::string readBack; };
  // The second value's column is 14 characters wide, from the end of the first at 48 to 62, and
  // the fourth's is 13, from 78 to 91. A value that fills its column would touch the one before
  // it, two words would become one, and each later word number would be one too low. The cases
  // hold such values and also some that are longer than the fourth column.
  const Case cases[] = {
      {"satis_14_chars", 0, 1, "12,345,678,901", "12,345,678,901"},
      {"efektif_satis_13_chars", 0, 3, "1,234,567,890", "1,234,567,890"},
      {"efektif_satis_14_chars", 11, 3, "12,345,678,901", "12,345,678,901"},
      {"first_value_14_chars_long_name", 10, 0, "12,345,678,901", "12,345,678,901"},
      {"two_value_14_chars", 17, 1, "12,345,678,901", "12,345,678,901"},
      {"empty_value_written_as_no_rate_word", 5, 2, "", ""},
      {"empty_two_value", 13, 0, "", ""},
  };
  for (const Case& k : cases) {
    RateSet set = defaultPageRates();
    set.setValue(k.c, k.position, k.value);
    set.setUnit(3, "");  // an empty unit must not shift words either
    // The last line is added because a full file has one. Its words come after number 132, the
    // last value, and must not reach the set.
    const std::string text = formatRateLines(set, UnitColumn::FromSet) + "El ile 01/01/2005  10:00\r\n";
    RateSet read;
    EXPECT_TRUE(readValueWords(text, read).complete()) << k.name;
    for (Currency c = 0; c < kCurrencyCount; ++c)
      for (int p = 0; p < currencyInfo(c).valueCount; ++p) {
        // Only the changed value may read back differently. The check of all the others shows that
        // no word has moved.
        const std::string& expected = (c == k.c && p == k.position) ? k.readBack : set.value(c, p);
        EXPECT_EQ(read.value(c, p), expected) << k.name << " currency " << c << " position " << p;
      }
  }
}

// The built-in page has every rate: its sonuc.ini keeps the layout of files written by
// Zelvo 1.07b to the byte.
TEST(RateFileWriter, DefaultPageFileIsPinnedByteForByte) {
  // The comparison is exact, so a changed blank or line end fails it as much as a changed rate.
  const std::optional<std::string> pinned =
      readFileBytes(std::filesystem::path(ZELVO_RATES_TEST_DATA) / "sonuc-default-page.ini");
  ASSERT_TRUE(pinned.has_value());
  EXPECT_EQ(formatRateLines(defaultPageRates(), UnitColumn::FromSet), *pinned);
  EXPECT_EQ(pinned->find(" - "), std::string::npos);
}

// Copies each word into a string of its own, so the result does not depend on how long the text
// lives.
std::vector<std::string> wordsOf(std::string_view text) {
  std::vector<std::string> words;
  WordCursor cursor(text);
  while (const auto word = cursor.next()) words.emplace_back(*word);
  return words;
}

// A bulletin without the six banknote-only currencies: "-" stands for each missing
// value and unit, the file keeps its 133 words, and every reader gives "no rate" back
// as an empty text, never as a number.
TEST(RateFileNoRate, PlaceholderRoundTripsThroughEveryReader) {
  RateSet set = defaultPageRates();
  for (Currency c = 12; c < kCurrencyCount; ++c) {
    set.setUnit(c, "");
    for (int p = 0; p < 2; ++p) set.setValue(c, p, "");
  }
  set.setValue(0, 1, "");  // one kind of a four-value currency
  const std::string text = formatRateLines(set, UnitColumn::FromSet);
  const std::vector<std::string> words = wordsOf(text);
  ASSERT_EQ(words.size(), static_cast<std::size_t>(kRateFileWords));
  EXPECT_EQ(words[static_cast<std::size_t>(valueWordNumber(17, 0))], "-");
  // Words are counted from 0. The ILS line holds the code at 126, the unit at 127, three name
  // words at 128 to 130 and the values at 131 and 132, so the unit lies 4 before the first value.
  EXPECT_EQ(words[static_cast<std::size_t>(valueWordNumber(17, 0) - 4)], "-");  // ILS unit
  EXPECT_EQ(words[static_cast<std::size_t>(valueWordNumber(0, 1))], "-");
  EXPECT_EQ(lineOf(text, 17).size(), 91u);  // "-" right-aligned like any value
  // The second value fills offsets 53 to 61. Eight blanks and "-" take its place, so the
  // placeholder ends where the number ended.
  EXPECT_EQ(lineOf(text, 0), lineOf(formatRateLines(defaultPageRates(), UnitColumn::FromSet), 0)
                                 .replace(53, 9, std::string(8, ' ') + "-"));

  // This set and the next start with the full default rates. A reader that passed over "-" without
  // emptying the field would leave an old number behind and be caught.
  RateSet values = defaultPageRates();
  ASSERT_TRUE(readValueWords(text + "El ile 01/01/2005  10:00\r\n", values).complete());
  RateSet units = defaultPageRates();
  // The parser that takes units from a bank page also takes them from a rate file, since both have
  // the unit in front of the currency's name.
  const PageReport unitReport = parseUnitsByKeyword(text, units, false);
  EXPECT_EQ(unitReport.unreadable, std::vector<Currency>{});  // "-" is no unit, not a damaged file
  for (Currency c = 0; c < kCurrencyCount; ++c) {
    EXPECT_EQ(units.unit(c), set.unit(c)) << c;
    for (int p = 0; p < currencyInfo(c).valueCount; ++p) EXPECT_EQ(values.value(c, p), set.value(c, p)) << c << " " << p;
  }
  // The manual file writes "1" as every unit, and "-" for the values alike.
  const std::string manual = formatRateLines(set, UnitColumn::AllOnes);
  EXPECT_TRUE(lineOf(manual, 17).starts_with("ILS      1 YEN"));
  EXPECT_TRUE(lineOf(manual, 17).ends_with(" -"));
}

// Files of older versions wrote "0" where a rate was missing: they read as before, a
// value or unit "0", which the calculator, the panel and the manual dialog take as no
// rate. Other words where a unit belongs are still a damaged file.
TEST(RateFileNoRate, OlderFilesWithZeroPlaceholdersReadAsZero) {
  RateSet set = defaultPageRates();
  set.setUnit(17, "0");
  set.setValue(17, 0, "0");
  set.setValue(17, 1, "0");
  const std::string text = formatRateLines(set, UnitColumn::FromSet);
  RateSet read;
  ASSERT_TRUE(readValueWords(text + "x\n", read).complete());
  EXPECT_TRUE(parseUnitsByKeyword(text, read, false).complete());
  // "0" stays a text, while "-" reads as empty. A caller that wants to know whether there is a
  // rate therefore needs isNoRate, not a test for an empty text.
  EXPECT_EQ(read.unit(17), "0");
  EXPECT_EQ(read.value(17, 0), "0");

  std::string damaged = text;
  // Ten characters replace ten, so the columns stay as they are. The set still holds the unit "0"
  // from the parse above, and the failed parse has to empty it.
  damaged.replace(damaged.find("ILS      0"), 10, "ILS      x");
  const PageReport report = parseUnitsByKeyword(damaged, read, false);
  EXPECT_EQ(report.unreadable, std::vector<Currency>{17});
  EXPECT_EQ(read.unit(17), "");
}

TEST(RateFileNoRate, ZeroFormsAndPlaceholderAreNoRate) {
  struct Case { const char* text; bool noRate; bool zero; };
  // A zero rate needs at least one digit and no digit other than 0, so "0,000" counts and "," does
  // not. isNoRate is the wider test: it also accepts the empty text and "-".
  const Case cases[] = {
      {"", true, false},          {"-", true, false},       {"0", true, true},
      {"0.00", true, true},       {"0,000", true, true},    {"00", true, true},
      {"0.0001", false, false},   {"10", false, false},     {"1,000", false, false},
      {".", false, false},        {",", false, false},      {"-0", false, false},
      {"abc", false, false},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(isNoRate(k.text), k.noRate) << k.text;
    EXPECT_EQ(isZeroRate(k.text), k.zero) << k.text;
  }
}

TEST(RateFileReader, CountsWordsAcrossAnyLineEnd) {
  std::string lf = formatRateLines(defaultPageRates(), UnitColumn::AllOnes);
  // Each pass removes the CR of one "\r\n", so that pair cannot be found again and the loop ends.
  for (std::size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.erase(at, 1);
  std::string crcrlf;
  for (char ch : lf) crcrlf += ch == '\n' ? std::string("\r\r\n") : std::string(1, ch);
  for (const std::string& text : {lf, crcrlf}) {
    RateSet read;
    EXPECT_TRUE(readValueWords(text + "El ile 01/01/2005  10:00\n", read).complete());
    EXPECT_EQ(read.value(0, 0), "1,497,192");
    EXPECT_EQ(read.value(17, 1), "337,615");
    EXPECT_EQ(read.unit(0), "");  // units are not read
  }
}

TEST(RateFileReader, TruncatedFileEmptiesTheValuesItLacks) {
  const std::string full = formatRateLines(defaultPageRates(), UnitColumn::FromSet);
  RateSet read = defaultPageRates();
  // The cut falls before KWD, which is word 64. Words 0 to 63 are left, and the last of them is
  // the fourth value of CAD. The set starts out full, so the empty texts checked below were
  // emptied by the reader.
  const WordReadResult result = readValueWords(full.substr(0, full.find("KWD")), read);
  EXPECT_FALSE(result.complete());
  EXPECT_EQ(result.wordsRead, 64);
  EXPECT_EQ(read.value(7, 3), "1,155,329");  // CAD, the last full line
  EXPECT_EQ(read.value(8, 0), "");           // KWD onwards: nothing invented
  EXPECT_EQ(read.value(17, 1), "");

  RateSet fromEmpty = defaultPageRates();
  EXPECT_EQ(readValueWords("", fromEmpty).wordsRead, 0);
  EXPECT_EQ(fromEmpty.value(0, 0), "");
}

TEST(RateFileReader, LongWordsAreCutNeverOverrun) {
  std::string text = formatRateLines(defaultPageRates(), UnitColumn::FromSet);
  // The word is cut to the 14 characters of its field, and the rest of it is skipped up to the
  // next blank. If the rest counted as further words, "1,504,413" would no longer be word 5.
  text.replace(text.find("1,497,192"), 9, std::string(100000, '7'));
  RateSet read;
  EXPECT_TRUE(readValueWords(text, read).complete());
  EXPECT_EQ(read.value(0, 0), std::string(14, '7'));
  EXPECT_EQ(read.value(0, 1), "1,504,413");
}

TEST(RateFileReader, MissingFileIsReportedAsNotOpened) {
  RateSet read;
  // A file that cannot be opened is told apart from an empty one: the first gives a false flag or
  // no value at all, the second zero words or two empty texts.
  EXPECT_FALSE(readValuesByWordNumber("/nonexistent/elsonuc.ini", read).opened);
  EXPECT_FALSE(readLastLine("/nonexistent/elsonuc.ini").has_value());
}

TEST(RateFileReader, SplitsTheLastLineIntoDateAndTime) {
  struct Case { const char* name; std::string text; std::string date; std::string time; };
  const std::string lines = "USD      1 ABD DOLARI  1  2  3  4\r\n";
  // The line is split at its last blank after blanks and line ends at its end are dropped. "El ile
  // 27/08/2004  15:30" has two blanks before the time, so one of them stays with the date. A line
  // without a blank, or with one only at its start, is all date. The long line is first cut to 199
  // characters, which loses its blank and its time.
  const Case cases[] = {
      {"manual", lines + "El ile 27/08/2004  15:30\r\n", "El ile 27/08/2004 ", "15:30"},
      {"manual_lf_only", lines + "El ile 27/08/2004  15:30\n", "El ile 27/08/2004 ", "15:30"},
      {"central_bank", lines + utf8ToCp1254("T.C.M.B 27 AĞUSTOS 2004 15:30 \r\n"),
       utf8ToCp1254("T.C.M.B 27 AĞUSTOS 2004"), "15:30"},
      {"archived_cr_cr_lf", lines + "El ile 27/08/2004  15:30\r\r\n", "El ile 27/08/2004 ", "15:30"},
      {"no_final_line_end", lines + "El ile 27/08/2004  15:30", "El ile 27/08/2004 ", "15:30"},
      {"trailing_empty_lines", lines + "El ile 27/08/2004  15:30\r\n\r\n  \r\n", "El ile 27/08/2004 ", "15:30"},
      {"no_blank", "15:30\r\n", "15:30", ""},
      {"leading_blank_only", " 15:30\n", " 15:30", ""},
      {"empty_file", "", "", ""},
      {"long_line_cut", std::string(300, 'x') + " 10:00\n", std::string(199, 'x'), ""},
  };
  for (const Case& k : cases) {
    const LastLine last = splitLastLine(k.text);
    EXPECT_EQ(last.dateText, k.date) << k.name;
    EXPECT_EQ(last.timeText, k.time) << k.name;
  }
}

TEST(RateFileWriter, WritesFilesWholeOrNotAtAll) {
  const test_support::TestFolder scratch;
  const std::filesystem::path& folder = scratch.path();
  std::tm at{};
  at.tm_mday = 27, at.tm_mon = 7, at.tm_year = 104, at.tm_hour = 15, at.tm_min = 30;
  ASSERT_TRUE(writeManualRateFile(folder / "elsonuc.ini", defaultPageRates(), at));
  const std::optional<LastLine> last = readLastLine(folder / "elsonuc.ini");
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->dateText, "El ile 27/08/2004 ");
  RateSet read;
  EXPECT_TRUE(readValuesByWordNumber(folder / "elsonuc.ini", read).complete());
  EXPECT_EQ(read.value(6, 0), "13,650");

  // A write that cannot even start reports it.
  EXPECT_FALSE(writeRateFile(folder / "missing" / "sonuc.ini", RateSet{}));
}

TEST(RateFileWriter, RewritesTheRateFileOnlyWhenItsBytesChange) {
  const test_support::TestFolder scratch;
  const std::filesystem::path file = scratch.path() / "sonuc.ini";
  // The inode number tells whether the file was replaced, since a new file put in its place has
  // another number even if the bytes are equal.
  const auto inode = [&] {
    // The word struct is needed here because stat is also the name of the function called below.
    struct stat info {};
    ::stat(file.c_str(), &info);
    return info.st_ino;
  };
  ASSERT_TRUE(writeRateFile(file, defaultPageRates()));
  const auto first = inode();
  ASSERT_TRUE(writeRateFile(file, defaultPageRates()));
  EXPECT_EQ(inode(), first) << "the same rates were written again";

  RateSet changed = defaultPageRates();
  changed.setValue(0, 0, "1,500,000");
  ASSERT_TRUE(writeRateFile(file, changed));
  // Changed rates must arrive as a new file in place of the old one, not as bytes written into it,
  // so that a reader does not meet a half-written file.
  EXPECT_NE(inode(), first);
  EXPECT_NE(readFileBytes(file)->find("1,500,000"), std::string::npos);
}

}  // namespace
}  // namespace zelvo
