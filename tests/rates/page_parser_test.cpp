/*
 * Checks how a bank page in CP1254 is turned into rates, units and dates in a RateSet, and how
 * faults in it are reported. Several tests start from defaultPage() and damage or extend a copy,
 * so the expected figures are those of that page. parsePageRates returns a PageReport with two
 * lists, currencies it could not read and currencies the source did not publish, while
 * parsePageDates fills the three date texts on its own. Currencies are addressed by their fixed
 * index: 0 is USD, 11 EUR, 12 BGL, 14 ROL.
 */
#include "rates/page_parser.h"

#include <gtest/gtest.h>

#include <random>

#include "rates/cp1254.h"
#include "rates/default_page.h"

namespace zelvo {
namespace {

std::string cp(const char* utf8) { return utf8ToCp1254(utf8); }

// Swaps the first occurrence only. A text that is not found fails the test and the page comes back
// unchanged, so a case whose pattern no longer fits the default page cannot pass as if it had been
// damaged.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The page passed in must use bare "\n", since a CR that is already there would be kept in front
// of the new line end.
std::string lineEndsAs(const std::string& page, const std::string& end) {
  std::string out;
  for (char ch : page) out += ch == '\n' ? end : std::string(1, ch);
  return out;
}

TEST(PageParser, ReadsEveryCurrencyOfTheDefaultPage) {
  // The last six rows have two initialisers, so their other two pointers are null. The loop over p
  // stops at valueCount, which is 2 for them, and keeps those nulls out of the comparison.
  const char* expected[kCurrencyCount][4] = {
      {"1,497,192", "1,504,413", "1,496,144", "1,506,670"},
      {"1,057,155", "1,064,071", "1,052,292", "1,070,455"},
      {"243,536", "244,735", "243,366", "245,298"},
      {"2,694,461", "2,708,545", "2,692,575", "2,712,608"},
      {"1,173,577", "1,181,136", "1,171,817", "1,182,908"},
      {"197,310", "199,363", "197,172", "199,822"},
      {"13,650", "13,741", "13,599", "13,793"},
      {"1,145,776", "1,150,955", "1,141,537", "1,155,329"},
      {"5,036,653", "5,102,992", "4,961,103", "5,179,537"},
      {"216,191", "217,649", "216,040", "218,150"},
      {"400,433", "401,155", "397,430", "404,164"},
      {"1,811,303", "1,820,039", "1,810,035", "1,822,769"},
      {"869,959", "981,017"}, {"137", "206"}, {"41", "47"},
      {"23,169", "34,754"}, {"1,983,604", "2,236,830"}, {"321,146", "337,615"}};
  for (const char* end : {"\n", "\r\n", "\r\r\n"}) {
    RateSet set;
    EXPECT_TRUE(parsePageRates(lineEndsAs(defaultPage(), end), set).complete());
    for (Currency c = 0; c < kCurrencyCount; ++c) {
      EXPECT_EQ(set.unit(c), "1") << currencyInfo(c).code;
      for (int p = 0; p < currencyInfo(c).valueCount; ++p)
        EXPECT_EQ(set.value(c, p), expected[c][p]) << currencyInfo(c).code << " " << p;
    }
  }
}

TEST(PageParser, ReadsTheDatesOfTheDefaultPage) {
  for (const char* end : {"\n", "\r\n", "\r\r\n"}) {
    RateSet set;
    parsePageDates(lineEndsAs(defaultPage(), end), set);
    EXPECT_EQ(set.pageDate, "27/08/2004");
    // The field is six characters wide, so the blank after the minutes belongs to it.
    EXPECT_EQ(set.timeText, "15:30 ");
    EXPECT_EQ(set.dateText, cp("27 AĞUSTOS 2004"));
  }
}

TEST(PageParser, DateLinesFollowTheirOwnRules) {
  RateSet set;
  set.dateText = "kept";
  const std::string hr = "<HR><PRE><I>Indicative Exchange Rates Announced at ";
  // The <HR> lines give the month first: "01/02/2006" is stored day first as "02/01/2006". Time
  // and page date come from the last <HR> line, the day text from the first <H3> line.
  parsePageDates(hr + "10:15 on 12/31/2005 by the bank\n" + hr + "11:00 on 01/02/2006 x\n"
                 "<H3>    2 OCAK 2006</H3>\n<H3>    3 OCAK 2006 GUNU</H3>\n", set);
  EXPECT_EQ(set.timeText, "11:00 ");    // a later <HR> line wins
  EXPECT_EQ(set.pageDate, "02/01/2006");
  // The day text normally ends before its third blank, as "3 OCAK 2006 GUNU" would give "3 OCAK
  // 2006". Here there are only two blanks, so it runs on into the tag, 16 characters in all.
  EXPECT_EQ(set.dateText, "2 OCAK 2006</H3>");  // first <H3> only; fewer than three blanks

  RateSet shortLine;
  parsePageDates("<HR>short\n<H3>\n", shortLine);  // fields beyond the line stay empty
  EXPECT_EQ(shortLine.timeText, "");
  EXPECT_EQ(shortLine.pageDate, "");
  EXPECT_EQ(shortLine.dateText, "");

  RateSet none;
  // A page with no marker line leaves a date set earlier as it was, so a caller who reuses a
  // RateSet keeps the old date.
  none.pageDate = "01/01/2001";
  parsePageDates("no markers here\n", none);
  EXPECT_EQ(none.pageDate, "01/01/2001");
}

TEST(PageParser, MarkersAreSeenAtThePiecesOfLongLines) {
  // A line reader with a 199-character piece sees a marker that starts a new piece.
  RateSet set;
  // The 199 letters fill the first piece exactly, so <H3> at offset 199 opens the second. The
  // third blank, before GUNU, ends the day text.
  parsePageDates(std::string(199, 'x') + "<H3>    5 MAYIS 2005 GUNU\n", set);
  EXPECT_EQ(set.dateText, "5 MAYIS 2005");
}

TEST(PageParser, MatchesWholeKeywordsOnlyAndTheFirstOccurrence) {
  // The line before the page must not match just because it begins with "EUR", and the two lines
  // after it repeat currencies already read. Taking the later rows would give 5 and 7 in place of
  // the figures checked below.
  const std::string page = "EUROPE 9 9 9 9\n" + defaultPage() + "EUR 1 EURO 5 5 5 5\nUSD 1 ABD DOLARI 7 7 7 7\n";
  RateSet set;
  EXPECT_TRUE(parsePageRates(page, set).complete());
  EXPECT_EQ(set.value(11, 0), "1,811,303");
  EXPECT_EQ(set.value(0, 3), "1,506,670");
}

TEST(PageParser, RumenRuleSkipsTheWordYeni) {
  const std::string page = replaced(defaultPage(), cp("ROL      1 RUMEN LEYİ"),
                                    cp("ROL      100 YENİ RUMEN LEYİ"));
  RateSet set;
  EXPECT_TRUE(parsePageRates(page, set).complete());
  EXPECT_EQ(set.unit(14), "100");
  EXPECT_EQ(set.value(14, 0), "41");

  RateSet withoutRule;
  // The unit is looked for in front of the Rumen name, where this page has "YENİ". With the rule
  // on, the parser steps over that word and finds "100"; with it off, the word fails as a number
  // and the unit stays empty.
  EXPECT_FALSE(parseUnitsByKeyword(page, withoutRule, false).complete());
  EXPECT_EQ(withoutRule.unit(14), "");  // "YENİ" is no unit
  RateSet withRule;
  EXPECT_TRUE(parseUnitsByKeyword(page, withRule, true).complete());
  EXPECT_EQ(withRule.unit(14), "100");
  EXPECT_EQ(withRule.unit(10), "1");  // SAR: two words before "ARABİSTAN"
}

// A bad row leaves its currency empty and reported; it never borrows other words.
TEST(PageParser, BadRowsAreReportedNotFilledFromOtherWords) {
  struct Case { const char* name; std::string from; std::string to; Currency bad; };
  // A removed value pulls the next row up: CHF without "1,173,577" has three numbers left, and the
  // fourth word would be the code of the next row, SEK. "123,456,789,012" has 15 characters and
  // the long unit 16, one more than their fields hold. Both must be refused by the parser, because
  // RateSet would cut them to 14 and 15 characters and keep a wrong number.
  const Case cases[] = {
      {"missing_keyword", "ABD DOLARI", "AMERIKAN DOLARI", 0},
      {"missing_value", "1,173,577    1,181,136", "1,181,136", 4},
      {"value_not_a_number", "13,650", "13.650.1", 6},
      {"value_with_letters", "243,536", "243,53x", 2},
      {"value_too_long", "5,036,653", "123,456,789,012", 8},
      {"unit_not_a_number", "EUR      1 EURO", "EUR      X EURO", 11},
      {"unit_too_long", "NOK      1", "NOK      1234567890123456", 9},
      {"two_value_row_short", "23,169       34,754", "23,169", 15},
  };
  for (const Case& k : cases) {
    RateSet set;
    const PageReport report = parsePageRates(replaced(defaultPage(), k.from, k.to), set);
    // An ASSERT, because the next line reads element 0, which does not exist if nothing was
    // reported.
    ASSERT_EQ(report.unreadable.size(), 1u) << k.name;
    EXPECT_EQ(report.unreadable[0], k.bad) << k.name;
    EXPECT_EQ(set.unit(k.bad), "") << k.name;
    for (int p = 0; p < currencyInfo(k.bad).valueCount; ++p) EXPECT_EQ(set.value(k.bad, p), "") << k.name;
    // Another currency must still read, to show that a fault stays within its row. USD serves for
    // this except where USD itself is damaged.
    const Currency neighbour = k.bad == 0 ? 1 : 0;
    EXPECT_FALSE(set.value(neighbour, 0).empty()) << k.name;
  }
}

TEST(PageParser, GarbageNeverCrashesAndYieldsNothing) {
  // A fixed seed gives the same 20,000 bytes in each run, so a failure can be repeated.
  std::mt19937 random(1254);
  std::string binary(20000, '\0');
  for (char& ch : binary) ch = static_cast<char>(random() & 0xFF);
  const std::string inputs[] = {
      "", "\r\n\r\n", "ABD", "1 ABD DOLARI 1,0", std::string(100000, 'A') + " ABD 1",
      defaultPage().substr(0, defaultPage().find("GBP")), binary,
      "<HR>" + std::string(100000, '9') + "\n<H3>" + std::string(100000, ' ') + "\n"};
  for (const std::string& page : inputs) {
    RateSet set;
    const PageReport report = parsePageRates(page, set);
    parsePageDates(page, set);
    EXPECT_FALSE(report.complete());
    for (Currency c : report.unreadable) EXPECT_EQ(set.value(c, 0), "");
    // The limits are the field widths: "15:30 " has 6 characters, "27/08/2004" has 10, and the day
    // text may have up to 16. The last input tries them with 100,000 characters after each marker.
    EXPECT_LE(set.timeText.size(), 6u);
    EXPECT_LE(set.pageDate.size(), 10u);
    EXPECT_LE(set.dateText.size(), 16u);
  }
  RateSet truncated;
  // Only USD, AUD and DKK stand before GBP, so 18 - 3 = 15 currencies are lost.
  EXPECT_EQ(parsePageRates(defaultPage().substr(0, defaultPage().find("GBP")), truncated).unreadable.size(), 15u);
  EXPECT_EQ(truncated.value(2, 3), "245,298");  // DKK, before the cut, still reads
}

// A page converted from a source that does not publish every currency lists the absent
// ones in a marker line; only a currency that is listed there and has no readable row
// counts as not published. Every other fault stays unreadable.
TEST(PageParser, MarkerLineNamesCurrenciesTheSourceDidNotPublish) {
  // The row goes together with its line end, so BGL has no row at all. In damagedIrr the IRR row
  // is still there, but "1x7" is not a number.
  const std::string withoutBgl =
      replaced(defaultPage(), cp("BGL      1 BULGAR LEVASI                                              869,959      981,017\n"), "");
  const std::string damagedIrr = replaced(withoutBgl, "    137", "    1x7");
  struct Case {
    const char* name;
    std::string page;
    std::vector<Currency> unreadable, notPublished;
  };
  // A listed currency lands in notPublished whether its row is gone or damaged, and one with a
  // good row is in neither list. With BGL gone and IRR damaged, listing 12 alone therefore leaves
  // 13 unreadable.
  const Case cases[] = {
      {"listed_and_absent", withoutBgl + notPublishedMarkerLine({12}), {}, {12}},
      {"listed_but_damaged_row_is_not_published", damagedIrr + notPublishedMarkerLine({12, 13}), {}, {12, 13}},
      {"damaged_but_not_listed", damagedIrr + notPublishedMarkerLine({12}), {13}, {12}},
      {"listed_but_present_reads_normally", defaultPage() + notPublishedMarkerLine({0, 12}), {}, {}},
      {"no_marker", withoutBgl, {12}, {}},
      {"marker_not_at_line_start", withoutBgl + "x " + notPublishedMarkerLine({12}), {12}, {}},
      {"unknown_codes_and_words_after_the_end_ignored",
       withoutBgl + replaced(notPublishedMarkerLine({12}), " -->", " XYZ --> IRR"), {}, {12}},
  };
  for (const Case& c : cases) {
    RateSet set;
    const PageReport report = parsePageRates(c.page, set);
    EXPECT_EQ(report.unreadable, c.unreadable) << c.name;
    EXPECT_EQ(report.notPublished, c.notPublished) << c.name;
    for (Currency k : c.notPublished) EXPECT_EQ(set.value(k, 0), "") << c.name;
  }
  // The line brings its own line end, so a page can be followed by it directly, but the text
  // before it must end a line too: the marker counts only at a line start.
  EXPECT_EQ(notPublishedMarkerLine({12, 17}), cp("<!-- Bültende olmayan kurlar: BGL ILS -->\n"));
}

TEST(PageParser, PageNumbersHaveTheBankForm) {
  // Digits must stand at both ends and on both sides of a separator, which rules out "1," and
  // "1.,2". Commas may repeat, as in "1,497,192", but a second point is refused.
  for (const char* good : {"1", "1,497,192", "0.5", "1,234.56", "100"}) EXPECT_TRUE(isPageNumber(good)) << good;
  for (const char* bad : {"", ",1", "1,", "1.2.3", "1,,2", "1.,2", "-1", "1 2", "1a", "."})
    EXPECT_FALSE(isPageNumber(bad)) << bad;
}

}  // namespace
}  // namespace zelvo
