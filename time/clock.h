#pragma once
// Zelvo's one clock. Whatever needs the time (the age of the rates, the update's
// decisions, "today" for a dated bulletin or the rate history, the window's clock
// display) takes a Clock from its caller; the program's start passes systemClock(), and
// tests pass a clock of their own. "Now" and the bank's "today" in Istanbul are both
// read from it, so they never disagree.

#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <utility>

#include "time/date.h"
#include "time/istanbul_time.h"

namespace zelvo {

class Clock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  using Source = std::function<TimePoint()>;

  explicit Clock(Source source) : source_(std::move(source)) {}
  // A clock that stays at `unixSeconds` (seconds since 1970-01-01 00:00 UTC).
  static Clock fixedAt(std::int64_t unixSeconds);

  TimePoint now() const { return source_(); }
  // Now in whole seconds since 1970-01-01 00:00 UTC, rounded down.
  std::int64_t unixSeconds() const;
  // Now on the bank's clock, and its day: Istanbul's, whatever zone the process is in.
  CivilTime istanbulTime() const;
  Date istanbulToday() const { return istanbulTime().date; }
  // Now in the process's own zone (TZ), for the window's clock display and the date of
  // manual rates.
  std::tm localTime() const;

 private:
  Source source_;
};

// The system's clock.
Clock systemClock();

}  // namespace zelvo
