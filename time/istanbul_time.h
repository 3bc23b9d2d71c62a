#pragma once
// The bank's clock: civil time in Europe/Istanbul, from the system's time-zone data
// (a TZif file, RFC 8536), whatever zone the process itself runs in. Nothing here
// reads TZ, calls localtime or touches the process's environment, so the answer is the
// same in every process and thread.
//
// When the zone file is missing or damaged the offset is a fixed UTC+3: Turkey has kept
// UTC+3 all year since September 2016, so only instants before then would differ.
//
// Instants are whole seconds since 1970-01-01 00:00 UTC; no leap seconds.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "time/date.h"

namespace zelvo {

// The UTC offset of one zone at any instant, as its TZif file gives it: the offsets of
// its transitions, and after the last one the fixed offset of the file's footer (a zone
// whose footer has daylight-saving rules keeps the offset of its last transition).
class ZoneOffsets {
 public:
  // A zone that is always `seconds` east of UTC.
  static ZoneOffsets fixed(int seconds);
  // The zone of a TZif file's bytes (versions 1 to 4), or nothing when they are not one.
  static std::optional<ZoneOffsets> fromTzif(std::string_view bytes);

  // Seconds east of UTC at the instant.
  int offsetAt(std::int64_t instant) const;

 private:
  std::vector<std::int64_t> transitions_;  // ascending
  std::vector<int> offsets_;               // the offset from transitions_[i] on
  int initial_ = 0;                        // before the first transition
  std::optional<int> footer_;              // after the last transition
};

inline constexpr int kIstanbulFallbackOffset = 3 * 3600;

// Europe/Istanbul from $TZDIR or /usr/share/zoneinfo, read once per process; UTC+3
// when the file cannot be read.
const ZoneOffsets& istanbulZone();

// A zone file's offsets, or fixed UTC+3 when it cannot be read.
ZoneOffsets istanbulZoneFrom(const std::filesystem::path& zoneFile);

struct CivilTime {
  Date date;
  int weekday = 0;      // 0 Monday .. 6 Sunday
  int minuteOfDay = 0;  // 0 .. 1439
};

// Defined for every instant; far beyond the years 1000 to 9999 the date is no calendar
// date (its year does not fit the calendar's), but nothing overflows.
CivilTime civilTime(std::int64_t instant, const ZoneOffsets& zone);

// The instant at which the zone's clocks show `minuteOfDay` on `date`. A local time
// that a transition skips or repeats takes the offset in force before it.
std::int64_t instantOf(const Date& date, int minuteOfDay, const ZoneOffsets& zone);

}  // namespace zelvo
