// `zelvo update` end to end: the real executable against a real HTTP server on
// 127.0.0.1, then `zelvo calc` and `zelvo rates` on the folder it updated.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QFile>
#include <QProcess>
#include <QTest>

#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cli/update_options.h"
#include "manual/manual_file.h"
#include "rates/default_page.h"
#include "rates/message_sink.h"
#include "rates/file_io.h"
#include "rates/startup_load.h"
#include "tests/support/http_test_server.h"
#include "tests/support/test_folder.h"
#include "tests/support/zelvo_process.h"
#include "tests/update/update_test_data.h"
#include "update/stored_update.h"

namespace zelvo {
namespace {

using test_support::HttpAnswer;
using test_support::HttpTestServer;

using Outcome = test_support::ProcessOutcome;

Outcome zelvo(const std::vector<std::string>& args) {
  return test_support::runZelvoWithEventLoop(args);
}

class UpdateCommandLine : public ::testing::Test {
 protected:
  std::string workdir() const { return scratch_.path().string(); }
  test_support::TestFolder scratch_;
  HttpTestServer server_;
};

TEST_F(UpdateCommandLine, PrintsTheBulletinsRatesWhichCalcThenUses) {
  server_.serve("/kurlar/today.xml", HttpAnswer{200, test_support::updateTestData("today-2020-10-08.xml"), {}, HttpAnswer::Delivery::Whole});
  const Outcome update = zelvo({"update", "--host", server_.base(), "--workdir", workdir()});
  ASSERT_EQ(update.status, 0) << update.err;
  EXPECT_EQ(update.err, "");
  EXPECT_EQ(update.out.rfind("Tarih: 08 EKİM 2020  Saat: 15:30 \n", 0), 0u) << update.out;
  EXPECT_NE(update.out.find("USD  1      ABD DOLARI"), std::string::npos) << update.out;
  EXPECT_NE(update.out.find("7.8931         7.9073         7.8876         7.9192"), std::string::npos) << update.out;
  EXPECT_NE(update.out.find("JPY  100    JAPON YENİ"), std::string::npos) << update.out;

  const Outcome calc = zelvo({"calc", "1USD=", "--kind", "2", "--workdir", workdir()});
  EXPECT_EQ(calc.status, 0) << calc.err;
  EXPECT_EQ(calc.out, "7.8931TRL\n");
  const Outcome rates = zelvo({"rates", "--workdir", workdir()});
  EXPECT_EQ(rates.out, update.out);
  EXPECT_EQ(rates.err, "");  // the currencies the bulletin lacks are no warning
}

// The bulletin of 08.10.2020 carries no ILS (nor BGL, ROL, SYP, JOD). "No rate" must
// survive every file on the way: sonuc.ini, the manual dialog's first copy of it, and
// an archive; from each, 1ILS= names the currency and fails instead of giving 0TRL or
// "Hata:Pozitif sonsuzluk.".
// On a Turkish desktop (LC_ALL=tr_TR.UTF-8, which the module's Qt makes the process
// locale), the bank's ISO-8859-9 bulletin is taken like any other: the C library's
// tolower('I') is 'I' there, and once made every such bulletin "unreadable".
TEST_F(UpdateCommandLine, TakesTheIso88599BulletinOnATurkishDesktop) {
  const QByteArray bulletin = test_support::updateTestData("today-2015-12-04.xml");
  ASSERT_TRUE(bulletin.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-9\"?>"));
  server_.serve("/kurlar/today.xml", HttpAnswer{200, bulletin, {}, HttpAnswer::Delivery::Whole});
  ASSERT_TRUE(writeFileAtomically(scratch_.path() / kStoredPageFile, withCrLf(defaultPage())));
  const std::vector<std::pair<QString, QString>> turkish = {{"LC_ALL", "tr_TR.UTF-8"}, {"LANG", "tr_TR.UTF-8"}};
  const Outcome update = test_support::runZelvoWithEventLoop(
      {"update", "--host", server_.base(), "--workdir", workdir()}, turkish);
  ASSERT_EQ(update.status, 0) << update.err;
  EXPECT_EQ(update.err, "");
  EXPECT_EQ(update.out.rfind("Tarih: 04 ARALIK 2015  Saat: 15:30 \n", 0), 0u) << update.out;
  EXPECT_NE(update.out.find("2.8921"), std::string::npos) << update.out;
  EXPECT_EQ(readFileBytes(scratch_.path() / kBulletinFile), bulletin.toStdString());

  // The stored bulletin gives its further currencies to the commands, in Turkish too.
  const Outcome all = test_support::runZelvoWithEventLoop({"rates", "--all", "--workdir", workdir()}, turkish);
  EXPECT_EQ(all.status, 0) << all.err;
  EXPECT_NE(all.out.find("\nRUB  1      RUS RUBLESİ"), std::string::npos) << all.out;
  EXPECT_EQ(all.out.find("kur.xml"), std::string::npos) << all.out;
}

TEST_F(UpdateCommandLine, ABulletinWithoutIlsLeavesIlsWithoutARateInEveryFile) {
  server_.serve("/kurlar/today.xml", HttpAnswer{200, test_support::updateTestData("today-2020-10-08.xml"), {}, HttpAnswer::Delivery::Whole});
  ASSERT_EQ(zelvo({"update", "--host", server_.base(), "--workdir", workdir()}).status, 0);
  const std::string sonuc = readFileBytes(scratch_.path() / kRateFile).value_or("");
  const std::string ilsLine = sonuc.substr(sonuc.rfind("ILS      "));
  EXPECT_TRUE(ilsLine.starts_with("ILS      - ")) << ilsLine;  // no unit
  EXPECT_TRUE(ilsLine.ends_with("  -\r\n")) << ilsLine;      // no rates
  EXPECT_EQ(ilsLine.find('0'), std::string::npos) << ilsLine;

  const std::string noRate = "zelvo: ILS için geçerli kur yok.\n";
  const Outcome bank = zelvo({"calc", "1ILS=", "--workdir", workdir()});
  EXPECT_EQ(bank.status, 1);
  EXPECT_EQ(bank.err, noRate);

  // The manual dialog's first opening copies sonuc.ini into elsonuc.ini.
  RecordingSink messages;
  ASSERT_TRUE(manual::ensureManualRateFile(scratch_.path(), std::tm{}, messages));
  const Outcome manualCalc = zelvo({"calc", "1ILS=", "--source", "manual", "--workdir", workdir()});
  EXPECT_EQ(manualCalc.status, 1);
  EXPECT_EQ(manualCalc.out, "");
  EXPECT_EQ(manualCalc.err, noRate);

  const Outcome save = zelvo({"archive", "save", "--workdir", workdir()});
  ASSERT_EQ(save.status, 0) << save.err;
  EXPECT_EQ(save.out, "Bilgiler Arşivlendi.\nArşiv\\T08102020-1.ars\n");
  for (const char* kind : {"0", "1", "2"}) {  // "2" (ALIŞ) after the banknote substitution
    const Outcome archived = zelvo({"calc", "1ILS=", "--kind", kind, "--archive", "T08102020-1.ars", "--workdir", workdir()});
    EXPECT_EQ(archived.status, 1) << kind;
    EXPECT_EQ(archived.out, "") << kind;
    EXPECT_TRUE(archived.err.ends_with(noRate)) << kind << ": " << archived.err;
  }
  const Outcome usd = zelvo({"calc", "1USD=", "--kind", "2", "--archive", "T08102020-1.ars", "--workdir", workdir()});
  EXPECT_EQ(usd.status, 0) << usd.err;
  EXPECT_EQ(usd.out, "7.8931TRL\n");
}

TEST_F(UpdateCommandLine, DateFetchesThatDaysBulletin) {
  server_.serve("/kurlar/201001/04012010.xml", HttpAnswer{200, test_support::updateTestData("archive-2010-01-04.xml"), {}, HttpAnswer::Delivery::Whole});
  const Outcome update = zelvo({"update", "--date", "2010-01-04", "--host=" + server_.base(), "--workdir", workdir()});
  ASSERT_EQ(update.status, 0) << update.err;
  EXPECT_EQ(update.out.rfind("Tarih: 04 OCAK 2010", 0), 0u) << update.out;
  EXPECT_EQ(readFileBytes(scratch_.path() / kBulletinFile), test_support::updateTestData("archive-2010-01-04.xml").toStdString());
}

TEST_F(UpdateCommandLine, AFailureIsReportedAndChangesNothing) {
  ASSERT_EQ(zelvo({"rates", "--workdir", workdir()}).status, 0);  // the built-in page, as after a first start
  const auto before = test_support::storedUpdateFiles(scratch_.path());
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string err;  // the start of standard error
  };
  server_.serve("/kurlar/today.xml", HttpAnswer{200, "<html><body>Bak&#305;m</body></html>", {}, HttpAnswer::Delivery::Whole});
  const Case cases[] = {
      {"no_bulletin_that_day", {"--date", "2010-01-03"},
       "Uyarı: " + server_.base() + " sitesinde 03.01.2010 tarihli kur bülteni yok"},
      {"html_page", {}, "Uyarı: " + server_.base() + " adresinden gelen yanıt bir kur bülteni değil"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"update", "--host", server_.base(), "--workdir", workdir()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome run = zelvo(args);
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
    EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << c.name << ": " << run.err;
    EXPECT_EQ(test_support::storedUpdateFiles(scratch_.path()), before) << c.name;
  }
  const Outcome refused = zelvo({"update", "--host", HttpTestServer::refusingBase(), "--workdir", workdir()});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "Uyarı: Internet Bağlantısı Sağlanamadı\nDeğerleri El ile de Güncelleyebilirsiniz.\n");
  EXPECT_EQ(test_support::storedUpdateFiles(scratch_.path()), before);
}

// `zelvo update` under a file-size limit (`ulimit -f`): the write that passes it fails
// with a message instead of the process dying half-way, and kur.raw, kur.xml and
// sonuc.ini stay as they were, with no temporary file left. With the bulletin, kur.xml
// (7961 bytes) is larger than its page (about 2 KB), so a limit between the two would
// once have left a new kur.raw beside the old kur.xml.
TEST_F(UpdateCommandLine, AFileSizeLimitFailsTheWriteAndChangesNothing) {
  ASSERT_EQ(zelvo({"rates", "--workdir", workdir()}).status, 0);
  server_.serve("/kurlar/201001/04012010.xml", HttpAnswer{200, test_support::updateTestData("archive-2010-01-04.xml"), {}, HttpAnswer::Delivery::Whole});
  ASSERT_EQ(zelvo({"update", "--date", "2010-01-04", "--host", server_.base(), "--workdir", workdir()}).status, 0);
  const auto before = test_support::storedUpdateFiles(scratch_.path());
  const std::size_t entries = static_cast<std::size_t>(
      std::distance(std::filesystem::directory_iterator(scratch_.path()), std::filesystem::directory_iterator()));

  server_.serve("/kurlar/today.xml", HttpAnswer{200, test_support::updateTestData("today-2020-10-08.xml"), {}, HttpAnswer::Delivery::Whole});
  server_.serve("/kurlar/today.html", HttpAnswer{200, QByteArray::fromStdString(withCrLf(defaultPage())), {}, HttpAnswer::Delivery::Whole});
  struct Case {
    const char* name;
    const char* feed;
    rlim_t limit;
    const char* err;
  };
  const Case cases[] = {
      {"bulletin_between_its_page_and_itself", "xml", 4000,
       "Hata: kur.xml yazılamadı: dosya boyutu sınırı aşıldı\nKurlar değiştirilmedi.\n"},
      {"classic_page", "page", 1000,
       "Hata: kur.raw yazılamadı: dosya boyutu sınırı aşıldı\nKurlar değiştirilmedi.\n"},
  };
  for (const Case& c : cases) {
    QProcess process;
    process.setChildProcessModifier([limit = c.limit] {
      const rlimit size{limit, limit};
      ::setrlimit(RLIMIT_FSIZE, &size);
    });
    process.start(QStringLiteral(ZELVO_EXECUTABLE),
                  {"update", "--feed", c.feed, "--host", QString::fromStdString(server_.base()), "--workdir",
                   QString::fromStdString(workdir())});
    ASSERT_TRUE(process.waitForStarted(10000)) << c.name;
    ASSERT_TRUE(QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 60000)) << c.name;
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << c.name << ": ended by a signal";
    EXPECT_EQ(process.exitCode(), 1) << c.name;
    EXPECT_EQ(process.readAllStandardError().toStdString(), c.err) << c.name;
    EXPECT_EQ(test_support::storedUpdateFiles(scratch_.path()), before) << c.name;
    EXPECT_EQ(static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(scratch_.path()),
                                                     std::filesystem::directory_iterator())),
              entries)
        << c.name << ": a temporary file was left";
  }
}

TEST(UpdateOptions, ReadsEveryOptionAndRefusesWhatIsMalformed) {
  const UpdateOptions all =
      parseUpdateOptions({"--date", "2010-01-04", "--feed=xml", "--host", "http://h:1", "--workdir", "/w"});
  EXPECT_EQ(all.error, "");
  EXPECT_EQ(all.date, (Date{2010, 1, 4}));
  EXPECT_EQ(all.feed, Feed::Xml);
  EXPECT_EQ(all.host, "http://h:1");
  EXPECT_EQ(all.workdir, "/w");
  EXPECT_EQ(parseUpdateOptions({"--feed", "page"}).feed, Feed::Page);
  struct Case {
    const char* name;
    std::vector<std::string> args;
  };
  const Case bad[] = {
      {"not_a_day", {"--date", "2010-02-30"}},
      {"other_date_form", {"--date", "04.01.2010"}},
      {"date_with_the_page", {"--feed", "page", "--date", "2010-01-04"}},
      {"unknown_feed", {"--feed", "html"}},
      {"missing_value", {"--host"}},
      {"unknown_option", {"--proxy", "x"}},
      {"stray_word", {"today"}},
  };
  for (const Case& c : bad) EXPECT_NE(parseUpdateOptions(c.args).error, "") << c.name;
}

TEST_F(UpdateCommandLine, MalformedOptionsExitWithTwoAndUsage) {
  const Outcome run = zelvo({"update", "--date", "2010-02-30", "--workdir", workdir()});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("Kullanım: zelvo update"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(scratch_.path() / kStoredPageFile));
}

}  // namespace
}  // namespace zelvo
