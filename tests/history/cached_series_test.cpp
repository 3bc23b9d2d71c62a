#include "history/cached_series.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/test_folder.h"

namespace zelvo::history {
namespace {

namespace fs = std::filesystem;

// Test bulletins in a one-line form, "YYYYMMDD USDunit USDforexBuying" (or "bad"), so
// that these tests look at the cache and its digest; the XML reading is tested with
// real bulletins beside the fetcher.
std::optional<DigestedBulletin> readTestBulletin(const std::string& bytes) {
  char date[9] = {};
  char unit[16] = {};
  char value[32] = {};
  if (std::sscanf(bytes.c_str(), "%8s %15s %31s", date, unit, value) != 3) return std::nullopt;
  const std::string d(date);
  DigestedBulletin bulletin;
  bulletin.bulletinDate = {std::stoi(d.substr(0, 4)), std::stoi(d.substr(4, 2)), std::stoi(d.substr(6, 2))};
  bulletin.currencies[0] = {unit, value, "", "", ""};
  bulletin.currencies[6] = {"100", "27.5", "27.6", "27.4", "27.7"};
  return bulletin;
}

struct Counting {
  int calls = 0;
  BulletinDigester digester() {
    return [this](const std::string& bytes) {
      ++calls;
      return readTestBulletin(bytes);
    };
  }
};

std::vector<std::string> values(const std::vector<SeriesPoint>& points) {
  std::vector<std::string> result;
  for (const SeriesPoint& p : points) result.push_back(isoText(p.date) + "=" + p.value);
  return result;
}

class CachedSeries : public ::testing::Test {
 protected:
  test_support::TestFolder folder;
  BulletinCache cache{folder.path()};

  std::vector<SeriesPoint> build(Currency c, RateType kind, Date from, Date to, CacheScan* scan,
                                 Counting& counting) {
    SeriesBuilder series(from, to);
    *scan = offerCachedValues(cache, c, kind, series, counting.digester());
    return series.build();
  }
};

TEST_F(CachedSeries, OldLiraAndNewLiraBulletinsMakeOneContinuousSeries) {
  ASSERT_TRUE(cache.storeBulletin({2004, 12, 31}, "20041231 1 1345812"));
  ASSERT_TRUE(cache.storeBulletin({2005, 1, 3}, "20050103 1 1.3456"));
  ASSERT_TRUE(cache.markNoBulletin({2005, 1, 1}, {2026, 1, 1}));
  Counting counting;
  CacheScan scan;
  EXPECT_EQ(values(build(0, RateType::Alis, {2004, 12, 1}, {2005, 1, 31}, &scan, counting)),
            (std::vector<std::string>{"2004-12-31=1.345812", "2005-01-03=1.3456"}));
  EXPECT_EQ(scan.bulletinsRead, 2);
  EXPECT_EQ(values(build(6, RateType::EfektifSatis, {2004, 12, 1}, {2005, 1, 31}, &scan, counting)),
            (std::vector<std::string>{"2004-12-31=0.000000277", "2005-01-03=0.277"}));
  // ALIŞ of a banknote-only currency: nothing, whatever the bulletin holds.
  EXPECT_TRUE(build(12, RateType::Alis, {2004, 12, 1}, {2005, 1, 31}, &scan, counting).empty());
}

TEST_F(CachedSeries, TheDigestSparesReadingBulletinsAgainUntilAFileChanges) {
  for (int day = 5; day <= 9; ++day)
    ASSERT_TRUE(cache.storeBulletin({2026, 1, day}, "2026010" + std::to_string(day) + " 1 3" + std::to_string(day)));
  Counting counting;
  CacheScan scan;
  const std::vector<SeriesPoint> first = build(0, RateType::Alis, {2026, 1, 1}, {2026, 1, 31}, &scan, counting);
  EXPECT_EQ(counting.calls, 5);
  EXPECT_EQ(scan.bulletinsParsed, 5);
  ASSERT_TRUE(fs::exists(cache.folder() / "2026" / "özet.txt"));

  EXPECT_EQ(build(0, RateType::Alis, {2026, 1, 1}, {2026, 1, 31}, &scan, counting), first);
  EXPECT_EQ(counting.calls, 5);
  EXPECT_EQ(scan.bulletinsParsed, 0);
  EXPECT_EQ(scan.bulletinsRead, 5);

  ASSERT_TRUE(cache.storeBulletin({2026, 1, 7}, "20260107 1 99.5"));  // fetched again, other bytes
  EXPECT_EQ(values(build(0, RateType::Alis, {2026, 1, 7}, {2026, 1, 7}, &scan, counting)),
            std::vector<std::string>{"2026-01-07=99.5"});
  EXPECT_EQ(counting.calls, 6);
}

TEST_F(CachedSeries, ADamagedDigestIsMadeAgainFromTheBulletins) {
  ASSERT_TRUE(cache.storeBulletin({2026, 1, 5}, "20260105 1 35"));
  ASSERT_TRUE(cache.storeBulletin({2026, 1, 6}, "20260106 1 36"));
  Counting counting;
  CacheScan scan;
  const std::vector<SeriesPoint> good = build(0, RateType::Alis, {2026, 1, 1}, {2026, 1, 31}, &scan, counting);
  const fs::path digest = cache.folder() / "2026" / "özet.txt";
  std::ifstream in(digest, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  in.close();
  for (const std::string& damaged :
       {bytes.substr(0, bytes.size() / 2), std::string("\x01\xff garbage\n\n"), std::string()}) {
    std::ofstream(digest, std::ios::binary | std::ios::trunc) << damaged;
    EXPECT_EQ(build(0, RateType::Alis, {2026, 1, 1}, {2026, 1, 31}, &scan, counting), good);
  }
}

TEST_F(CachedSeries, FilesThatAreNoLongerBulletinsAreNamedAndSkipped) {
  ASSERT_TRUE(cache.storeBulletin({2026, 1, 5}, "bad"));
  ASSERT_TRUE(cache.storeBulletin({2026, 1, 6}, "20260106 1 36"));
  Counting counting;
  CacheScan scan;
  EXPECT_EQ(values(build(0, RateType::Alis, {2026, 1, 1}, {2026, 1, 31}, &scan, counting)),
            std::vector<std::string>{"2026-01-06=36"});
  EXPECT_EQ(scan.refused, (std::vector<Date>{Date{2026, 1, 5}}));
}

TEST_F(CachedSeries, APointIsDatedByTheBulletinNotTheFileName) {
  ASSERT_TRUE(cache.storeBulletin({2026, 1, 9}, "20260109 1 39"));
  ASSERT_TRUE(cache.storeBulletin({2026, 1, 10}, "20260109 1 39"));  // Saturday answered with Friday
  Counting counting;
  CacheScan scan;
  EXPECT_EQ(values(build(0, RateType::Alis, {2026, 1, 1}, {2026, 1, 31}, &scan, counting)),
            std::vector<std::string>{"2026-01-09=39"});
}

}  // namespace
}  // namespace zelvo::history
