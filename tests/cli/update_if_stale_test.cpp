// `zelvo update --if-stale` end to end: the real executable, in another time zone than
// the bank's, with a clock the test sets (ZELVO_TEST_NOW), against a real HTTP server
// on 127.0.0.1 that counts the requests.

#include <gtest/gtest.h>

#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "cli/update_options.h"
#include "rates/file_io.h"
#include "tests/support/http_test_server.h"
#include "tests/support/test_folder.h"
#include "tests/support/zelvo_process.h"
#include "tests/update/update_test_data.h"
#include "time/istanbul_time.h"
#include "update/rate_freshness.h"

namespace zelvo {
namespace {

using test_support::HttpAnswer;
using test_support::HttpTestServer;
using Outcome = test_support::ProcessOutcome;

// The bank's bulletin of Thursday 08.10.2020, dated another day.
QByteArray bulletinOf(const char* dotted, const char* american, const char* number) {
  QByteArray xml = test_support::updateTestData("today-2020-10-08.xml");
  // The search text must match the test data byte for byte, the two spaces before Bulten_No
  // included. QByteArray::replace changes nothing when it finds no match, so the check that
  // follows is what exposes a changed header; otherwise the tests would quietly run on Thursday's
  // bulletin.
  xml.replace("Tarih=\"08.10.2020\" Date=\"10/08/2020\"  Bulten_No=\"2020/192\"",
              QByteArray("Tarih=\"") + dotted + "\" Date=\"" + american + "\"  Bulten_No=\"" + number + "\"");
  EXPECT_TRUE(xml.contains(dotted));
  return xml;
}

// Built on the first call and kept in a function-local static, so the fixture's set-up can serve
// the same bytes for each test without reading the test data again.
const QByteArray& fridayBulletin() {
  static const QByteArray xml = bulletinOf("09.10.2020", "10/09/2020", "2020/193");
  return xml;
}
const QByteArray& mondayBulletin() {
  static const QByteArray xml = bulletinOf("12.10.2020", "10/12/2020", "2020/194");
  return xml;
}

// An Istanbul wall-clock time in October 2020.
std::int64_t october(int day, int hour, int minute) {
  // The second argument is minutes after midnight: 15:30 is 15 * 60 + 30 = 930, and 15:29 is 929.
  // The zone is passed explicitly, so the TZ that the fixture sets does not shift these instants.
  return instantOf({2020, 10, day}, hour * 60 + minute, istanbulZone());
}

// Sets an environment variable for the life of the object, then puts back what was there. Only the
// name's pointer is kept, so the name must outlive the object; the callers here pass string
// literals.
class SetEnvironment {
 public:
  SetEnvironment(const char* name, const std::string& value) : name_(name) {
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may no longer be valid once the variable is overwritten.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~SetEnvironment() {
    // An unset variable is not the same as an empty one: with no old value the variable is
    // removed, not set to an empty text.
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class IfStale : public ::testing::Test {
 protected:
  // Each test starts with Friday's bulletin, 2020/193, already stored by a plain update that makes
  // one request of its own. The server keeps offering Friday's bulletin until a test serves
  // another. A failed ASSERT here keeps the test body from running on a folder without that
  // bulletin.
  void SetUp() override {
    server_.serve("/kurlar/today.xml", HttpAnswer{200, fridayBulletin(), {}, HttpAnswer::Delivery::Whole});
    const Outcome stored = zelvo({"update", "--host", server_.base()});
    ASSERT_EQ(stored.status, 0) << stored.err;
    ASSERT_EQ(readStoredBulletin(scratch_.path()).day, (Date{2020, 10, 9}));
  }

  Outcome zelvo(std::vector<std::string> args) {
    args.insert(args.end(), {"--workdir", scratch_.path().string()});
    return test_support::runZelvoWithEventLoop(args);
  }
  // The variable is set in the test process for the started executable to inherit. The guard must
  // have a name: an unnamed temporary would restore the old value before the process starts.
  Outcome zelvoAt(std::int64_t now, std::vector<std::string> args) {
    const SetEnvironment clock("ZELVO_TEST_NOW", std::to_string(now));
    return zelvo(std::move(args));
  }
  // `zelvo update --if-stale` at `now`; the requests it made.
  Outcome ifStaleAt(std::int64_t now, std::size_t* requests, const std::string& host = {}) {
    const SetEnvironment clock("ZELVO_TEST_NOW", std::to_string(now));
    // The server's list grows over the whole test and already holds the request from SetUp, so
    // only the difference belongs to this run. With another host, the count says only that this
    // server was not asked.
    const std::size_t before = server_.requests().size();
    Outcome run = zelvo({"update", "--if-stale", "--host", host.empty() ? server_.base() : host});
    *requests = server_.requests().size() - before;
    return run;
  }

  // The process's own zone is not the bank's.
  SetEnvironment zone_{"TZ", "America/New_York"};
  // GoogleTest makes a new fixture for each test, so neither stored rates nor a remembered try
  // passes from one test to the next.
  test_support::TestFolder scratch_;
  HttpTestServer server_;
};

// Monday's bulletin is on offer from the start, so a request made too early would show both in the
// count and in the changed rates.
TEST_F(IfStale, AsksOnlyOnceAWeekdaysBulletinIsOut) {
  server_.serve("/kurlar/today.xml", HttpAnswer{200, mondayBulletin(), {}, HttpAnswer::Delivery::Whole});
  const std::string current =
      "Kurlar güncel (Bülten 2020/193 · 09.10.2020); sıradaki deneme 12.10.2020 15:30 TSİ'de.\n";
  struct Quiet {
    const char* name;
    std::int64_t now;
  };
  // These times run from Friday evening to the last minute before Monday's 15:30. All four give
  // the same message, since the next try does not move over the weekend.
  for (const Quiet& q : {Quiet{"friday_evening", october(9, 20, 0)}, Quiet{"saturday", october(10, 12, 0)},
                         Quiet{"sunday", october(11, 23, 59)}, Quiet{"monday_1529", october(12, 15, 29)}}) {
    std::size_t requests = 0;
    const Outcome run = ifStaleAt(q.now, &requests);
    EXPECT_EQ(run.status, 0) << q.name << ": " << run.err;
    EXPECT_EQ(requests, 0u) << q.name;
    EXPECT_EQ(run.out, current) << q.name;
    EXPECT_EQ(run.err, "") << q.name;
  }
  std::size_t requests = 0;
  const Outcome fetched = ifStaleAt(october(12, 16, 0), &requests);
  EXPECT_EQ(fetched.status, 0) << fetched.err;
  EXPECT_EQ(requests, 1u);
  // The comparison run uses the same clock, because the text of `zelvo rates` depends on the time:
  // a stale bulletin gets a note on its second line.
  EXPECT_EQ(fetched.out, zelvoAt(october(12, 16, 0), {"rates"}).out);  // printed as `zelvo update`
  EXPECT_EQ(fetched.out.rfind("Tarih: 12 EKİM 2020  Saat: 15:30 \nBülten 2020/194\n\n", 0), 0u) << fetched.out;
  EXPECT_EQ(readStoredBulletin(scratch_.path()).number, "2020/194");

  // Five minutes later Monday's bulletin is the stored one, so the next try moves to Tuesday 15:30
  // and nothing is asked.
  const Outcome after = ifStaleAt(october(12, 16, 5), &requests);
  EXPECT_EQ(after.status, 0);
  EXPECT_EQ(requests, 0u);
  EXPECT_EQ(after.out, "Kurlar güncel (Bülten 2020/194 · 12.10.2020); sıradaki deneme 13.10.2020 15:30 TSİ'de.\n");
}

TEST_F(IfStale, OnAHolidayTriesOnceThenKeepsQuiet) {
  // Monday brings Friday's bulletin again: no error, and a quiet of 30 minutes.
  const auto before = test_support::storedUpdateFiles(scratch_.path());
  std::size_t requests = 0;
  const Outcome holiday = ifStaleAt(october(12, 16, 0), &requests);
  EXPECT_EQ(holiday.status, 0) << holiday.err;
  EXPECT_EQ(requests, 1u);
  EXPECT_EQ(holiday.out,
            "Yeni bülten yok: 12.10.2020 bülteni henüz yayımlanmadı, son bülten Bülten 2020/193 · 09.10.2020; "
            "12.10.2020 16:30 TSİ'den önce yeniden sorulmayacak.\n");
  // The stored rates stay as they were, but the try is remembered with the day it was for, its
  // instant and its outcome. That record lets a later, separate process keep quiet.
  EXPECT_EQ(test_support::storedUpdateFiles(scratch_.path()), before);
  EXPECT_EQ(readUpdateTry(scratch_.path()),
            (UpdateTry{{2020, 10, 12}, october(12, 16, 0), TryOutcome::NothingNewer}));

  struct Step {
    const char* name;
    std::int64_t now;
    std::size_t requests;
  };
  // The try at 16:00 gives quiet until 16:30: 16:29 asks nothing and 16:30 asks again. That second
  // try starts a new half hour, which covers 16:45. By Tuesday 09:00 Monday's bulletin is no
  // longer sought, and the next request comes at Tuesday's 15:30.
  const Step steps[] = {
      {"ten_minutes_later", october(12, 16, 10), 0},
      {"29_minutes_later", october(12, 16, 29), 0},
      {"half_an_hour_later", october(12, 16, 30), 1},
      {"evening_quiet", october(12, 16, 45), 0},
      {"next_morning_given_up", october(13, 9, 0), 0},
      {"tuesday_publication", october(13, 15, 30), 1},
  };
  // The order of the steps matters, since each run starts from the try that the runs before it
  // left in the folder.
  for (const Step& s : steps) {
    const Outcome run = ifStaleAt(s.now, &requests);
    EXPECT_EQ(run.status, 0) << s.name << ": " << run.err;
    EXPECT_EQ(requests, s.requests) << s.name;
  }
}

TEST_F(IfStale, ANetworkFailureChangesNothingAndKeepsQuiet) {
  const auto before = test_support::storedUpdateFiles(scratch_.path());
  std::size_t requests = 0;
  const Outcome failed = ifStaleAt(october(12, 16, 0), &requests, HttpTestServer::refusingBase());
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.out, "");
  EXPECT_EQ(failed.err, "Uyarı: Internet Bağlantısı Sağlanamadı\nDeğerleri El ile de Güncelleyebilirsiniz.\n");
  EXPECT_EQ(test_support::storedUpdateFiles(scratch_.path()), before);

  // Within the quiet nothing is asked, not even of a server that answers.
  server_.serve("/kurlar/today.xml", HttpAnswer{200, mondayBulletin(), {}, HttpAnswer::Delivery::Whole});
  // 16:20 is within half an hour of the failed try at 16:00. The status is 0 although the rates
  // are out of date: keeping quiet is not a failure, and the message tells the user why.
  const Outcome quiet = ifStaleAt(october(12, 16, 20), &requests);
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(requests, 0u);
  EXPECT_EQ(quiet.out,
            "Kurlar güncel değil (Bülten 2020/193 · 09.10.2020): 12.10.2020 bülteni yayımlandı, son deneme "
            "başarısız oldu; sıradaki deneme 12.10.2020 16:30 TSİ'de.\n");
  // The quiet ends exactly at 16:30, and that run finds Monday's bulletin.
  const Outcome retried = ifStaleAt(october(12, 16, 30), &requests);
  EXPECT_EQ(retried.status, 0) << retried.err;
  EXPECT_EQ(requests, 1u);
  EXPECT_EQ(readStoredBulletin(scratch_.path()).number, "2020/194");
}

// The second line of `zelvo rates`.
std::string bulletinLine(const Outcome& rates) {
  // If the output has no newline, npos + 1 wraps to 0 and the whole output is returned, so a
  // comparison that fails still shows what was printed.
  const std::size_t start = rates.out.find('\n') + 1;
  return rates.out.substr(start, rates.out.find('\n', start) - start);
}

TEST_F(IfStale, RatesSayWhenANewerBulletinIsOut) {
  struct Case {
    const char* name;
    std::int64_t now;
    const char* line;
  };
  // The note starts at 15:30 sharp and names the newest bulletin due, not the next after the
  // stored one. On Monday the 19th at 09:00 that day's bulletin is not out yet, so the note names
  // Friday the 16th.
  const Case cases[] = {
      {"saturday", october(10, 12, 0), "Bülten 2020/193"},
      {"monday_1529", october(12, 15, 29), "Bülten 2020/193"},
      {"monday_1530", october(12, 15, 30), "Bülten 2020/193 (güncel değil: 12.10.2020 bülteni yayımlandı)"},
      {"a_week_later", october(19, 9, 0), "Bülten 2020/193 (güncel değil: 16.10.2020 bülteni yayımlandı)"},
  };
  for (const Case& c : cases) {
    const Outcome rates = zelvoAt(c.now, {"rates"});
    EXPECT_EQ(rates.status, 0) << c.name;
    EXPECT_EQ(bulletinLine(rates), c.line) << c.name << "\n" << rates.out;
  }
  // Archived rates keep their own date and never claim to be stale.
  ASSERT_EQ(zelvo({"archive", "save"}).status, 0);
  // The archive is named after the bulletin's day, 09.10.2020, not the day it was saved. Its
  // second line is empty even ten days later.
  const Outcome archived = zelvoAt(october(19, 9, 0), {"rates", "--archive", "T09102020-1.ars"});
  EXPECT_EQ(archived.status, 0) << archived.err;
  EXPECT_EQ(bulletinLine(archived), "") << archived.out;

  // A holiday: once the bank has answered with Friday's bulletin, nothing is called out.
  std::size_t requests = 0;
  ASSERT_EQ(ifStaleAt(october(12, 16, 0), &requests).status, 0);
  ASSERT_EQ(requests, 1u);
  // At 16:10 the clock alone would call for the note, as in the monday_1530 case; the remembered
  // answer of 16:00 holds it back.
  EXPECT_EQ(bulletinLine(zelvoAt(october(12, 16, 10), {"rates"})), "Bülten 2020/193");
}

TEST(IfStaleOptions, IsAFlagThatADayExcludes) {
  EXPECT_TRUE(parseUpdateOptions({"--if-stale"}).ifStale);
  EXPECT_EQ(parseUpdateOptions({"--if-stale", "--feed", "page"}).error, "");
  // A fixed day and a check against the current time contradict each other, so the parser reports
  // an error instead of letting one option win.
  EXPECT_NE(parseUpdateOptions({"--if-stale", "--date", "2020-10-12"}).error, "");
}

}  // namespace
}  // namespace zelvo
