/*
 * Reads the stored time source as whole seconds, from which both Istanbul's and the process's
 * local time are derived.
 */
#include "time/clock.h"

namespace zelvo {

Clock Clock::fixedAt(std::int64_t unixSeconds) {
  return Clock([unixSeconds] { return TimePoint(std::chrono::seconds(unixSeconds)); });
}

std::int64_t Clock::unixSeconds() const {
  // A plain duration_cast would round toward zero: half a second before 1970 must give -1, not 0.
  return std::chrono::floor<std::chrono::seconds>(now()).time_since_epoch().count();
}

CivilTime Clock::istanbulTime() const { return civilTime(unixSeconds(), istanbulZone()); }

std::tm Clock::localTime() const {
  const std::time_t seconds = static_cast<std::time_t>(unixSeconds());
  std::tm local{};
  localtime_r(&seconds, &local);
  return local;
}

Clock systemClock() {
  return Clock([] { return std::chrono::system_clock::now(); });
}

}  // namespace zelvo
