#include "history/bulletin_cache.h"

#include <gtest/gtest.h>

#include <fstream>

#include "rates/cp1254.h"
#include "tests/support/test_folder.h"

namespace zelvo::history {
namespace {

namespace fs = std::filesystem;

void touch(const fs::path& path, const std::string& bytes = "") {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(BulletinCache, FilesLiveInOneFolderPerYearNamedByDay) {
  test_support::TestFolder folder;
  BulletinCache cache(folder.path());
  EXPECT_EQ(cache.bulletinPath({2026, 9, 28}), folder.path() / "Geçmiş" / "2026" / "20260928.xml");
  EXPECT_EQ(cache.noBulletinPath({2004, 1, 3}), folder.path() / "Geçmiş" / "2004" / "20040103.yok");
  std::string reason;
  ASSERT_TRUE(cache.storeBulletin({2026, 9, 28}, "<Tarih_Date/>", &reason)) << reason;
  std::ifstream in(folder.path() / "Geçmiş" / "2026" / "20260928.xml", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "<Tarih_Date/>");
}

TEST(BulletinCache, MissingDaysAreTheUnknownPastAndToday) {
  test_support::TestFolder folder;
  BulletinCache cache(folder.path());
  const Date today{2026, 1, 7};
  ASSERT_TRUE(cache.storeBulletin({2025, 12, 31}, "x"));
  ASSERT_TRUE(cache.markNoBulletin({2026, 1, 1}, today));
  ASSERT_TRUE(cache.storeBulletin({2026, 1, 5}, "x"));
  const std::vector<Date> missing = cache.missingDays({2025, 12, 30}, {2026, 1, 20}, today);
  const std::vector<Date> expected = {{2025, 12, 30}, {2026, 1, 2}, {2026, 1, 3},
                                      {2026, 1, 4},   {2026, 1, 6}, {2026, 1, 7}};
  EXPECT_EQ(missing, expected);
  EXPECT_TRUE(cache.missingDays({2026, 1, 8}, {2026, 1, 20}, today).empty());
  EXPECT_TRUE(cache.missingDays({2026, 1, 5}, {2026, 1, 4}, today).empty());
}

TEST(BulletinCache, NoBulletinIsNeverRememberedForTodayOrLater) {
  test_support::TestFolder folder;
  BulletinCache cache(folder.path());
  const Date today{2026, 9, 28};
  std::string reason;
  EXPECT_FALSE(cache.markNoBulletin(today, today, &reason));
  EXPECT_FALSE(reason.empty());
  EXPECT_FALSE(cache.markNoBulletin({2026, 9, 29}, today));
  EXPECT_FALSE(fs::exists(cache.noBulletinPath(today)));
  EXPECT_TRUE(cache.markNoBulletin({2026, 9, 27}, today));
  EXPECT_EQ(cache.states({2026, 9, 27}, {2026, 9, 28}),
            (std::vector<DayState>{DayState::NoBulletin, DayState::Unknown}));
}

TEST(BulletinCache, APlantedMarkForTodayIsNotHonoured) {
  test_support::TestFolder folder;
  BulletinCache cache(folder.path());
  const Date today{2026, 9, 28};
  touch(cache.noBulletinPath(today));  // Zelvo never writes this one
  touch(cache.noBulletinPath({2026, 9, 25}));
  EXPECT_EQ(cache.missingDays({2026, 9, 25}, {2026, 9, 30}, today),
            (std::vector<Date>{{2026, 9, 26}, {2026, 9, 27}, {2026, 9, 28}}));
}

TEST(BulletinCache, ABulletinOutranksAndReplacesAMark) {
  test_support::TestFolder folder;
  BulletinCache cache(folder.path());
  const Date day{2026, 9, 25};
  ASSERT_TRUE(cache.markNoBulletin(day, {2026, 9, 28}));
  touch(cache.bulletinPath(day), "x");  // both present, as after a crash between the steps
  EXPECT_EQ(cache.states(day, day), std::vector<DayState>{DayState::Bulletin});
  EXPECT_FALSE(cache.markNoBulletin(day, {2026, 9, 28}));
  ASSERT_TRUE(cache.storeBulletin(day, "y"));
  EXPECT_FALSE(fs::exists(cache.noBulletinPath(day)));
}

TEST(BulletinCache, StrayNamesLinksAndFoldersDoNotCount) {
  test_support::TestFolder folder;
  BulletinCache cache(folder.path());
  const fs::path year = cache.folder() / "2026";
  touch(year / "20260102.xml.tmp");
  touch(year / "2026010.xml");
  touch(year / "20260231.xml");           // no such day
  touch(cache.folder() / "2025" / "20260105.xml");  // in another year's folder
  fs::create_directories(year / "20260106.xml");
  touch(folder.path() / "elsewhere.xml");
  fs::create_symlink(folder.path() / "elsewhere.xml", year / "20260107.xml");
  touch(year / "20260108.xml");
  const std::vector<DayState> states = cache.states({2026, 1, 1}, {2026, 1, 8});
  for (std::size_t i = 0; i + 1 < states.size(); ++i)
    EXPECT_EQ(states[i], DayState::Unknown) << "day " << i + 1;
  EXPECT_EQ(states.back(), DayState::Bulletin);
}

TEST(BulletinCache, AnUnwritableCacheIsReportedAndLeavesNothing) {
  test_support::TestFolder folder;
  touch(folder.path() / "Geçmiş", "a file where the folder should be");
  BulletinCache cache(folder.path());
  std::string reason;
  EXPECT_FALSE(cache.storeBulletin({2026, 9, 28}, "x", &reason));
  // Code page 1254 like every reason, the folder's name included ("Geçmiş" once).
  EXPECT_EQ(cp1254ToUtf8(reason), "klasör yaratılamadı: " + (folder.path() / "Geçmiş" / "2026").string());
  EXPECT_EQ(cache.missingDays({2026, 9, 28}, {2026, 9, 28}, {2026, 9, 28}).size(), 1u);
}

}  // namespace
}  // namespace zelvo::history
