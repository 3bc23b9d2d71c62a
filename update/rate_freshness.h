#pragma once
// Whether the bank has published a newer bulletin than the stored one, and whether
// asking for it now is worth a request.
//
// The bank publishes one bulletin each weekday at 15:30 Istanbul time (time/istanbul_time.h).
// A newer bulletin is due when such a moment has come since the stored bulletin's day.
// Holidays are not known in advance: a try that brings no newer bulletin is remembered
// (kUpdateTryFile), and the decision then keeps quiet for 30 minutes and tries again
// until that day ends; after it the awaited day counts as a day without a bulletin and
// the next weekday's 15:30 is awaited. A try that failed (no network, a bad answer) is
// also followed by 30 quiet minutes, and then tried again on any day: the bulletin is
// there, only the way to it was not.
//
// Everything here takes the instant from its caller: nothing reads the clock.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "update/bulletin.h"
#include "time/date.h"
#include "time/istanbul_time.h"

namespace zelvo {

inline constexpr int kPublicationMinute = 15 * 60 + 30;  // 15:30 Istanbul time
inline constexpr std::int64_t kQuietAfterTrySeconds = 30 * 60;
// The last try of an update that asked only when due, in the working folder.
inline constexpr const char* kUpdateTryFile = "kur.deneme";

enum class TryOutcome {
  NothingNewer,  // a valid answer, but not the awaited bulletin (a holiday, a late one)
  Failed,        // no answer that could be used
};

struct UpdateTry {
  Date awaited;          // the bulletin's day that was due when the try was made
  std::int64_t at = 0;   // when
  TryOutcome outcome = TryOutcome::Failed;
  bool operator==(const UpdateTry&) const = default;
};

// The last weekday, today included, whose 15:30 has come at `now`.
Date latestPublicationDay(const CivilTime& now);

struct Freshness {
  // The newest bulletin the schedule says is out.
  Date latest;
  // latest is newer than the stored bulletin and the bank has not said otherwise (no
  // try for it brought nothing newer): what a display may call "published".
  bool newerPublished = false;
  // A request should be made now: a newer bulletin is awaited and no quiet holds.
  bool due = false;
  // The instant at which the answer may next change (now, when due).
  std::int64_t nextCheck = 0;
};

// `stored`: the day of the stored bulletin (nothing when it has none: then every
// publication is newer). `lastTry`: the remembered try, if any. A record that cannot be
// a try for the awaited bulletin is ignored, as if there were none (the decision may
// then ask at once, which costs one request at most; clamping its instant instead would
// invent a try that never happened): one for another day, one made "after" now (a clock
// set back), and one made before the awaited day's 15:30 (a hand-edited or damaged
// kur.deneme, or one of a clock that was ahead), which would otherwise count a try of
// Friday morning as Friday's bulletin being absent and skip to Monday. Any `at`, however
// extreme, is safe.
Freshness rateFreshness(const std::optional<Date>& stored, std::int64_t now,
                        const std::optional<UpdateTry>& lastTry, const ZoneOffsets& zone = istanbulZone());

// The stored page's date ("27/08/2004", RateSet::pageDate) as a day, if it is one.
std::optional<Date> pageDateDay(std::string_view pageDate);

// The stored bulletin as kur.raw holds it: its day and number (the page's number as the
// rates read it, rates/page_parser.h's parseBulletinNumber).
struct StoredBulletin {
  std::optional<Date> day;          // nothing when kur.raw is missing or has no date
  std::string number;               // "2026/182"; empty when the page has none
};
StoredBulletin storedBulletinOfPage(std::string_view page);
StoredBulletin readStoredBulletin(const std::filesystem::path& folder);

// The try file's text and back; a text that is not one gives nothing (no record: the
// next decision may ask at once, which costs one request at most).
std::string updateTryText(const UpdateTry& record);
std::optional<UpdateTry> parseUpdateTry(std::string_view text);

// Reads <folder>/kur.deneme; nothing when missing or unreadable.
std::optional<UpdateTry> readUpdateTry(const std::filesystem::path& folder);
// Writes it atomically (rates/file_io.h); false when it could not be written.
bool writeUpdateTry(const std::filesystem::path& folder, const UpdateTry& record);

}  // namespace zelvo
