// `zelvo rates --date` and `zelvo calc --date` end to end: the real executable with a
// local bank server that answers the real bulletin of 04.12.2015 (a Friday) and
// generated days, 404 on weekends. The stored page, kur.xml and sonuc.ini never change.

#include <gtest/gtest.h>

#include <QFile>

#include <cstdlib>
#include <filesystem>
#include <map>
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

QByteArray testData(const char* name) {
  QFile file(QStringLiteral(ZELVO_UPDATE_TEST_DATA "/") + QString::fromLatin1(name));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return file.readAll();
}

class DatedRatesCommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("ZELVO_TEST_NOW", "1790000000", 1);  // 21.09.2026 (Monday)
    server.m_answers["20151204"] = {200, testData("today-2015-12-04.xml")};
  }
  void TearDown() override { unsetenv("ZELVO_TEST_NOW"); }

  Outcome zelvo(std::vector<std::string> args) {
    args.insert(args.end(), {"--workdir", scratch.path().string()});
    return test_support::runZelvoWithEventLoop(args);
  }
  std::string host() const { return server.base().toStdString(); }

  // kur.raw, kur.xml and sonuc.ini of an update from the 08.10.2020 bulletin.
  std::map<std::string, std::string> storedFiles() const {
    std::map<std::string, std::string> files;
    for (const char* name : {"kur.raw", "kur.xml", "sonuc.ini"})
      files[name] = readFileBytes(scratch.path() / name).value_or("<yok>");
    return files;
  }

  test_support::TestFolder scratch;
  testing::BulletinServer server;
};

TEST_F(DatedRatesCommandLine, SundayTakesFridaysBulletinFromTheBankThenFromTheCacheOffline) {
  server.m_answers["20201008"] = {200, testData("today-2020-10-08.xml")};
  const Outcome update = zelvo({"update", "--date", "2020-10-08", "--host", host()});
  ASSERT_EQ(update.status, 0) << update.err;
  const std::map<std::string, std::string> before = storedFiles();
  ASSERT_NE(before.at("kur.xml"), "<yok>");
  const std::size_t asked = server.requestedDays().size();

  const Outcome fetched = zelvo({"calc", "1USD=", "--kind", "alis", "--date", "2015-12-06", "--host", host()});
  ASSERT_EQ(fetched.status, 0) << fetched.err;
  EXPECT_EQ(fetched.out, "2.8921TRL\n");
  EXPECT_EQ(fetched.err, "06.12.2015 için bülten yok; 04.12.2015 bülteni kullanıldı.\n");
  EXPECT_EQ(std::vector<std::string>(server.requestedDays().begin() + static_cast<long>(asked),
                                     server.requestedDays().end()),
            (std::vector<std::string>{"20151206", "20151205", "20151204"}));
  const BulletinCache cache(scratch.path());
  EXPECT_EQ(readFileBytes(cache.bulletinPath({2015, 12, 4})), testData("today-2015-12-04.xml").toStdString());
  EXPECT_TRUE(std::filesystem::exists(cache.noBulletinPath({2015, 12, 5})));

  const Outcome offline = zelvo({"rates", "--date", "2015-12-06", "--offline"});
  ASSERT_EQ(offline.status, 0) << offline.err;
  EXPECT_EQ(offline.out.rfind("Tarih: 04 ARALIK 2015  Saat: 15:30 \nBülten 2015/231\n\n", 0), 0u) << offline.out;
  EXPECT_NE(offline.out.find("USD  1      ABD DOLARI                       2.8921         2.8973"), std::string::npos)
      << offline.out;
  EXPECT_EQ(offline.err, fetched.err);
  EXPECT_EQ(server.requestedDays().size(), asked + 3);  // nothing asked offline

  // The day's own bulletin: no note. Without --date, the stored rates as before.
  const Outcome friday = zelvo({"calc", "1EUR=", "--kind", "satis", "--date", "2015-12-04", "--offline"});
  EXPECT_EQ(friday.status, 0) << friday.err;
  EXPECT_EQ(friday.out, "3.152TRL\n");
  EXPECT_EQ(friday.err, "");
  const Outcome stored = zelvo({"rates"});
  EXPECT_EQ(stored.out.rfind("Tarih: 08 EKİM 2020", 0), 0u) << stored.out;
  EXPECT_EQ(storedFiles(), before);
}

TEST_F(DatedRatesCommandLine, OldLiraBulletinsStayInOldLira) {
  // 01.01.2005 is a Saturday: the walk ends on Friday 31.12.2004, an old-lira bulletin.
  const Outcome run = zelvo({"calc", "1USD+1000000=", "--kind", "alis", "--date", "2005-01-02", "--host", host()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "2,378,300TRL\n");
  EXPECT_EQ(run.err, "02.01.2005 için bülten yok; 31.12.2004 bülteni kullanıldı.\n");
  EXPECT_FALSE(std::filesystem::exists(scratch.path() / "kur.raw"));
  EXPECT_FALSE(std::filesystem::exists(scratch.path() / "sonuc.ini"));
}

TEST_F(DatedRatesCommandLine, DaysWithoutAnyBulletinAndDaysThatCannotBeAskedForAreErrors) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  for (int day = 1; day <= 11; ++day)  // 11 days of 404 from 11.05.2026 back
    server.m_answers["202605" + std::string(day < 10 ? "0" : "") + std::to_string(day)] = {404, {}};
  const std::vector<Case> cases = {
      {{"--date", "2026-05-11", "--host", host()}, 1, "Hata: 11.05.2026 ve önceki 10 günde bülten yok.\n"},
      {{"--date", "2026-04-01", "--offline"}, 1,
       "Hata: 01.04.2026 için önbellekte bülten yok; --offline ile ağa çıkılmadı.\n"},
      {{"--date", "2026-09-22", "--host", host()}, 1, "Hata: 22.09.2026 ileri bir tarih; en son 21.09.2026 seçilebilir.\n"},
      {{"--date", "1995-12-29", "--host", host()}, 1,
       "Hata: 29.12.1995 için bülten yok: T.C.M.B'nin ilk bülteni 02.01.1996 tarihli.\n"},
      {{"--date", "1996-01-01", "--host", host()}, 1,
       "Hata: 01.01.1996 için bülten yok: T.C.M.B'nin ilk bülteni 02.01.1996 tarihli.\n"},
      {{"--date", "2026-02-30"}, 2, "Geçersiz tarih: 2026-02-30 (YYYY-AA-GG bekleniyor)\n"},
      {{"--date", "26-02-03"}, 2, "Geçersiz tarih: 26-02-03 (YYYY-AA-GG bekleniyor)\n"},
      {{"--date"}, 2, "--date bir değer bekliyor\n"},
      {{"--offline"}, 2, "--offline ve --host yalnızca --date ile kullanılır\n"},
      {{"--date", "2026-05-11", "--source", "manual"}, 2,
       "--date ile --source manual ya da --archive birlikte kullanılamaz\n"},
      {{"--date", "2026-05-11", "--host", "ftp://example.org"}, 1, ""},
  };
  for (const Case& c : cases) {
    for (const char* command : {"rates", "calc"}) {
      std::vector<std::string> args{command};
      if (std::string(command) == "calc") args.push_back("1USD=");
      args.insert(args.end(), c.args.begin(), c.args.end());
      const Outcome run = zelvo(args);
      EXPECT_EQ(run.status, c.status) << command << ' ' << c.args[1] << '\n' << run.err;
      EXPECT_EQ(run.out, "") << command << ' ' << c.args[1];
      if (!c.err.empty()) EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << command << '\n' << run.err;
      else EXPECT_EQ(run.err.rfind("Hata: ", 0), 0u) << run.err;
    }
  }
  // Only the first case asked the bank: the days from 11.05 back to 01.05, each once.
  EXPECT_EQ(server.requestedDays().size(), 11u);
}

// After 15:30 the module fetches and stores today's bulletin; the command then reads it
// from the cache. A 404 for today (a holiday) walks back, and today is never marked.
TEST_F(DatedRatesCommandLine, TodaysBulletinFetchedAfterItsPublicationIsUsed) {
  // 1790000000: Monday 21.09.2026, 17:13 in Istanbul.
  const Outcome rates = zelvo({"rates", "--date", "2026-09-21", "--host", host()});
  ASSERT_EQ(rates.status, 0) << rates.err;
  EXPECT_EQ(rates.out.rfind("Tarih: 21 EYLÜL 2026", 0), 0u) << rates.out;
  EXPECT_EQ(rates.err, "");
  EXPECT_EQ(server.requestedDays(), std::vector<std::string>{"20260921"});
  const Outcome calc = zelvo({"calc", "1USD=", "--kind", "alis", "--date", "2026-09-21", "--host", host()});
  EXPECT_EQ(calc.status, 0) << calc.err;
  EXPECT_EQ(calc.err, "");
  EXPECT_EQ(server.requestedDays().size(), 1u);

  test_support::TestFolder other;
  server.m_answers["20260921"] = {404, "<html>tatil</html>"};
  const Outcome holiday = test_support::runZelvoWithEventLoop(
      {"rates", "--date", "2026-09-21", "--host", host(), "--workdir", other.path().string()});
  ASSERT_EQ(holiday.status, 0) << holiday.err;
  EXPECT_EQ(holiday.err, "21.09.2026 için bülten yok; 18.09.2026 bülteni kullanıldı.\n");
  EXPECT_FALSE(std::filesystem::exists(BulletinCache(other.path()).noBulletinPath({2026, 9, 21})));
}

// A weekday's 404 is no proof: the day counts as without a bulletin for that day's runs
// (a note says so), and a run on a later day asks again and uses what the bank has then.
TEST_F(DatedRatesCommandLine, AWeekdayAnswered404OnceIsFetchedByALaterRun) {
  server.m_answers["20260918"] = {404, "<html>yok</html>"};
  const std::string walked =
      "18.09.2026 için bülten yok; 17.09.2026 bülteni kullanıldı.\n"
      "Not: 18.09.2026 için bülten yok sayıldı (T.C.M.B bir kez 404 verdi); sonraki bir gün yeniden sorulacak.\n";
  const Outcome first = zelvo({"rates", "--date", "2026-09-18", "--host", host()});
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.err, walked);
  const Outcome sameDay = zelvo({"calc", "1USD=", "--date", "2026-09-18", "--host", host()});
  EXPECT_EQ(sameDay.err, walked);
  EXPECT_EQ(server.requestedDays(), (std::vector<std::string>{"20260918", "20260917"}));

  server.m_answers.erase("20260918");
  setenv("ZELVO_TEST_NOW", "1790086400", 1);  // a day later
  const Outcome offline = zelvo({"rates", "--date", "2026-09-18", "--offline"});
  EXPECT_EQ(offline.err, walked);
  const Outcome later = zelvo({"rates", "--date", "2026-09-18", "--host", host()});
  ASSERT_EQ(later.status, 0) << later.err;
  EXPECT_EQ(later.out.rfind("Tarih: 18 EYLÜL 2026", 0), 0u) << later.out;
  EXPECT_EQ(later.err, "");
  EXPECT_EQ(server.requestedDays(), (std::vector<std::string>{"20260918", "20260917", "20260918"}));
}

// `zelvo update --date` accepts the days `--date` of rates and calc accepts, and refuses
// the others with the same message before asking the network.
TEST_F(DatedRatesCommandLine, UpdateAcceptsTheSameDaysAsRatesAndCalc) {
  for (const char* day : {"1900-01-01", "1996-01-01", "2026-09-22"}) {
    const Outcome update = zelvo({"update", "--date", day, "--host", host()});
    const Outcome rates = zelvo({"rates", "--date", day, "--host", host()});
    EXPECT_EQ(update.status, 1) << day << ": " << update.err;
    EXPECT_EQ(rates.status, 1) << day << ": " << rates.err;
    EXPECT_EQ(update.err.rfind("Hata: ", 0), 0u) << update.err;
    EXPECT_EQ(update.err, rates.err) << day;
    EXPECT_EQ(update.out, "");
  }
  EXPECT_TRUE(server.requestedDays().empty());
  EXPECT_FALSE(std::filesystem::exists(scratch.path() / "kur.raw"));
  const Outcome friday = zelvo({"update", "--date", "2026-09-18", "--host", host()});
  EXPECT_EQ(friday.status, 0) << friday.err;
  EXPECT_EQ(server.requestedDays(), std::vector<std::string>{"20260918"});
}

}  // namespace
}  // namespace zelvo::history
