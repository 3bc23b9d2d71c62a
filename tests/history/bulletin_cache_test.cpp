#include "history/bulletin_cache.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "rates/cp1254.h"
#include "rates/file_io.h"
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
  touch(cache.noBulletinPath({2026, 9, 26}));  // a Saturday's mark: final
  EXPECT_EQ(cache.missingDays({2026, 9, 26}, {2026, 9, 30}, today),
            (std::vector<Date>{{2026, 9, 27}, {2026, 9, 28}}));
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

// One 404 of a weekday is no proof: the mark stays provisional until a 404 on a later
// day; a weekend is final at once. Each row: the day, the mark's text before (nothing:
// no mark), the day of the new 404, the text after, and whether it is final.
TEST(BulletinCache, AWeekdayMarkBecomesFinalOnlyAtASecond404OnALaterDay) {
  struct Case {
    Date day;
    std::optional<std::string> before;
    Date answeredOn;
    std::string after;
    DayState state;
  };
  const Date friday{2026, 9, 18}, saturday{2026, 9, 19};
  const std::vector<Case> cases = {
      {friday, std::nullopt, {2026, 9, 21}, "ilk 2026-09-21\n", DayState::NoBulletinForNow},
      {saturday, std::nullopt, {2026, 9, 21}, "ilk 2026-09-21\nkesin 2026-09-21\n", DayState::NoBulletin},
      {friday, "ilk 2026-09-21\n", {2026, 9, 21}, "ilk 2026-09-21\n", DayState::NoBulletinForNow},
      {friday, "ilk 2026-09-21\n", {2026, 9, 22}, "ilk 2026-09-21\nkesin 2026-09-22\n", DayState::NoBulletin},
      // A mark as Zelvo wrote them before (empty), or one it cannot read: an earlier 404.
      {friday, "", {2026, 9, 22}, "kesin 2026-09-22\n", DayState::NoBulletin},
      {friday, "bozuk\n", {2026, 9, 22}, "kesin 2026-09-22\n", DayState::NoBulletin},
      {friday, "ilk 2026-09-21\nkesin 2026-09-22\n", {2026, 9, 25}, "ilk 2026-09-21\nkesin 2026-09-22\n",
       DayState::NoBulletin},
  };
  for (const Case& c : cases) {
    test_support::TestFolder folder;
    BulletinCache cache(folder.path());
    if (c.before) touch(cache.noBulletinPath(c.day), *c.before);
    ASSERT_TRUE(cache.markNoBulletin(c.day, c.answeredOn)) << compactText(c.day);
    EXPECT_EQ(readFileBytes(cache.noBulletinPath(c.day)), c.after) << c.before.value_or("<yok>");
    EXPECT_EQ(cache.states(c.day, c.day).front(), c.state) << c.before.value_or("<yok>");
  }
}

TEST(BulletinCache, AProvisionalMarkIsMissingAgainOnlyFromTheNextDay) {
  test_support::TestFolder folder;
  BulletinCache cache(folder.path());
  const Date friday{2026, 9, 18}, monday{2026, 9, 21}, tuesday{2026, 9, 22};
  ASSERT_TRUE(cache.markNoBulletin(friday, monday));
  ASSERT_TRUE(cache.markNoBulletin({2026, 9, 19}, monday));  // Saturday
  EXPECT_EQ(cache.missingDays(friday, {2026, 9, 20}, monday), (std::vector<Date>{{2026, 9, 20}}));
  EXPECT_EQ(cache.missingDays(friday, {2026, 9, 20}, tuesday), (std::vector<Date>{friday, {2026, 9, 20}}));
  // Old empty marks: a weekday's is asked again at once, a Sunday's never.
  touch(cache.noBulletinPath({2026, 9, 17}));
  touch(cache.noBulletinPath({2026, 9, 20}));
  EXPECT_EQ(cache.missingDays({2026, 9, 17}, {2026, 9, 20}, monday), (std::vector<Date>{{2026, 9, 17}}));
}

TEST(BulletinCache, ForgettingMarksRemovesEveryMarkOfTheRangeAndNothingElse) {
  test_support::TestFolder folder;
  BulletinCache cache(folder.path());
  const Date today{2027, 1, 11};
  ASSERT_TRUE(cache.markNoBulletin({2026, 12, 31}, today));
  ASSERT_TRUE(cache.markNoBulletin({2027, 1, 1}, today));
  ASSERT_TRUE(cache.markNoBulletin({2027, 1, 2}, today));  // Saturday: final
  ASSERT_TRUE(cache.storeBulletin({2027, 1, 4}, "x"));
  ASSERT_TRUE(cache.markNoBulletin({2027, 1, 9}, today));  // outside the range
  std::string reason;
  EXPECT_EQ(cache.forgetMarks({2026, 12, 30}, {2027, 1, 8}, &reason), 3) << reason;
  EXPECT_EQ(cache.states({2026, 12, 31}, {2027, 1, 9}),
            (std::vector<DayState>{DayState::Unknown, DayState::Unknown, DayState::Unknown, DayState::Unknown,
                                   DayState::Bulletin, DayState::Unknown, DayState::Unknown, DayState::Unknown,
                                   DayState::Unknown, DayState::NoBulletin}));
  EXPECT_EQ(cache.forgetMarks({2026, 12, 30}, {2027, 1, 8}), 0);
}

// A writer killed between creating its temporary file and renaming it leaves
// ".TARGET.PID.N.T.tmp" (rates/file_io.h); only those of processes that are gone go.
TEST(BulletinCache, LeftoverTemporariesOfKilledWritersAreRemoved) {
  test_support::TestFolder folder;
  BulletinCache cache(folder.path());
  const pid_t gone = fork();
  ASSERT_GE(gone, 0);
  if (gone == 0) _exit(0);
  ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
  const std::string dead = std::to_string(gone), alive = std::to_string(getpid());
  const fs::path y2025 = cache.folder() / "2025", y2026 = cache.folder() / "2026";
  const std::vector<fs::path> leftovers = {y2025 / (".20251231.xml." + dead + ".0.417.tmp"),
                                           y2026 / (".özet.txt." + dead + ".3.92.tmp"),
                                           y2026 / (".20260105.yok." + dead + ".12.7.tmp")};
  const std::vector<fs::path> kept = {y2026 / (".20260106.xml." + alive + ".0.5.tmp"),  // a write going on
                                      y2026 / "20260107.xml", y2026 / (".x." + dead + ".tmp"),
                                      y2026 / ("20260108.xml." + dead + ".1.2.tmp"),
                                      cache.folder() / "2024" / (".20241231.xml." + dead + ".0.1.tmp")};
  for (const fs::path& path : leftovers) touch(path, "<Tarih_Date");
  for (const fs::path& path : kept) touch(path, "x");
  fs::create_directories(y2026 / (".20260109.xml." + dead + ".0.1.tmp"));  // a folder is never removed
  cache.removeLeftoverTemporaries({2025, 12, 1}, {2026, 1, 31});
  for (const fs::path& path : leftovers) EXPECT_FALSE(fs::exists(path)) << path;
  for (const fs::path& path : kept) EXPECT_TRUE(fs::exists(path)) << path;
  EXPECT_TRUE(fs::is_directory(y2026 / (".20260109.xml." + dead + ".0.1.tmp")));
}

}  // namespace
}  // namespace zelvo::history
