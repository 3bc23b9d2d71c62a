/*
 * Checks, without files or network, how a quoted text becomes an exact decimal per unit, how
 * several offers for one day shrink to one point, and how points become CSV. The builder takes its
 * date range first, then offers in any order, and build() returns the result; its values go
 * through the same normalising as perUnitRate(). Rates are compared as text throughout, so a lost
 * or added digit shows, which a comparison of floating-point numbers could miss.
 */
#include "history/rate_series.h"

#include <gtest/gtest.h>

#include "rates/cp1254.h"

namespace zelvo::history {
namespace {

struct RateRow {
  const char* name;
  const char* value;
  const char* unit;
  Date date;
  const char* expected;  // nullptr: no point
};

void checkRows(const std::vector<RateRow>& rows) {
  for (const RateRow& row : rows) {
    const std::optional<std::string> rate = perUnitRate(row.value, row.unit, row.date);
    if (row.expected == nullptr)
      EXPECT_FALSE(rate.has_value()) << row.name << ": " << rate.value_or("");
    else
      EXPECT_EQ(rate.value_or("<none>"), row.expected) << row.name;
  }
}

// The date alone decides, not the size of the number: "41" gives 0.000041 in 2004 but 41 in 2005.
// The unit divides as well, so 1,301,552 per 100 yen is 1.301552 / 100 = 0.01301552.
TEST(PerUnitRate, OldLiraIsDividedByAMillionUpToTheLastDayOf2004) {
  checkRows({
      {"last old-lira day", "1,345,812", "1", {2004, 12, 31}, "1.345812"},
      {"first new-lira day", "1.3458", "1", {2005, 1, 1}, "1.3458"},
      {"old lira per 100 yen", "1,301,552", "100", {2004, 12, 31}, "0.01301552"},
      {"old lira small banknote", "41", "1", {2004, 8, 27}, "0.000041"},
      {"old lira with a fraction", "1,497,192.5", "1", {2004, 8, 27}, "1.4971925"},
      {"new lira whole number", "41", "1", {2005, 1, 3}, "41"},
      {"first bulletin of 1996", "59,650", "1", {1996, 1, 2}, "0.05965"},
  });
}

// The unit follows the same comma rule as the value: 1,234.5 per 1,000 is 1.2345. A division that
// never ends, such as 1 / 3, stops after 17 digits.
TEST(PerUnitRate, TheUnitMakesEveryValuePerOneUnit) {
  checkRows({
      {"yen per 100", "27.1234", "100", {2026, 9, 28}, "0.271234"},
      {"rial per 10000", "4.5678", "10000", {2010, 5, 5}, "0.00045678"},
      {"empty unit counts one", "1.5", "", {2026, 9, 28}, "1.5"},
      {"unit with separator", "1,234.5", "1,000", {2026, 9, 28}, "1.2345"},
      {"thirds truncate at 17 digits", "1", "3", {2026, 9, 28}, "0.33333333333333333"},
  });
}

// Refusing is the only sound result for these: skipping the comma in "50,5" would give a rate ten
// times too high. The unit "1O0" holds a capital letter O, not a zero.
TEST(PerUnitRate, TextsThatAreNotRatesGiveNoPoint) {
  checkRows({
      {"empty", "", "1", {2026, 9, 28}, nullptr},
      {"zero placeholder", "0", "1", {2026, 9, 28}, nullptr},
      {"zero with fraction", "0.0000", "1", {2026, 9, 28}, nullptr},
      {"letters", "1.4x", "1", {2026, 9, 28}, nullptr},
      {"negative", "-1.5", "1", {2026, 9, 28}, nullptr},
      {"two points", "1.2.3", "1", {2026, 9, 28}, nullptr},
      {"leading point", ".5", "1", {2026, 9, 28}, nullptr},
      {"zero unit", "1.5", "0", {2026, 9, 28}, nullptr},
      {"unit with letters", "1.5", "1O0", {2026, 9, 28}, nullptr},
      {"decimal comma, not 505", "50,5", "1", {2026, 9, 28}, nullptr},
      {"comma in a group of two", "1,23,4", "1", {2026, 9, 28}, nullptr},
      {"unit with a decimal comma", "1.5", "1,5", {2026, 9, 28}, nullptr},
  });
  // Different spellings of one number end as one text, so that equal rates also compare equal.
  checkRows({{"trailing zeros dropped", "1.49700", "1", {2026, 9, 28}, "1.497"},
             {"leading zeros dropped", "007.5", "1", {2026, 9, 28}, "7.5"}});
}

TEST(SeriesBuilder, KeepsTheBestSourcePerDayInDateOrder) {
  // The offers come out of date order on purpose. For 31 December the bulletin replaces the
  // archive offered before it; for 3 January two offers of equal rank meet and the first stays.
  SeriesBuilder builder({2004, 12, 30}, {2005, 1, 4});
  const std::string archiveT = utf8ToCp1254("Arşiv/T31122004-1.ars");
  const std::string archiveE = utf8ToCp1254("Arşiv/E03012005-1.ars");
  EXPECT_TRUE(builder.offer({2005, 1, 3}, "1.40", "1", PointSource::ManualArchive, archiveE));
  EXPECT_TRUE(builder.offer({2004, 12, 31}, "1,345,000", "1", PointSource::CentralBankArchive, archiveT));
  EXPECT_TRUE(builder.offer({2004, 12, 31}, "1,345,812", "1", PointSource::Bulletin));
  // True means that the offer was usable, not that it won: this one loses to the 1.40 already
  // held.
  EXPECT_TRUE(builder.offer({2005, 1, 3}, "1.39", "1", PointSource::ManualArchive, "second"));
  EXPECT_FALSE(builder.offer({2005, 1, 5}, "1.38", "1", PointSource::Bulletin));  // after the range
  EXPECT_FALSE(builder.offer({2004, 12, 30}, "", "1", PointSource::Bulletin));    // no value
  const std::vector<SeriesPoint> expected = {
      {{2004, 12, 31}, "1.345812", PointSource::Bulletin, ""},
      {{2005, 1, 3}, "1.4", PointSource::ManualArchive, archiveE},
  };
  EXPECT_EQ(builder.build(), expected);
}

TEST(SeriesCsv, WritesDateExactValueAndSource) {
  const std::vector<SeriesPoint> points = {
      {{2004, 12, 31}, "1.345812", PointSource::Bulletin, ""},
      {{2005, 1, 3}, "0.33333333333333333", PointSource::CentralBankArchive,
       utf8ToCp1254("Arşiv/T03012005-1.ars")},
      {{2005, 1, 4}, "1.4", PointSource::ManualArchive, "odd,\"name\""},
  };
  // Archive names are held in cp1254 and written as UTF-8. A field with a comma or quote is
  // enclosed in quotes and its inner quotes are doubled, so the name stays one column.
  EXPECT_EQ(seriesCsv(points),
            "date,value,source\n"
            "2004-12-31,1.345812,bulletin\n"
            "2005-01-03,0.33333333333333333,Arşiv/T03012005-1.ars\n"
            "2005-01-04,1.4,\"odd,\"\"name\"\"\"\n");
  // Without points the header line is still written.
  EXPECT_EQ(seriesCsv({}), "date,value,source\n");
}

}  // namespace
}  // namespace zelvo::history
