#include "history/archive_series.h"

#include <gtest/gtest.h>

#include <fstream>

#include "rates/cp1254.h"
#include "rates/rate_file.h"
#include "tests/support/test_folder.h"

namespace zelvo::history {
namespace {

namespace fs = std::filesystem;

constexpr Currency kUsd = 0;
constexpr Currency kJpy = 6;
constexpr Currency kRol = 14;

// A rate set whose USD values are usd (ALIŞ, SATIŞ, EFEKTİF ALIŞ, EFEKTİF SATIŞ), JPY
// per 100, and banknote values elsewhere.
RateSet sampleSet(const std::string& usdAlis, const std::string& dateText) {
  RateSet set;
  for (Currency c = 0; c < kCurrencyCount; ++c) {
    set.setUnit(c, c == kJpy ? "100" : "1");
    for (int p = 0; p < currencyInfo(c).valueCount; ++p) set.setValue(c, p, "2,000");
  }
  set.setValue(kUsd, 0, usdAlis);
  set.setValue(kJpy, 0, "1,301,552");
  set.dateText = utf8ToCp1254(dateText);
  set.timeText = "15:30 ";
  return set;
}

void writeArchive(const fs::path& folder, const std::string& name, const std::string& bytes) {
  fs::create_directories(folder / "Arşiv");
  std::ofstream(folder / "Arşiv" / name, std::ios::binary) << bytes;
}

std::string centralBankArchive(const std::string& usdAlis, const std::string& dateText) {
  const RateSet set = sampleSet(usdAlis, dateText);
  return formatRateLines(set, UnitColumn::FromSet) + formatCentralBankLastLine(set);
}

std::string manualArchive(const std::string& usdAlis, int day, int month, int year) {
  std::tm when{};
  when.tm_mday = day;
  when.tm_mon = month - 1;
  when.tm_year = year - 1900;
  when.tm_hour = 15;
  when.tm_min = 30;
  return formatRateLines(sampleSet(usdAlis, ""), UnitColumn::AllOnes) + formatManualLastLine(when);
}

TEST(ArchiveDate, ReadsBothLastLineForms) {
  struct Row {
    const char* name;
    const char* dateText;
    std::optional<Date> expected;
  };
  const Row rows[] = {
      {"central bank", "T.C.M.B 27 AĞUSTOS 2004", Date{2004, 8, 27}},
      {"central bank one-digit day", "T.C.M.B 2 OCAK 2026", Date{2026, 1, 2}},
      {"opened archive archived again", "T.C.M.B T.C.M.B 28 EYLÜL 2026", Date{2026, 9, 28}},
      {"manual", "El ile 14/10/2005 ", Date{2005, 10, 14}},
      {"unknown month", "T.C.M.B 27 AUGUST 2004", std::nullopt},
      {"no such day", "T.C.M.B 31 ŞUBAT 2004", std::nullopt},
      {"manual without slashes", "El ile 14102005", std::nullopt},
      {"manual bad month", "El ile 14/13/2005", std::nullopt},
      {"something else", "Trying http://x", std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const Row& row : rows) EXPECT_EQ(archiveDate(utf8ToCp1254(row.dateText)), row.expected) << row.name;
}

TEST(ArchiveSeries, ArchivesGiveValuesPerUnitInTodaysLira) {
  test_support::TestFolder folder;
  writeArchive(folder, "T27082004-1.ars", centralBankArchive("1,497,192", "27 AĞUSTOS 2004"));
  writeArchive(folder, "E14102005-1.ars", manualArchive("1.35", 14, 10, 2005));
  SeriesBuilder usd({2004, 1, 1}, {2005, 12, 31});
  const ArchiveScan scan = offerArchiveValues(folder, kUsd, RateType::Alis, usd);
  EXPECT_EQ(scan.filesUsed, 2);
  EXPECT_TRUE(scan.refused.empty());
  const std::vector<SeriesPoint> expected = {
      {{2004, 8, 27}, "1.497192", PointSource::CentralBankArchive, utf8ToCp1254("Arşiv/T27082004-1.ars")},
      {{2005, 10, 14}, "1.35", PointSource::ManualArchive, utf8ToCp1254("Arşiv/E14102005-1.ars")},
  };
  EXPECT_EQ(usd.build(), expected);

  // JPY: the central bank archive says per 100; the manual one writes 1 but was entered per 100.
  SeriesBuilder jpy({2004, 1, 1}, {2005, 12, 31});
  offerArchiveValues(folder, kJpy, RateType::Alis, jpy);
  const std::vector<SeriesPoint> yen = jpy.build();
  ASSERT_EQ(yen.size(), 2u);
  EXPECT_EQ(yen[0].value, "0.01301552");
  EXPECT_EQ(yen[1].value, "13015.52");

  SeriesBuilder rolAlis({2004, 1, 1}, {2005, 12, 31});  // ROL has banknote rates only
  EXPECT_EQ(offerArchiveValues(folder, kRol, RateType::Alis, rolAlis).filesUsed, 2);
  EXPECT_TRUE(rolAlis.build().empty());
}

// A currency the archived bulletin lacked ("-" for its values and unit, or the "0" of
// older versions) gives no point, and a "-" unit beside a value edited in by hand gives
// none either; the file itself is no damage.
TEST(ArchiveSeries, ACurrencyWithoutRatesGivesNoPoint) {
  struct Row {
    const char* name;
    const char* unit;
    const char* value;
  };
  const Row rows[] = {
      {"placeholder", "", ""},
      {"older_version_zeros", "0", "0"},
      {"placeholder_unit_with_a_value", "", "2,000"},
      {"zero_value", "1", "0.00"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    test_support::TestFolder folder(std::string("case_") + row.name);
    RateSet set = sampleSet("1,497,192", "27 AĞUSTOS 2004");
    set.setUnit(kUsd, row.unit);
    for (int p = 0; p < 4; ++p) set.setValue(kUsd, p, row.value);
    writeArchive(folder, "T27082004-1.ars", formatRateLines(set, UnitColumn::FromSet) + formatCentralBankLastLine(set));
    for (RateType kind : {RateType::Alis, RateType::EfektifAlis}) {
      SeriesBuilder usd({2004, 1, 1}, {2005, 12, 31});
      const ArchiveScan scan = offerArchiveValues(folder, kUsd, kind, usd);
      EXPECT_TRUE(scan.refused.empty());
      EXPECT_EQ(scan.filesUsed, 1);
      EXPECT_TRUE(usd.build().empty());
    }
    SeriesBuilder eur({2004, 1, 1}, {2005, 12, 31});
    offerArchiveValues(folder, 11, RateType::Alis, eur);
    EXPECT_EQ(eur.build().size(), 1u);  // the other currencies are there
  }
}

TEST(ArchiveSeries, TheFirstArchiveOfADayWinsAndOutOfRangeDaysAreSkipped) {
  test_support::TestFolder folder;
  writeArchive(folder, "T27082004-10.ars", centralBankArchive("3", "27 AĞUSTOS 2004"));
  writeArchive(folder, "T27082004-2.ars", centralBankArchive("2", "27 AĞUSTOS 2004"));
  writeArchive(folder, "E27082004-1.ars", manualArchive("9", 27, 8, 2004));
  writeArchive(folder, "T01012003-1.ars", centralBankArchive("5", "1 OCAK 2003"));
  SeriesBuilder series({2004, 1, 1}, {2004, 12, 31});
  EXPECT_EQ(offerArchiveValues(folder, kUsd, RateType::Alis, series).filesUsed, 3);
  const std::vector<SeriesPoint> points = series.build();
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0].sourceName, utf8ToCp1254("Arşiv/T27082004-2.ars"));
}

TEST(ArchiveSeries, BadFilesAreRefusedByNameAndOtherNamesIgnored) {
  test_support::TestFolder folder;
  const std::string good = centralBankArchive("1,497,192", "27 AĞUSTOS 2004");
  writeArchive(folder, "T27082004-1.ars", good.substr(0, good.size() / 2));  // truncated
  writeArchive(folder, "T27082004-2.ars", formatRateLines(sampleSet("1", ""), UnitColumn::FromSet) +
                                              "T.C.M.B bir gün\r\n");
  writeArchive(folder, "T27082004-01.ars", good);  // not an archive name
  writeArchive(folder, "index.dat", "T.C.M.B 27/08/2004 Arşiv\\T27082004-1.ars\n");
  writeArchive(folder, "x.ars", good);
  std::ofstream(folder.path() / "outside.ars", std::ios::binary) << good;
  fs::create_symlink(folder.path() / "outside.ars", folder.path() / "Arşiv" / "T27082004-3.ars");
  fs::create_directories(folder.path() / "Arşiv" / "T27082004-4.ars");
  SeriesBuilder series({2004, 1, 1}, {2004, 12, 31});
  const ArchiveScan scan = offerArchiveValues(folder, kUsd, RateType::Alis, series);
  EXPECT_EQ(scan.filesUsed, 0);
  EXPECT_EQ(scan.refused, (std::vector<std::string>{utf8ToCp1254("Arşiv/T27082004-1.ars"),
                                                    utf8ToCp1254("Arşiv/T27082004-2.ars")}));
  EXPECT_TRUE(series.build().empty());
}

TEST(ArchiveSeries, NoArchiveFolderIsNoHistory) {
  test_support::TestFolder folder;
  SeriesBuilder series({2004, 1, 1}, {2004, 12, 31});
  const ArchiveScan scan = offerArchiveValues(folder, kUsd, RateType::Alis, series);
  EXPECT_EQ(scan.filesUsed, 0);
  EXPECT_TRUE(scan.refused.empty());
}

}  // namespace
}  // namespace zelvo::history
