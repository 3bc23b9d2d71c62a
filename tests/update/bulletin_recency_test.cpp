// today.xml replaces the stored rates only with a bulletin that is not older than the
// one the stored page came from and not dated after tomorrow in Istanbul: a stale proxy
// or a careless mirror cannot roll the rates back, and nothing changes when one tries.
// A day asked for explicitly (--date) is not held to this.

#include "update/bulletin_recency.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDateTime>
#include <QTest>
#include <QTimeZone>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "rates/cp1254.h"
#include "rates/default_page.h"
#include "rates/file_io.h"
#include "rates/startup_load.h"
#include "tests/support/http_test_server.h"
#include "tests/support/test_folder.h"
#include "tests/update/update_test_data.h"
#include "update/qt/rate_update.h"

namespace zelvo {
namespace {

using test_support::HttpAnswer;
using test_support::HttpTestServer;

std::chrono::system_clock::time_point utc(int year, int month, int day, int hour, int minute) {
  const QDateTime time(QDate(year, month, day), QTime(hour, minute), QTimeZone::utc());
  return std::chrono::system_clock::time_point(std::chrono::milliseconds(time.toMSecsSinceEpoch()));
}

// The real bulletin of 08.10.2020, dated `tarih` instead.
QByteArray bulletinDated(const char* tarih) {
  return test_support::updateTestData("today-2020-10-08.xml")
      .replace("Tarih=\"08.10.2020\"", QByteArray("Tarih=\"") + tarih + "\"");
}

class BulletinRecencyTest : public ::testing::Test {
 protected:
  // The stored page came from the bulletin of 08.10.2020, fetched that day.
  void SetUp() override {
    ASSERT_TRUE(writeFileAtomically(folder_ / kStoredPageFile, withCrLf(defaultPage())));
    serveToday(test_support::updateTestData("today-2020-10-08.xml"));
    const UpdateResult first = run(utc(2020, 10, 8, 13, 0));
    ASSERT_TRUE(first.succeeded()) << cp1254ToUtf8(first.failure->text);
    ASSERT_EQ(storedPageDay(folder_), (Date{2020, 10, 8}));
  }

  void serveToday(const QByteArray& body) {
    server_.serve("/kurlar/today.xml", HttpAnswer{200, body, {}, HttpAnswer::Delivery::Whole});
  }

  UpdateResult run(std::chrono::system_clock::time_point now,
                   std::optional<Date> day = std::nullopt) {
    RateUpdate update(folder_, Clock([now] { return now; }));
    std::optional<UpdateResult> result;
    EXPECT_TRUE(update.start({server_.base(), Feed::Xml, day, kUpdateDeadline},
                             [&](const UpdateResult& r) { result = r; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 20000));
    return result.value_or(UpdateResult{});
  }

  test_support::TestFolder scratch_;
  const std::filesystem::path& folder_ = scratch_.path();
  HttpTestServer server_;
};

TEST_F(BulletinRecencyTest, OlderOrFutureBulletinsChangeNothing) {
  struct Case {
    const char* name;
    QByteArray body;
    std::chrono::system_clock::time_point now;
    const char* whyUtf8;  // after "<host> adresinden gelen bülten "
  };
  const Case cases[] = {
      {"a_bulletin_of_2015", test_support::updateTestData("today-2015-12-04.xml"), utc(2020, 10, 9, 13, 0),
       "04.12.2015 tarihli; saklı kurların bülteninden (08.10.2020) eski."},
      {"a_bulletin_of_1996", bulletinDated("02.01.1996"), utc(2020, 10, 9, 13, 0),
       "02.01.1996 tarihli; saklı kurların bülteninden (08.10.2020) eski."},
      {"the_day_before", bulletinDated("07.10.2020"), utc(2020, 10, 8, 14, 0),
       "07.10.2020 tarihli; saklı kurların bülteninden (08.10.2020) eski."},
      {"the_far_future", bulletinDated("31.12.2099"), utc(2020, 10, 9, 13, 0),
       "31.12.2099 tarihli; bu gün daha gelmedi (İstanbul'da bugün 09.10.2020)."},
      // 20:30 UTC is 23:30 in Istanbul: the 10th is still the day after tomorrow there.
      {"after_tomorrow_in_istanbul", bulletinDated("10.10.2020"), utc(2020, 10, 8, 20, 30),
       "10.10.2020 tarihli; bu gün daha gelmedi (İstanbul'da bugün 08.10.2020)."},
  };
  for (const Case& c : cases) {
    const auto before = test_support::storedUpdateFiles(folder_);
    serveToday(c.body);
    const UpdateResult result = run(c.now);
    ASSERT_FALSE(result.succeeded()) << c.name;
    EXPECT_EQ(cp1254ToUtf8(result.failure->text),
              server_.base() + " adresinden gelen bülten " + c.whyUtf8 + "\nKurlar değiştirilmedi.")
        << c.name;
    EXPECT_EQ(test_support::storedUpdateFiles(folder_), before) << c.name;
  }
}

TEST_F(BulletinRecencyTest, TheSameDayANewerOneOrADayAskedForReplaceTheRates) {
  struct Case {
    const char* name;
    QByteArray body;
    std::chrono::system_clock::time_point now;
    std::optional<Date> day;
    Date stored;
  };
  const Case cases[] = {
      {"the_same_bulletin_again",
       bulletinDated("08.10.2020"),
       utc(2020, 10, 8, 16, 0),
       std::nullopt,
       {2020, 10, 8}},
      // 21:30 UTC is already the 9th in Istanbul, so the 10th is tomorrow there.
      {"tomorrow_in_istanbul",
       bulletinDated("10.10.2020"),
       utc(2020, 10, 8, 21, 30),
       std::nullopt,
       {2020, 10, 10}},
      {"a_day_asked_for",
       test_support::updateTestData("archive-2010-01-04.xml"),
       utc(2020, 10, 9, 13, 0),
       Date{2010, 1, 4},
       {2010, 1, 4}},
  };
  for (const Case& c : cases) {
    if (c.day)
      server_.serve("/kurlar/201001/04012010.xml", HttpAnswer{200, c.body, {}, HttpAnswer::Delivery::Whole});
    else
      serveToday(c.body);
    const UpdateResult result = run(c.now, c.day);
    ASSERT_TRUE(result.succeeded()) << c.name << ": " << cp1254ToUtf8(result.failure->text);
    EXPECT_EQ(storedPageDay(folder_), c.stored) << c.name;
  }
}

// A page stored from a future-dated bulletin (before such bulletins were refused) sets no
// bound: today's bulletin replaces it.
TEST_F(BulletinRecencyTest, AFutureStoredPageDoesNotBlockTheRightBulletin) {
  std::string page = readFileBytes(folder_ / kStoredPageFile).value();
  page.replace(page.find("10/08/2020"), 10, "12/31/2099");
  ASSERT_TRUE(writeFileAtomically(folder_ / kStoredPageFile, page));
  ASSERT_EQ(storedPageDay(folder_), (Date{2099, 12, 31}));
  serveToday(bulletinDated("09.10.2020"));
  const UpdateResult result = run(utc(2020, 10, 9, 13, 0));
  ASSERT_TRUE(result.succeeded()) << cp1254ToUtf8(result.failure->text);
  EXPECT_EQ(storedPageDay(folder_), (Date{2020, 10, 9}));
}

// Today on a clock that stands at `now`.
Date istanbulDay(std::chrono::system_clock::time_point now) { return Clock([now] { return now; }).istanbulToday(); }

// The day is Istanbul's whatever the machine's own zone says.
TEST(IstanbulDay, FollowsIstanbulNotTheMachinesZone) {
  const char* old = std::getenv("TZ");
  const std::string saved = old ? old : "";
  for (const char* zone : {"UTC", "America/Los_Angeles", "Pacific/Kiritimati"}) {
    setenv("TZ", zone, 1);
    tzset();
    EXPECT_EQ(istanbulDay(utc(2020, 10, 8, 20, 59)), (Date{2020, 10, 8})) << zone;
    EXPECT_EQ(istanbulDay(utc(2020, 10, 8, 21, 0)), (Date{2020, 10, 9})) << zone;
    // Before 2016 Turkey kept +02:00 in winter.
    EXPECT_EQ(istanbulDay(utc(2015, 12, 31, 21, 30)), (Date{2015, 12, 31})) << zone;
    EXPECT_EQ(istanbulDay(utc(2015, 12, 31, 22, 0)), (Date{2016, 1, 1})) << zone;
  }
  if (old)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

}  // namespace
}  // namespace zelvo
