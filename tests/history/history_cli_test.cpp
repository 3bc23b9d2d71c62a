// `zelvo history` end to end: the real executable fetching from a local server, the
// exact CSV across the new lira, the PNG, and the refusals of bad arguments.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QImage>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "history/bulletin_cache.h"
#include "rates/file_io.h"
#include "tests/history/bulletin_server.h"
#include "tests/support/test_folder.h"
#include "tests/support/zelvo_process.h"

namespace zelvo::history {
namespace {

using Outcome = test_support::ProcessOutcome;

// Adds nothing to the arguments, so each caller passes --workdir itself to keep the run inside its
// test's folder.
Outcome zelvo(const std::vector<std::string>& args) {
  return test_support::runZelvoWithEventLoop(args);
}

// googletest builds a new fixture for each test, so the cache folder and the server's list of
// requests start empty. Runs within one test share both, and that is how a later run can show what
// an earlier one left in the cache.
class HistoryCommandLine : public ::testing::Test {
 protected:
  std::string workdir() const { return scratch.path().string(); }
  test_support::TestFolder scratch;
  // requestedDays() keeps growing over the runs of a test, so the tests compare running totals or
  // remember the size before a run.
  testing::BulletinServer server;
};

TEST_F(HistoryCommandLine, FetchesAndPrintsTheExactSeriesAcrossTheNewLira) {
  const Outcome run = zelvo({"history", "USD", "--kind", "alis", "--from", "2004-12-30", "--to", "2005-01-04",
                             "--fetch", "--host", server.base().toStdString(), "--workdir", workdir()});
  ASSERT_EQ(run.status, 0) << run.err;
  // The range runs from Thursday to Tuesday, and the weekend of 1 and 2 January gives no rows.
  // Values before 2005 are divided by 1,000,000 to join the new lira: 1,378,300 on 31.12.2004
  // becomes 1.3783, so the series has no jump at the new year.
  EXPECT_EQ(run.out,
            "date,value,source\n"
            "2004-12-30,1.3782,bulletin\n"
            "2004-12-31,1.3783,bulletin\n"
            "2005-01-03,1.3786,bulletin\n"
            "2005-01-04,1.3787,bulletin\n");
  EXPECT_NE(run.err.find("Getirilen: 4 bülten, 2 bültensiz gün"), std::string::npos) << run.err;
  // Four bulletins plus Saturday and Sunday: weekend days are asked for as well, not skipped by
  // the calendar.
  EXPECT_EQ(server.requestedDays().size(), 6u);

  // The second run finds everything in the cache and asks nothing.
  const Outcome again = zelvo({"history", "usd", "--kind", "2", "--from", "2004-12-30", "--to", "2005-01-04",
                               "--fetch", "--host", server.base().toStdString(), "--workdir", workdir()});
  EXPECT_EQ(again.status, 0) << again.err;
  // The lower-case code and the kind given as 2 select the same series as USD and alis, so the
  // output must match byte for byte. The request count staying at 6 shows that the two days
  // without a bulletin were remembered too.
  EXPECT_EQ(again.out, run.out);
  EXPECT_EQ(server.requestedDays().size(), 6u);
}

TEST_F(HistoryCommandLine, WritesCsvAndPngFiles) {
  const std::string csv = (scratch.path() / "usd.csv").string();
  const std::string png = (scratch.path() / "usd.png").string();
  const Outcome run = zelvo({"history", "JPY", "--kind", "EFEKTİF SATIŞ", "--from", "2026-02-02", "--to",
                             "2026-02-06", "--fetch", "--host", server.base().toStdString(), "--csv", csv,
                             "--png", png, "--workdir", workdir()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  const std::string bytes = readFileBytes(csv).value_or("");
  // The header takes 18 bytes and the first row 26, so the first 44 bytes hold exactly these two
  // lines; the later rows are not compared.
  EXPECT_EQ(bytes.substr(0, 44), "date,value,source\n2026-02-02,0.121,bulletin\n");
  const QImage image(QString::fromStdString(png));
  // QImage is null, with size 0 x 0, when a file cannot be decoded, so the size check also proves
  // that a readable image was written.
  EXPECT_EQ(image.size(), QSize(1000, 500));
}

// --csv and --png name files of the user's: a link stays a link, a device stays a device
// (made in the test's folder as root; the machine's /dev/full only as an ordinary user,
// who could not replace it), and a link to /dev/stdout is the command's own standard
// output.
TEST_F(HistoryCommandLine, OutputFilesAreWrittenAsWhatTheyAre) {
  const std::filesystem::path folder = scratch.path();
  // The target already has content, so the run has to replace it through the link. The link's
  // target is relative and resolves inside the test's folder.
  ASSERT_TRUE(writeFileAtomically(folder / "target.csv", "old"));
  std::filesystem::create_symlink("target.csv", folder / "link.csv");
  std::string full = "/dev/full";
  std::string null;
  // mknod for a device needs privileges, so the nodes are made for root alone; for other users
  // null stays empty and the last block is skipped. On Linux, device 1,7 fails writes with a full
  // disk and 1,3 discards them.
  if (::geteuid() == 0) {
    full = (folder / "full").string();
    null = (folder / "null").string();
    ASSERT_EQ(::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
    ASSERT_EQ(::mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
  }
  // There is no --fetch and the cache is empty, so the series has no rows and a successful CSV is
  // just its header line. That makes the exact comparisons below possible.
  const std::vector<std::string> range = {"history", "USD", "--from", "2026-01-01", "--to", "2026-01-02",
                                          "--workdir", workdir()};
  auto run = [&](std::vector<std::string> output) {
    // The list is taken by value, so the common arguments can be put in front without changing the
    // caller's.
    output.insert(output.begin(), range.begin(), range.end());
    return zelvo(output);
  };
  const Outcome linked = run({"--csv", (folder / "link.csv").string()});
  EXPECT_EQ(linked.status, 0) << linked.err;
  // Writing a temporary file and renaming it over the given path would turn the link into a
  // regular file and leave the old text in target.csv. The two checks together rule that out.
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.csv"));
  EXPECT_EQ(readFileBytes(folder / "target.csv"), "date,value,source\n");

  // Through a link of the test's own, so that no writer could replace /dev/stdout itself.
  std::filesystem::create_symlink("/dev/stdout", folder / "stdout");
  const Outcome toStdout = run({"--csv", (folder / "stdout").string()});
  EXPECT_TRUE(std::filesystem::is_symlink("/dev/stdout"));
  EXPECT_EQ(toStdout.status, 0) << toStdout.err;
  EXPECT_EQ(toStdout.out, "date,value,source\n");

  // An ordinary user's machine may have no /dev/full, and then the case is left out.
  if (std::filesystem::exists(full)) {
    const Outcome refused = run({"--csv", full});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "Hata: " + full + " yazılamadı: diskte yer yok\n");
    // The failed write must also leave the node in place, since a rename over it would succeed and
    // hide the full disk.
    EXPECT_TRUE(std::filesystem::is_character_file(full));
  }
  if (!null.empty()) {
    const Outcome discarded = run({"--csv", null, "--png", null});
    EXPECT_EQ(discarded.status, 0) << discarded.err;
    EXPECT_TRUE(std::filesystem::is_character_file(null));
  }
}

TEST_F(HistoryCommandLine, ABulletinOfAnotherDayIsNotKeptAndTheDayIsFetchedOnceTheServerIsMended) {
  const std::vector<std::string> args = {"history", "USD", "--kind", "alis", "--from", "2026-01-05", "--to",
                                         "2026-01-05", "--fetch", "--host", server.base().toStdString(),
                                         "--workdir", workdir()};
  // The server now answers any day with the bulletin of 08.10.2020, so the date inside the reply
  // contradicts the day asked for. The run still succeeds, but with a warning and an empty series.
  server.m_everyDayAs = Date{2020, 10, 8};
  const Outcome broken = zelvo(args);
  EXPECT_EQ(broken.status, 0) << broken.err;
  EXPECT_EQ(broken.out, "date,value,source\n");
  EXPECT_NE(broken.err.find("Uyarı: 05.01.2026 için gelen bülten 08.10.2020 tarihli; saklanmadı"), std::string::npos)
      << broken.err;

  server.m_everyDayAs.reset();
  const Outcome mended = zelvo(args);
  EXPECT_EQ(mended.status, 0) << mended.err;
  EXPECT_EQ(mended.out, "date,value,source\n2026-01-05," + testing::usdValue({2026, 1, 5}) + ",bulletin\n");
  // One request for each run: the refused reply left neither a bulletin nor a mark behind,
  // otherwise the second run would have asked nothing.
  EXPECT_EQ(server.requestedDays().size(), 2u);
}

TEST_F(HistoryCommandLine, FetchReplacesACachedDayThatIsNoLongerABulletin) {
  const std::vector<std::string> args = {"history", "USD", "--kind", "alis", "--from", "2026-01-05", "--to",
                                         "2026-01-06", "--fetch", "--host", server.base().toStdString(),
                                         "--workdir", workdir()};
  ASSERT_EQ(zelvo(args).status, 0);
  const std::filesystem::path file = BulletinCache(scratch.path()).bulletinPath({2026, 1, 5});
  // Cuts the stored file off in the middle of an element while its name and date still look right,
  // so its presence alone must not count as a cached day.
  ASSERT_TRUE(writeFileAtomically(file, "<Tarih_Date Tarih=\"05.01.2026\"><Curr"));
  const Outcome run = zelvo(args);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("2026-01-05,"), std::string::npos) << run.out;
  EXPECT_EQ(run.err.find("okunamadı"), std::string::npos) << run.err;
  // Two requests of the first run plus one for the damaged 5 January; the intact 6 January is not
  // asked for again.
  EXPECT_EQ(server.requestedDays().size(), 3u);
}

TEST_F(HistoryCommandLine, AConnectionBrokenOffIsAFailedFetch) {
  using Delivery = testing::CannedAnswer::Delivery;
  for (const Delivery delivery : {Delivery::BrokenOff, Delivery::Reset}) {
    // The body is the day's own valid bulletin, so only the way it is delivered is at fault. Both
    // rounds share the cache folder, and the second still has to fetch because the first stored
    // nothing.
    server.m_answers["20260105"] = {200, testing::generatedBulletin({2026, 1, 5}), delivery};
    const Outcome run = zelvo({"history", "USD", "--from", "2026-01-05", "--to", "2026-01-05", "--fetch", "--host",
                               server.base().toStdString(), "--workdir", workdir()});
    EXPECT_EQ(run.status, 1) << run.err;
    // The message must name the broken connection. Judging the partial body instead would report a
    // reply that is no bulletin, which the next check excludes.
    EXPECT_NE(run.err.find("bağlantı yanıt tamamlanmadan kesildi"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("bülten olmayan yanıt"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(BulletinCache(scratch.path()).bulletinPath({2026, 1, 5})));
  }
}

// The process's clock (ZELVO_TEST_NOW) and zone for the runs of one test.
class Clock {
 public:
  // The value is copied into a string before setenv, because the pointer from getenv may not
  // survive the change. An unset TZ is kept apart from an empty one.
  explicit Clock(const char* zone) : zone_(std::getenv("TZ") ? std::optional<std::string>(std::getenv("TZ")) : std::nullopt) {
    setenv("TZ", zone, 1);
  }
  // Runs also when an ASSERT leaves the test early, so later tests don't inherit a shifted clock
  // or zone. TZ gets its former value back, while ZELVO_TEST_NOW is simply removed.
  ~Clock() {
    unsetenv("ZELVO_TEST_NOW");
    if (zone_) setenv("TZ", zone_->c_str(), 1);
    else unsetenv("TZ");
  }
  // Istanbul is UTC+3.
  void setIstanbul(int year, int month, int day, int hour, int minute) {
    // The 64-bit type keeps the multiplication from overflowing an int for days after January
    // 2038. For 22.09.2026 14:00 the day number is 20718, and 20718 * 86400 + 11 * 3600 gives
    // 1790074800. Hours before 3 give a negative offset, which correctly lands on the previous UTC
    // day.
    const std::int64_t days = dayNumber({year, month, day});
    setenv("ZELVO_TEST_NOW", std::to_string(days * 86400 + (hour - 3) * 3600 + minute * 60).c_str(), 1);
  }

 private:
  // Empty when TZ was not set before.
  std::optional<std::string> zone_;
};

// Far east of Istanbul the machine's date is a day ahead for hours: at 14:00 in Istanbul
// on Tuesday 22.09.2026 it is already Wednesday 01:00 at UTC+14. The bank's 404 for its
// unpublished Tuesday must not become a mark: after 15:30 the day is fetched.
TEST_F(HistoryCommandLine, TodayIsIstanbulsDayWhateverTheMachinesZone) {
  Clock clock("Pacific/Kiritimati");
  const std::vector<std::string> args = {"history", "USD", "--kind", "alis", "--from", "2026-09-21", "--to",
                                         "2026-09-22", "--fetch", "--host", server.base().toStdString(),
                                         "--workdir", workdir()};
  server.m_answers["20260922"] = {404, "<html>henüz yok</html>"};
  clock.setIstanbul(2026, 9, 22, 14, 0);
  const Outcome early = zelvo(args);
  ASSERT_EQ(early.status, 0) << early.err;
  EXPECT_EQ(early.out, "date,value,source\n2026-09-21," + testing::usdValue({2026, 9, 21}) + ",bulletin\n");
  // Had the early 404 been stored as a mark, the run at 15:45 could take the day as settled and
  // miss the bulletin.
  EXPECT_FALSE(std::filesystem::exists(BulletinCache(scratch.path()).noBulletinPath({2026, 9, 22})));

  server.m_answers.erase("20260922");
  clock.setIstanbul(2026, 9, 22, 15, 45);
  const Outcome published = zelvo(args);
  ASSERT_EQ(published.status, 0) << published.err;
  EXPECT_NE(published.out.find("2026-09-22," + testing::usdValue({2026, 9, 22})), std::string::npos)
      << published.out;
  // Sorted because the test does not depend on the order of the requests. Monday appears once, as
  // its bulletin was cached by the first run, and Tuesday twice.
  std::vector<std::string> asked = server.requestedDays();
  std::sort(asked.begin(), asked.end());
  EXPECT_EQ(asked, (std::vector<std::string>{"20260921", "20260922", "20260922"}));
}

// One 404 of a weekday counts for that day only: a run on a later day asks again and
// keeps the bulletin the bank has by then; a second 404 on a later day is final, and
// --refetch forgets even that. A weekend's 404 is final at once.
TEST_F(HistoryCommandLine, AWeekdaysFirst404IsAskedAgainOnALaterDay) {
  Clock clock("Europe/Istanbul");
  auto history = [&](const char* fetch, const char* to) {
    return zelvo({"history", "USD", "--kind", "alis", "--from", "2026-09-17", "--to", to, fetch, "--host",
                  server.base().toStdString(), "--workdir", workdir()});
  };
  // The two iterators come from separate calls, so requestedDays() must hand out the same
  // container each time.
  const auto askedSince = [&](std::size_t before) {
    return std::vector<std::string>(server.requestedDays().begin() + static_cast<long>(before),
                                    server.requestedDays().end());
  };
  // 17 and 18 September 2026 are a Thursday and a Friday; the range ends on Sunday the 20th, and
  // the first run takes place on Monday the 21st.
  server.m_answers["20260917"] = {404, "<html>yok</html>"};
  server.m_answers["20260918"] = {404, "<html>yok</html>"};
  clock.setIstanbul(2026, 9, 21, 10, 0);
  const Outcome first = history("--fetch", "2026-09-20");
  ASSERT_EQ(first.status, 0) << first.err;
  // Of the four days without a bulletin, Thursday and Friday are open to another try, while
  // Saturday and Sunday are settled by their first 404.
  EXPECT_NE(first.err.find("Getirilen: 0 bülten, 4 bültensiz gün (2 gün kesin değil; sonra yeniden sorulacak)"),
            std::string::npos)
      << first.err;
  std::size_t asked = server.requestedDays().size();
  EXPECT_EQ(history("--fetch", "2026-09-20").status, 0);  // the same day: nothing asked
  EXPECT_EQ(askedSince(asked), std::vector<std::string>{});

  server.m_answers.erase("20260917");  // the bank has Thursday's bulletin by now, not Friday's
  clock.setIstanbul(2026, 9, 22, 10, 0);
  const Outcome later = history("--fetch", "2026-09-20");
  ASSERT_EQ(later.status, 0) << later.err;
  EXPECT_EQ(later.out, "date,value,source\n2026-09-17," + testing::usdValue({2026, 9, 17}) + ",bulletin\n");
  std::vector<std::string> again = askedSince(asked);
  std::sort(again.begin(), again.end());
  EXPECT_EQ(again, (std::vector<std::string>{"20260917", "20260918"}));
  // The mark records the day of the first 404 and, once a later day confirms it, the day it became
  // final. Here the runs of 21 and 22 September wrote the two lines.
  EXPECT_EQ(readFileBytes(BulletinCache(scratch.path()).noBulletinPath({2026, 9, 18})),
            "ilk 2026-09-21\nkesin 2026-09-22\n");

  asked = server.requestedDays().size();
  clock.setIstanbul(2026, 9, 28, 10, 0);
  EXPECT_EQ(history("--fetch", "2026-09-20").status, 0);  // Friday's mark is final now
  EXPECT_EQ(askedSince(asked), std::vector<std::string>{});
  server.m_answers.erase("20260918");
  const Outcome refetched = history("--refetch", "2026-09-20");
  ASSERT_EQ(refetched.status, 0) << refetched.err;
  // The three marks are those of Friday, Saturday and Sunday. Thursday has a bulletin by now, so
  // it has no mark to delete and is not among the days asked for again below.
  EXPECT_NE(refetched.err.find("3 günün \"bülten yok\" işareti silindi"), std::string::npos) << refetched.err;
  EXPECT_NE(refetched.out.find("2026-09-18," + testing::usdValue({2026, 9, 18})), std::string::npos)
      << refetched.out;
  again = askedSince(asked);
  std::sort(again.begin(), again.end());
  EXPECT_EQ(again, (std::vector<std::string>{"20260918", "20260919", "20260920"}));
}

// A fetch killed with kill -9 can leave the atomic file layer's temporary files in the
// year folders; the next fetch removes those of processes that are gone.
TEST_F(HistoryCommandLine, AFetchRemovesTheTemporariesOfAKilledFetch) {
  QProcess killed;
  killed.start(QStringLiteral("/bin/sleep"), {QStringLiteral("30")});
  ASSERT_TRUE(killed.waitForStarted());
  // Read before the process ends, since QProcess reports 0 as the id once nothing is running.
  const std::string pid = std::to_string(killed.processId());
  ::kill(static_cast<pid_t>(killed.processId()), SIGKILL);
  // Waiting also reaps the child. Until then it would remain a zombie whose id still exists, and
  // the fetch could take the files' owner for a living process.
  ASSERT_TRUE(killed.waitForFinished());
  const std::filesystem::path year = BulletinCache(scratch.path()).folder() / "2026";
  std::filesystem::create_directories(year);
  // The writer's process id is the part after the target's name, and it is what tells leftovers
  // from files in use. One name belongs to a bulletin and one to the digest, so both kinds are
  // covered.
  const std::vector<std::filesystem::path> leftovers = {year / (".20260105.xml." + pid + ".0.8812.tmp"),
                                                        year / (".özet.txt." + pid + ".1.9034.tmp")};
  for (const std::filesystem::path& path : leftovers) ASSERT_TRUE(writeFileAtomically(path, "<Tarih_Date"));
  // Carries the id of this test process, which is certain to be alive during the run.
  const std::filesystem::path running = year / (".20260106.xml." + std::to_string(getpid()) + ".0.1.tmp");
  ASSERT_TRUE(writeFileAtomically(running, "<Tarih_Date"));
  const Outcome run = zelvo({"history", "USD", "--from", "2026-01-05", "--to", "2026-01-06", "--fetch", "--host",
                             server.base().toStdString(), "--workdir", workdir()});
  ASSERT_EQ(run.status, 0) << run.err;
  for (const std::filesystem::path& path : leftovers) EXPECT_FALSE(std::filesystem::exists(path)) << path;
  EXPECT_TRUE(std::filesystem::exists(running)) << "a process still running may be writing it";
}

TEST_F(HistoryCommandLine, BadArgumentsAndAStoppedFetchAreReported) {
  struct Row {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* message;
  };
  // Status 2 stands for arguments the command refuses as given, and 1 for a host it cannot use.
  // The messages are searched for as parts of the error output, so most rows name just the telling
  // words.
  const Row rows[] = {
      {"unknown code", {"history", "XYZ", "--from", "2026-01-01", "--to", "2026-01-02"}, 2, "Bilinmeyen döviz kodu"},
      {"no dates", {"history", "USD"}, 2, "--from ve --to gerekli"},
      {"bad date", {"history", "USD", "--from", "2026-02-30", "--to", "2026-03-01"}, 2, "Geçersiz tarih"},
      {"reversed", {"history", "USD", "--from", "2026-03-01", "--to", "2026-02-01"}, 2, "sonra olamaz"},
      {"bad kind", {"history", "USD", "--kind", "9", "--from", "2026-01-01", "--to", "2026-01-02"}, 2, "kur türü"},
      {"bad host", {"history", "USD", "--from", "2026-01-01", "--to", "2026-01-02", "--fetch", "--host", "file:///etc"},
       1, "tcmbHost"},
      {"port above 65535",
       {"history", "USD", "--from", "2026-01-01", "--to", "2026-01-02", "--fetch", "--host", "127.0.0.1:65536"}, 1,
       "Hata: tcmbHost ayarı bir sunucu adı ya da http(s) adresi değil: 127.0.0.1:65536\n"},
  };
  for (const Row& row : rows) {
    std::vector<std::string> args = row.args;
    // Added here rather than in the table, so that no row can forget it.
    args.insert(args.end(), {"--workdir", workdir()});
    const Outcome run = zelvo(args);
    EXPECT_EQ(run.status, row.status) << row.name << ": " << run.err;
    EXPECT_NE(run.err.find(row.message), std::string::npos) << row.name << ": " << run.err;
  }
  // Unlike a 404, a 500 says nothing about whether the day has a bulletin, so the fetch stops with
  // an error.
  server.m_answers["20260105"] = {500, "oops"};
  const Outcome stopped = zelvo({"history", "USD", "--from", "2026-01-05", "--to", "2026-01-05", "--fetch",
                                 "--host", server.base().toStdString(), "--workdir", workdir()});
  EXPECT_EQ(stopped.status, 1);
  EXPECT_NE(stopped.err.find("500"), std::string::npos) << stopped.err;
  EXPECT_EQ(stopped.out, "date,value,source\n");  // the series is still written
}

// Any currency the cached bulletins carry has a history: RUB beside the 18 today, the
// German mark in an old-lira bulletin of 1996. A digest of the earlier form (the 18
// only) is made again with the further currencies.
TEST_F(HistoryCommandLine, FurtherCurrenciesOfTheCachedBulletinsHaveAHistory) {
  // The bulletins are stored directly, so this test needs no server and its runs pass no --fetch.
  BulletinCache cache(scratch.path());
  ASSERT_TRUE(cache.storeBulletin({2026, 1, 5}, testing::generatedBulletinWith({2026, 1, 5}, "RUB", "1", "0.57614", "0.58653").toStdString()));
  ASSERT_TRUE(cache.storeBulletin({2026, 1, 6}, testing::generatedBulletin({2026, 1, 6}).toStdString()));  // no RUB
  // Quoted for 100 units with a dash as selling value: the buying value 57.620 must come out as
  // 0.5762 for one unit, and the dash must not become a number.
  ASSERT_TRUE(cache.storeBulletin({2026, 1, 7}, testing::generatedBulletinWith({2026, 1, 7}, "RUB", "100", "57.620", "-").toStdString()));
  ASSERT_TRUE(cache.storeBulletin({1996, 1, 2}, testing::oldStyleBulletin({1996, 1, 2}, "59650", "41320").toStdString()));
  ASSERT_TRUE(cache.storeBulletin({1996, 1, 3}, testing::oldStyleBulletin({1996, 1, 3}, "59700", "41325.5").toStdString()));
  // A digest of the earlier form whose one line would still pass its check.
  const std::filesystem::path digest = cache.folder() / "2026" / "özet.txt";
  {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // first run. It is written after the bulletins are stored, so the run finds exactly this
    // digest.
    std::ofstream(digest, std::ios::binary) << "zelvo-ozet 2\n";
  }

  const std::vector<std::string> common = {"--workdir", workdir()};
  const auto history = [&](std::vector<std::string> args) {
    args.insert(args.end(), common.begin(), common.end());
    return zelvo(args);
  };
  const Outcome rub = history({"history", "rub", "--kind", "alis", "--from", "2026-01-05", "--to", "2026-01-09"});
  ASSERT_EQ(rub.status, 0) << rub.err;
  // 6 January has a bulletin without RUB, and 8 and 9 January have none cached; both cases leave
  // out the row instead of writing an empty or zero value.
  EXPECT_EQ(rub.out,
            "date,value,source\n"
            "2026-01-05,0.57614,bulletin\n"
            "2026-01-07,0.5762,bulletin\n");
  std::string digestText;
  {
    std::ifstream in(digest, std::ios::binary);
    digestText.assign(std::istreambuf_iterator<char>(in), {});
  }
  EXPECT_EQ(digestText.substr(0, 13), "zelvo-ozet 3\n");
  // The digest keeps the bulletin's unit and digits as text, 57.620 for 100 units included, so the
  // division happens on reading. An absent value is stored as a dash and a refused one as a
  // question mark.
  EXPECT_NE(digestText.find(" RUB 1 0.57614 0.58653 - - "), std::string::npos) << digestText;
  EXPECT_NE(digestText.find(" RUB 100 57.620 ? - - "), std::string::npos) << digestText;

  // From the digest made above; the refused selling value and the absent banknote
  // values are gaps, and the code is still known.
  const Outcome selling = history({"history", "RUB", "--kind", "3", "--from", "2026-01-05", "--to", "2026-01-09"});
  EXPECT_EQ(selling.status, 0) << selling.err;
  EXPECT_EQ(selling.out, "date,value,source\n2026-01-05,0.58653,bulletin\n");
  const Outcome banknote = history({"history", "RUB", "--kind", "0", "--from", "2026-01-05", "--to", "2026-01-09"});
  // A known currency without values of the chosen kind is a success with no rows, unlike an
  // unknown code, which ends with status 2.
  EXPECT_EQ(banknote.status, 0) << banknote.err;
  EXPECT_EQ(banknote.out, "date,value,source\n");

  const Outcome mark = history({"history", "DEM", "--kind", "1", "--from", "1996-01-01", "--to", "1996-01-31"});
  ASSERT_EQ(mark.status, 0) << mark.err;
  // Old lira is divided by 1,000,000 without rounding: 41320 gives 0.04132 and 41325.5 gives
  // 0.0413255, so the extra decimal survives.
  EXPECT_EQ(mark.out,
            "date,value,source\n"
            "1996-01-02,0.04132,bulletin\n"
            "1996-01-03,0.0413255,bulletin\n");

  struct Unknown {
    const char* name;
    std::vector<std::string> args;
  };
  // Whether a code is known depends on the bulletins of the range: DEM worked above for 1996 but
  // is refused for January 2026, though the same cache holds it.
  const Unknown unknown[] = {
      {"in no bulletin", {"history", "RUX", "--from", "2026-01-05", "--to", "2026-01-09"}},
      {"outside the range that carries it", {"history", "DEM", "--from", "2026-01-05", "--to", "2026-01-09"}},
      {"not a code", {"history", "RU1", "--from", "2026-01-05", "--to", "2026-01-09"}},
  };
  for (const Unknown& row : unknown) {
    const Outcome run = history(row.args);
    EXPECT_EQ(run.status, 2) << row.name;
    EXPECT_NE(run.err.find("Bilinmeyen döviz kodu: " + row.args[1]), std::string::npos) << row.name << ": " << run.err;
    EXPECT_EQ(run.out, "") << row.name;
  }
}

// A folder's name reaches the message once converted: "Geçmiş", never "GeÃ§miÅŸ".
TEST_F(HistoryCommandLine, ACacheThatCannotBeWrittenIsNamedInUtf8) {
  {
    // The empty file takes the cache folder's name, so creating the year folder below it fails
    // even for root, where removing write permission would not stop the run.
    std::ofstream blocker(scratch.path() / "Geçmiş");  // a file where the folder should be
  }
  const Outcome run = zelvo({"history", "USD", "--from", "2026-01-05", "--to", "2026-01-05", "--fetch", "--host",
                             server.base().toStdString(), "--workdir", workdir()});
  EXPECT_EQ(run.status, 1);
  // The path's bytes go into the expected text unchanged, so a name converted twice would make the
  // search fail.
  const std::string expected =
      "Hata: kur geçmişi getirilemedi: 05.01.2026: önbelleğe yazılamadı: klasör yaratılamadı: " +
      (scratch.path() / "Geçmiş" / "2026").string() + "\n";
  EXPECT_NE(run.err.find(expected), std::string::npos) << run.err;
}

}  // namespace
}  // namespace zelvo::history
