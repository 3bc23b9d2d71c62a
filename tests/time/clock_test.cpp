// The one clock: "now", the bank's day and time in Istanbul, and the process's own
// local time, all read from the same instant. The process's zone moves the local time
// only: at UTC+14 the machine's date is a day ahead of Istanbul's for hours.

#include "time/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace zelvo {
namespace {

// Runs the test in another process zone and puts the old one back.
class InZone {
 public:
  explicit InZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) saved_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~InZone() {
    if (saved_) setenv("TZ", saved_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

TEST(Clock, IstanbulsDayWhateverTheProcessZone) {
  struct Row {
    const char* name;
    std::int64_t utc;
    Date istanbulDay;
    int istanbulMinute;
  };
  const Row rows[] = {
      // 2026-09-21 10:30 UTC: 13:30 in Istanbul, already 00:30 on the 22nd at UTC+14.
      {"monday_midday", 1789986600, {2026, 9, 21}, 13 * 60 + 30},
      // 2026-09-21 20:59:59 UTC: the last second of Monday in Istanbul.
      {"istanbul_midnight_before", 1790024399, {2026, 9, 21}, 23 * 60 + 59},
      {"istanbul_midnight", 1790024400, {2026, 9, 22}, 0},
      // 2015-12-31 21:30 UTC: Turkey kept +02:00 in winter then.
      {"winter_2015", 1451597400, {2015, 12, 31}, 23 * 60 + 30},
  };
  for (const char* zone : {"Pacific/Kiritimati", "America/Los_Angeles", "UTC"}) {
    const InZone inZone(zone);
    for (const Row& row : rows) {
      const Clock clock = Clock::fixedAt(row.utc);
      EXPECT_EQ(clock.unixSeconds(), row.utc) << row.name;
      EXPECT_EQ(clock.istanbulToday(), row.istanbulDay) << row.name << " in " << zone;
      EXPECT_EQ(clock.istanbulTime().minuteOfDay, row.istanbulMinute) << row.name << " in " << zone;
    }
  }
}

TEST(Clock, LocalTimeFollowsTheProcessZone) {
  const Clock clock = Clock::fixedAt(1789986600);  // 2026-09-21 10:30 UTC
  {
    const InZone inZone("Pacific/Kiritimati");  // UTC+14
    const std::tm local = clock.localTime();
    EXPECT_EQ(local.tm_year + 1900, 2026);
    EXPECT_EQ(local.tm_mon + 1, 9);
    EXPECT_EQ(local.tm_mday, 22);
    EXPECT_EQ(local.tm_hour, 0);
    EXPECT_EQ(local.tm_min, 30);
    EXPECT_EQ(clock.istanbulToday(), (Date{2026, 9, 21}));
  }
  {
    const InZone inZone("America/Los_Angeles");  // UTC-7 in summer
    const std::tm local = clock.localTime();
    EXPECT_EQ(local.tm_mday, 21);
    EXPECT_EQ(local.tm_hour, 3);
  }
}

// A clock reads its source every time, and whole seconds round down, before 1970 too.
TEST(Clock, ReadsItsSourceEachTime) {
  Clock::TimePoint now = Clock::TimePoint(std::chrono::milliseconds(-500));
  const Clock clock([&now] { return now; });
  EXPECT_EQ(clock.unixSeconds(), -1);
  EXPECT_EQ(clock.istanbulToday(), (Date{1970, 1, 1}));  // 01:59:59 or 02:59:59 in Istanbul
  now = Clock::TimePoint(std::chrono::hours(-4));      // 1969-12-31 20:00 UTC
  EXPECT_EQ(clock.unixSeconds(), -4 * 3600);
  EXPECT_EQ(clock.istanbulToday(), (Date{1969, 12, 31}));  // 22:00 or 23:00 in Istanbul
}

}  // namespace
}  // namespace zelvo
