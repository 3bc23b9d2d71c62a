/*
 * Checks how stored bulletins become a series of values, and when the digest kept beside them may
 * stand in for reading them again. A test puts short text bulletins into a cache in a temporary
 * folder, lets offerCachedValues feed a SeriesBuilder, and compares the resulting points. Two
 * counters show the path taken: Counting counts calls of the digester, and CacheScan reports what
 * one pass read, parsed and refused. Several tests then alter a bulletin or the digest file on
 * disk and repeat the same request, expecting the bulletins' own values.
 */
#include "history/cached_series.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>

#include "tests/support/test_folder.h"

namespace zelvo::history {
namespace {

namespace fs = std::filesystem;

// Test bulletins in a one-line form, "YYYYMMDD USDunit USDforexBuying" (or "bad"), so
// that these tests look at the cache and its digest; the XML reading is tested with
// real bulletins beside the fetcher.
std::optional<DigestedBulletin> readTestBulletin(const std::string& bytes) {
  std::istringstream words(bytes);
  std::string date, unit, value;
  // A text with fewer than three words, such as "bad", is no bulletin; nullopt is how the digester
  // refuses it.
  if (!(words >> date >> unit >> value) || date.size() != 8) return std::nullopt;
  DigestedBulletin bulletin;
  bulletin.bulletinDate = {std::stoi(date.substr(0, 4)), std::stoi(date.substr(4, 2)), std::stoi(date.substr(6, 2))};
  // The list starts with the unit and ForexBuying; the three kinds left empty must come out as
  // gaps.
  bulletin.currencies[0] = {unit, value, "", "", ""};
  // The same in every test bulletin, so a second currency is there whatever the first one holds.
  // The last value serves EfektifSatis: 27.7 for 100 units is 0.277 for one.
  bulletin.currencies[6] = {"100", "27.5", "27.6", "27.4", "27.7"};
  // Then further currencies as "CODE unit forexBuying".
  for (std::string code; words >> code >> unit >> value;) bulletin.further.push_back({code, {unit, value, "", "", ""}});
  return bulletin;
}

// Counts the digester's calls, which come from several threads at once.
struct Counting {
  std::atomic<int> calls = 0;
  // The returned function points back to this object, so the Counting must outlive its use.
  BulletinDigester digester() {
    return [this](const std::string& bytes) {
      // Counted before reading, so a bulletin that is then refused counts too.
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
  // GoogleTest makes a new fixture object for each test, so the cache starts empty. The folder is
  // declared first because the cache is constructed from its path; it is also destroyed last.
  test_support::TestFolder folder;
  BulletinCache cache{folder.path()};

  std::vector<SeriesPoint> build(Currency c, RateType kind, Date from, Date to, CacheScan* scan,
                                 Counting& counting) {
    // The builder sets the range and collects what the cache offers. The scan is overwritten, not
    // added to, so its counts belong to the latest call alone.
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
  // The old-lira value is divided by 1,000,000: 1345812 becomes 1.345812, in line with 1.3456
  // three days later. Both ends of the range lie in different year folders, and the day marked as
  // having no bulletin adds neither a point nor to bulletinsRead.
  EXPECT_EQ(values(build(0, RateType::Alis, {2004, 12, 1}, {2005, 1, 31}, &scan, counting)),
            (std::vector<std::string>{"2004-12-31=1.345812", "2005-01-03=1.3456"}));
  EXPECT_EQ(scan.bulletinsRead, 2);
  // Two divisions meet here: 27.7 for 100 units is 0.277, and in old lira a further 1,000,000
  // makes it 0.000000277. The small result must keep its digits and not turn into an exponent or
  // zero.
  EXPECT_EQ(values(build(6, RateType::EfektifSatis, {2004, 12, 1}, {2005, 1, 31}, &scan, counting)),
            (std::vector<std::string>{"2004-12-31=0.000000277", "2005-01-03=0.277"}));
  // ALIŞ of a banknote-only currency: nothing, whatever the bulletin holds.
  EXPECT_TRUE(build(12, RateType::Alis, {2004, 12, 1}, {2005, 1, 31}, &scan, counting).empty());
}

TEST_F(CachedSeries, TheDigestSparesReadingBulletinsAgainUntilAFileChanges) {
  // Monday to Friday with the values 35 to 39. The text "2026010" leaves room for one digit, so
  // the loop must stay below day 10.
  for (int day = 5; day <= 9; ++day)
    ASSERT_TRUE(cache.storeBulletin({2026, 1, day}, "2026010" + std::to_string(day) + " 1 3" + std::to_string(day)));
  Counting counting;
  CacheScan scan;
  const std::vector<SeriesPoint> first = build(0, RateType::Alis, {2026, 1, 1}, {2026, 1, 31}, &scan, counting);
  EXPECT_EQ(counting.calls, 5);
  EXPECT_EQ(scan.bulletinsParsed, 5);
  ASSERT_TRUE(fs::exists(cache.folder() / "2026" / "özet.txt"));

  // Whole points are compared here, not only their texts. bulletinsRead still says 5 while
  // bulletinsParsed is 0: a bulletin answered from the digest counts as read.
  EXPECT_EQ(build(0, RateType::Alis, {2026, 1, 1}, {2026, 1, 31}, &scan, counting), first);
  EXPECT_EQ(counting.calls, 5);
  EXPECT_EQ(scan.bulletinsParsed, 0);
  EXPECT_EQ(scan.bulletinsRead, 5);

  ASSERT_TRUE(cache.storeBulletin({2026, 1, 7}, "20260107 1 99.5"));  // fetched again, other bytes
  EXPECT_EQ(values(build(0, RateType::Alis, {2026, 1, 7}, {2026, 1, 7}, &scan, counting)),
            std::vector<std::string>{"2026-01-07=99.5"});
  // Only the replaced bulletin went through the digester, 5 calls and then 1; one changed file
  // doesn't cost the others their digest lines.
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
  // Cut off in the middle, not a digest at all, and empty: in all three cases the series must
  // equal the one made before the damage.
  for (const std::string& damaged :
       {bytes.substr(0, bytes.size() / 2), std::string("\x01\xff garbage\n\n"), std::string()}) {
    // The temporary stream closes at the end of this statement, so the damaged bytes are in the
    // file before the next build opens it.
    std::ofstream(digest, std::ios::binary | std::ios::trunc) << damaged;
    EXPECT_EQ(build(0, RateType::Alis, {2026, 1, 1}, {2026, 1, 31}, &scan, counting), good);
  }
}

std::string fileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void replaceFile(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

TEST_F(CachedSeries, ABulletinReplacedWithItsSizeAndTimeKeptIsReadAgain) {
  ASSERT_TRUE(cache.storeBulletin({2026, 1, 5}, "20260105 1 35.1"));
  Counting counting;
  CacheScan scan;
  EXPECT_EQ(values(build(0, RateType::Alis, {2026, 1, 5}, {2026, 1, 5}, &scan, counting)),
            std::vector<std::string>{"2026-01-05=35.1"});
  // What `cp -p`, `rsync -t` or `touch -r` leave: other bytes, same size, same time.
  const fs::path file = cache.bulletinPath({2026, 1, 5});
  const fs::file_time_type time = fs::last_write_time(file);
  // Both texts have 15 characters, so the size doesn't change. Writing sets a new modification
  // time, which is why the old one is put back only afterwards. Size and time now say nothing of
  // the change, and only the content can show it.
  replaceFile(file, "20260105 1 36.2");
  fs::last_write_time(file, time);
  EXPECT_EQ(values(build(0, RateType::Alis, {2026, 1, 5}, {2026, 1, 5}, &scan, counting)),
            std::vector<std::string>{"2026-01-05=36.2"});
  EXPECT_EQ(scan.bulletinsParsed, 1);
}

TEST_F(CachedSeries, AnEditedDigestLineIsNotShown) {
  ASSERT_TRUE(cache.storeBulletin({2026, 1, 5}, "20260105 1 35.1"));
  Counting counting;
  CacheScan scan;
  build(0, RateType::Alis, {2026, 1, 5}, {2026, 1, 5}, &scan, counting);
  const fs::path digest = cache.folder() / "2026" / "özet.txt";
  std::string bytes = fileText(digest);
  // The spaces on both sides keep the search from matching part of a longer word. The assertion
  // must stop the test if nothing is found, since the position is used for replacing below.
  const std::size_t at = bytes.find(" 35.1 ");
  ASSERT_NE(at, std::string::npos) << bytes;
  for (const char* forged : {" 99.9 ", " 0.01 ", " 35.2 "}) {
    // Each forged text has six characters like the one it replaces, so `at` stays right from round
    // to round. The whole file is written again each time, which also undoes the digest that the
    // build before had repaired.
    replaceFile(digest, bytes.replace(at, 6, forged));
    EXPECT_EQ(values(build(0, RateType::Alis, {2026, 1, 5}, {2026, 1, 5}, &scan, counting)),
              std::vector<std::string>{"2026-01-05=35.1"})
        << forged;
    // One parse shows that the altered line was dropped and the value taken from the bulletin.
    EXPECT_EQ(scan.bulletinsParsed, 1) << forged;
  }
}

TEST_F(CachedSeries, ADigestOfTheEarlierFormIsReadAsStaleAndMadeAgain) {
  ASSERT_TRUE(cache.storeBulletin({2026, 1, 5}, "20260105 1 35.1"));
  // Zelvo's earlier digest: the file's size and modification time, then the words.
  const fs::path file = cache.bulletinPath({2026, 1, 5});
  const auto nanoseconds =
      std::chrono::duration_cast<std::chrono::nanoseconds>(fs::last_write_time(file).time_since_epoch());
  // The size and time are the file's real ones, so only the form of the digest can give it away.
  // Its value is 99.9 where the bulletin has 35.1: if the old line were believed, the wrong number
  // would show.
  std::string line = "20260105 " + std::to_string(fs::file_size(file)) + " " +
                     std::to_string(nanoseconds.count()) + " 20260105 1 99.9 - - -";
  // Starts at 1 because the five words of currency 0 are already in the line.
  for (int currency = 1; currency < kCurrencyCount; ++currency) line += " - - - - -";
  const fs::path digest = cache.folder() / "2026" / "özet.txt";
  replaceFile(digest, line + "\n");
  Counting counting;
  CacheScan scan;
  EXPECT_EQ(values(build(0, RateType::Alis, {2026, 1, 5}, {2026, 1, 5}, &scan, counting)),
            std::vector<std::string>{"2026-01-05=35.1"});
  EXPECT_EQ(counting.calls, 1);
  EXPECT_EQ(fileText(digest).substr(0, 13), "zelvo-ozet 3\n");
  build(0, RateType::Alis, {2026, 1, 5}, {2026, 1, 5}, &scan, counting);
  EXPECT_EQ(counting.calls, 1) << "the digest made again is used";
}

TEST_F(CachedSeries, FurtherCurrenciesAreDigestedAndFoundByCode) {
  ASSERT_TRUE(cache.storeBulletin({2026, 1, 5}, "20260105 1 35 RUB 1 0.57614 DEM 1 1.2.3"));
  ASSERT_TRUE(cache.storeBulletin({2026, 1, 6}, "20260106 1 36 RUB 100 57.62"));
  ASSERT_TRUE(cache.storeBulletin({2026, 1, 7}, "20260107 1 37"));
  Counting counting;
  // Like build above, but asks by currency code and not by index. All calls share one Counting, so
  // the total at the end covers every row.
  const auto byCode = [&](std::string_view code, RateType kind, CacheScan* scan) {
    SeriesBuilder series({2026, 1, 1}, {2026, 1, 31});
    *scan = offerCachedValues(cache, code, kind, series, counting.digester());
    return values(series.build());
  };
  struct Row {
    const char* code;
    RateType kind;
    std::vector<std::string> points;
    int carrying;
  };
  // `carrying` counts the bulletins that list the code, even where no point comes of it: DEM is in
  // one bulletin with the malformed value 1.2.3, so it has 1 and no points. RUB changes its unit
  // from 1 to 100, and 57.62 becomes 0.5762. USD, one of the fixed currencies, is found by its
  // code as well.
  const Row rows[] = {
      {"RUB", RateType::Alis, {"2026-01-05=0.57614", "2026-01-06=0.5762"}, 2},
      {"RUB", RateType::Satis, {}, 2},     // the bulletins leave it empty: gaps
      {"DEM", RateType::Alis, {}, 1},      // refused as the update refuses it
      {"CNY", RateType::Alis, {}, 0},      // in no bulletin
      {"USD", RateType::Alis, {"2026-01-05=35", "2026-01-06=36", "2026-01-07=37"}, 3},
  };
  CacheScan scan;
  for (const Row& row : rows) {
    EXPECT_EQ(byCode(row.code, row.kind, &scan), row.points) << row.code;
    EXPECT_EQ(scan.carryingCode, row.carrying) << row.code;
  }
  EXPECT_EQ(counting.calls, 3) << "one reading per bulletin, then the digest";
  // RUB stands in two bulletins but is named once, and DEM comes first although it follows RUB in
  // the bulletin. USD is not a further currency and is left out.
  EXPECT_EQ(furtherCodesInDigests(cache), (std::vector<std::string>{"DEM", "RUB"}));

  // A digest of the earlier form, which has no further currencies, is made again.
  const fs::path digest = cache.folder() / "2026" / "özet.txt";
  std::string bytes = fileText(digest);
  ASSERT_EQ(bytes.substr(0, 13), "zelvo-ozet 3\n");
  // Only the first line changes; the rest stays as the current form wrote it. The form number
  // alone must make the digest stale.
  replaceFile(digest, "zelvo-ozet 2\n" + bytes.substr(13));
  EXPECT_TRUE(furtherCodesInDigests(cache).empty());
  EXPECT_EQ(byCode("RUB", RateType::Alis, &scan), rows[0].points);
  // All three bulletins are digested again, 3 + 3 calls. The file then equals the saved bytes, so
  // the same bulletins give the same digest.
  EXPECT_EQ(counting.calls, 6);
  EXPECT_EQ(fileText(digest), bytes);
}

TEST_F(CachedSeries, ValuesAndUnitsTheUpdateRefusesAreGaps) {
  struct Row {
    const char* name;
    std::string unit;
    std::string value;
  };
  // In most rows one word is at fault and the other is ordinary. In the row with unit 1000000000
  // both can pass alone: 0.00000000001 divided by it has its first digit at the 20th decimal
  // place, beyond the 17 allowed.
  const Row rows[] = {
      {"400 digits", "1", "1" + std::string(399, '0')},
      {"15 characters", "1", "123456789012.45"},
      {"0.000...1 past the field", "1", "0." + std::string(30, '0') + "1"},
      {"unit 10^50", "1" + std::string(50, '0'), "1.5"},
      {"unit 10^15 (16 digits)", "1000000000000000", "1.5"},
      {"unit not whole", "1.5", "1.5"},
      {"unit zero", "0", "1.5"},
      {"below 17 fraction digits once per unit", "1000000000", "0.00000000001"},
      {"value not of the bank's form", "1", "1.2.3"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A folder for each row, so no bulletin or digest of the row before can take part.
    test_support::TestFolder rowFolder;
    BulletinCache rowCache(rowFolder.path());
    ASSERT_TRUE(rowCache.storeBulletin({2026, 1, 5}, "20260105 " + row.unit + " " + row.value));
    SeriesBuilder series({2026, 1, 1}, {2026, 1, 31});
    Counting counting;
    offerCachedValues(rowCache, 0, RateType::Alis, series, counting.digester());
    // The text after << is evaluated only if the expectation fails, so front() is never called on
    // an empty series.
    EXPECT_TRUE(series.build().empty()) << series.build().front().value;
    // The other currency of the bulletin keeps its point.
    SeriesBuilder jpy({2026, 1, 1}, {2026, 1, 31});
    offerCachedValues(rowCache, 6, RateType::Alis, jpy, counting.digester());
    EXPECT_EQ(jpy.build().size(), 1u);
  }
}

TEST_F(CachedSeries, FilesThatAreNoLongerBulletinsAreNamedAndSkipped) {
  ASSERT_TRUE(cache.storeBulletin({2026, 1, 5}, "bad"));
  ASSERT_TRUE(cache.storeBulletin({2026, 1, 6}, "20260106 1 36"));
  Counting counting;
  CacheScan scan;
  EXPECT_EQ(values(build(0, RateType::Alis, {2026, 1, 1}, {2026, 1, 31}, &scan, counting)),
            std::vector<std::string>{"2026-01-06=36"});
  // The unreadable text holds no date, so the refused day is the one it was stored under. The
  // bulletin after it still gives its point.
  EXPECT_EQ(scan.refused, (std::vector<Date>{Date{2026, 1, 5}}));
}

TEST_F(CachedSeries, APointIsDatedByTheBulletinNotTheFileName) {
  ASSERT_TRUE(cache.storeBulletin({2026, 1, 9}, "20260109 1 39"));
  ASSERT_TRUE(cache.storeBulletin({2026, 1, 10}, "20260109 1 39"));  // Saturday answered with Friday
  Counting counting;
  CacheScan scan;
  // Two files carry the same date inside, so they make one point, and Saturday 10 January gets
  // none.
  EXPECT_EQ(values(build(0, RateType::Alis, {2026, 1, 1}, {2026, 1, 31}, &scan, counting)),
            std::vector<std::string>{"2026-01-09=39"});
}

}  // namespace
}  // namespace zelvo::history
