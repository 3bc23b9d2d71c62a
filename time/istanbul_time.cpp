#include "time/istanbul_time.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace zelvo {
namespace {

std::int64_t bigEndian(std::string_view bytes, std::size_t at, int width) {
  std::uint64_t value = 0;
  for (int i = 0; i < width; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  if (width == 4) return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
  return static_cast<std::int64_t>(value);
}

struct TzifCounts {
  std::size_t isut, isstd, leap, time, type, chars;
};

std::optional<TzifCounts> headerAt(std::string_view bytes, std::size_t at) {
  if (bytes.size() < at + 44 || bytes.substr(at, 4) != "TZif") return std::nullopt;
  auto count = [&](int n) { return static_cast<std::size_t>(static_cast<std::uint32_t>(bigEndian(bytes, at + 20 + 4 * static_cast<std::size_t>(n), 4))); };
  TzifCounts c{count(0), count(1), count(2), count(3), count(4), count(5)};
  if (c.type == 0 || c.time > 100000 || c.type > 256 || c.chars > 100000 || c.leap > 100000 ||
      c.isut > 256 || c.isstd > 256)
    return std::nullopt;
  return c;
}

std::size_t dataSize(const TzifCounts& c, int timeWidth) {
  const std::size_t width = static_cast<std::size_t>(timeWidth);
  return c.time * width + c.time + c.type * 6 + c.chars + c.leap * (width + 4) + c.isstd + c.isut;
}

// The standard offset of a POSIX TZ string without daylight-saving rules ("<+03>-3",
// "UTC0"), in seconds east of UTC; nothing for any other form.
std::optional<int> fixedOffsetOfTzString(std::string_view tz) {
  std::size_t at = 0;
  if (tz.starts_with('<')) {
    at = tz.find('>');
    if (at == std::string_view::npos) return std::nullopt;
    ++at;
  } else {
    while (at < tz.size() && ((tz[at] >= 'A' && tz[at] <= 'Z') || (tz[at] >= 'a' && tz[at] <= 'z'))) ++at;
    if (at < 3) return std::nullopt;
  }
  int sign = 1;
  if (at < tz.size() && (tz[at] == '+' || tz[at] == '-')) sign = tz[at++] == '-' ? -1 : 1;
  int parts[3] = {0, 0, 0};
  for (int part = 0; part < 3; ++part) {
    const std::size_t start = at;
    while (at < tz.size() && tz[at] >= '0' && tz[at] <= '9' && at - start < 3) parts[part] = parts[part] * 10 + (tz[at++] - '0');
    if (at == start) return std::nullopt;
    if (at == tz.size()) break;
    if (tz[at] != ':' || part == 2) return std::nullopt;  // daylight-saving rules follow
    ++at;
  }
  if (at != tz.size() || parts[0] > 24 || parts[1] > 59 || parts[2] > 59) return std::nullopt;
  // POSIX counts west of UTC as positive.
  return -sign * (parts[0] * 3600 + parts[1] * 60 + parts[2]);
}

// Zone files are a few KiB; anything far larger is not one.
constexpr std::uintmax_t kLargestZoneFile = 1 << 20;

}  // namespace

ZoneOffsets ZoneOffsets::fixed(int seconds) {
  ZoneOffsets zone;
  zone.initial_ = seconds;
  zone.footer_ = seconds;
  return zone;
}

std::optional<ZoneOffsets> ZoneOffsets::fromTzif(std::string_view bytes) {
  std::optional<TzifCounts> counts = headerAt(bytes, 0);
  if (!counts) return std::nullopt;
  const char version = bytes[4];
  std::size_t at = 44;
  int timeWidth = 4;
  if (version >= '2') {  // skip the 32-bit block for the 64-bit one
    at += dataSize(*counts, 4);
    counts = headerAt(bytes, at);
    if (!counts) return std::nullopt;
    at += 44;
    timeWidth = 8;
  }
  if (bytes.size() < at + dataSize(*counts, timeWidth)) return std::nullopt;
  const TzifCounts c = *counts;
  const std::size_t width = static_cast<std::size_t>(timeWidth);
  const std::size_t typesAt = at + c.time * width + c.time;
  auto typeOffset = [&](std::size_t type) { return static_cast<int>(bigEndian(bytes, typesAt + type * 6, 4)); };
  ZoneOffsets zone;
  for (std::size_t i = 0; i < c.time; ++i) {
    const std::int64_t when = bigEndian(bytes, at + i * width, timeWidth);
    const auto type = static_cast<unsigned char>(bytes[at + c.time * width + i]);
    if (type >= c.type || (!zone.transitions_.empty() && when <= zone.transitions_.back())) return std::nullopt;
    zone.transitions_.push_back(when);
    zone.offsets_.push_back(typeOffset(type));
  }
  zone.initial_ = typeOffset(0);
  if (timeWidth == 8) {
    const std::size_t footerAt = at + dataSize(c, 8);
    if (footerAt < bytes.size() && bytes[footerAt] == '\n') {
      const std::size_t end = bytes.find('\n', footerAt + 1);
      if (end != std::string_view::npos)
        zone.footer_ = fixedOffsetOfTzString(bytes.substr(footerAt + 1, end - footerAt - 1));
    }
  }
  return zone;
}

int ZoneOffsets::offsetAt(std::int64_t instant) const {
  if (footer_ && (transitions_.empty() || instant >= transitions_.back())) return *footer_;
  const auto after = std::upper_bound(transitions_.begin(), transitions_.end(), instant);
  if (after == transitions_.begin()) return initial_;
  return offsets_[static_cast<std::size_t>(after - transitions_.begin() - 1)];
}

ZoneOffsets istanbulZoneFrom(const std::filesystem::path& zoneFile) {
  // A regular file of a zone's size only: never a pipe or device that would block.
  std::error_code error;
  const bool plain = std::filesystem::is_regular_file(zoneFile, error) &&
                     std::filesystem::file_size(zoneFile, error) <= kLargestZoneFile && !error;
  if (std::ifstream file(zoneFile, std::ios::binary); plain && file) {
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (!file.bad())
      if (std::optional<ZoneOffsets> zone = ZoneOffsets::fromTzif(bytes)) return *zone;
  }
  // Without tz data: Istanbul's offset since September 2016, all year.
  return ZoneOffsets::fixed(kIstanbulFallbackOffset);
}

const ZoneOffsets& istanbulZone() {
  static const ZoneOffsets zone = [] {
    const char* tzdir = std::getenv("TZDIR");
    const std::filesystem::path folder = tzdir != nullptr && *tzdir != '\0' ? tzdir : "/usr/share/zoneinfo";
    return istanbulZoneFrom(folder / "Europe" / "Istanbul");
  }();
  return zone;
}

namespace {
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }
}  // namespace

CivilTime civilTime(std::int64_t instant, const ZoneOffsets& zone) {
  // The day and the second of the day in UTC first, then the offset: instant + offset
  // would overflow near the ends of the range.
  std::int64_t days = floorDiv(instant, 86400);
  std::int64_t second = (instant % 86400 + 86400) % 86400 + zone.offsetAt(instant);
  days += floorDiv(second, 86400);
  second -= floorDiv(second, 86400) * 86400;
  CivilTime time;
  // Far outside the calendar's years the count is cut to the calendar's range: the date
  // is then no real day, and the arithmetic stays defined.
  time.date = Date(std::chrono::sys_days(std::chrono::days(days)));
  time.weekday = static_cast<int>(((days + 3) % 7 + 7) % 7);  // day 0 was a Thursday
  time.minuteOfDay = static_cast<int>(second / 60);
  return time;
}

std::int64_t instantOf(const Date& date, int minuteOfDay, const ZoneOffsets& zone) {
  const std::int64_t local = std::int64_t{dayNumber(date)} * 86400 + std::int64_t{minuteOfDay} * 60;
  // The offset before the local time, then the one in force at the instant it gives.
  const std::int64_t guess = local - zone.offsetAt(local - 86400);
  const std::int64_t instant = local - zone.offsetAt(guess);
  return civilTime(instant, zone).minuteOfDay == minuteOfDay ? instant : guess;
}

}  // namespace zelvo
