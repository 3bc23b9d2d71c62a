/*
 * Decides from the stored bulletin's day, the current instant and the last remembered try whether
 * a newer bulletin should be out and whether to ask for it now. The stored day comes from the page
 * in the working folder, the try from a small text file of name=value lines that is written and
 * parsed here. rateFreshness first finds the latest scheduled day, then weighs the try against it.
 * Days and minutes are reckoned in the given zone, while instants are compared in seconds.
 */
#include "update/rate_freshness.h"

#include <charconv>
#include <cstdio>

#include "rates/file_io.h"
#include "rates/page_parser.h"
#include "rates/startup_load.h"

namespace zelvo {
namespace {

bool isWeekday(const Date& date) { return weekdayIndex(date) < 5; }

// The first publication after `now` of a bulletin newer than `notBefore`.
std::int64_t nextPublication(std::int64_t now, const Date& notBefore, const ZoneOffsets& zone) {
  // The search starts at today or the day after `notBefore`, whichever is later. With `notBefore`
  // a Friday and now that Friday at 16:00, it starts on Saturday, skips the weekend and gives
  // Monday 15:30.
  Date day = civilTime(now, zone).date;
  if (day <= notBefore) day = addDays(notBefore, 1);
  while (!isWeekday(day) || instantOf(day, kPublicationMinute, zone) <= now) day = addDays(day, 1);
  return instantOf(day, kPublicationMinute, zone);
}

std::optional<std::int64_t> wholeNumber(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be digits: "12a" and "+5" are refused. A leading minus is accepted, so
  // ranges are for the caller to check.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// Whether `record` is a try for the bulletin of `awaited` made by now: one can only have
// been made from that day's 15:30 on (which also keeps an absurd instant, such as
// INT64_MIN from a damaged file, away from the calendar arithmetic).
bool isTryFor(const UpdateTry& record, const Date& awaited, std::int64_t now, const ZoneOffsets& zone) {
  return record.awaited == awaited && record.at <= now &&
         record.at >= instantOf(awaited, kPublicationMinute, zone);
}

}  // namespace

Date latestPublicationDay(const CivilTime& now) {
  Date day = now.date;
  // On a Monday at 15:29 this steps back over the weekend to Friday; at 15:30 it gives Monday
  // itself.
  if (isWeekday(day) && now.minuteOfDay >= kPublicationMinute) return day;
  do day = addDays(day, -1);
  while (!isWeekday(day));
  return day;
}

Freshness rateFreshness(const std::optional<Date>& stored, std::int64_t now,
                        const std::optional<UpdateTry>& lastTry, const ZoneOffsets& zone) {
  const CivilTime civil = civilTime(now, zone);
  Freshness result;
  result.latest = latestPublicationDay(civil);
  // A stored day equal to or later than the schedule's leaves due and newerPublished false.
  if (stored && result.latest <= *stored) {
    result.nextCheck = nextPublication(now, *stored, zone);
    return result;
  }
  const bool tried = lastTry && isTryFor(*lastTry, result.latest, now, zone);
  const bool nothingNewer = tried && lastTry->outcome == TryOutcome::NothingNewer;
  // A failed try says nothing about the bulletin, so it still counts as published; only a valid
  // answer without it withdraws that.
  result.newerPublished = !nothingNewer;
  // This comes before the quiet time. A try on Friday at 23:50 that found nothing, seen on
  // Saturday at 00:05, waits for Monday 15:30 and not for 00:20.
  if (nothingNewer && civilTime(lastTry->at, zone).date != civil.date) {
    // The day of the try that found nothing has ended: no bulletin for that day.
    result.nextCheck = nextPublication(now, result.latest, zone);
  } else if (tried && now < lastTry->at + kQuietAfterTrySeconds) {
    // A try at 15:40 keeps quiet until 16:10; at 16:10 exactly the next request is due.
    result.nextCheck = lastTry->at + kQuietAfterTrySeconds;
  } else {
    result.due = true;
    result.nextCheck = now;
  }
  return result;
}

std::optional<Date> pageDateDay(std::string_view pageDate) {
  while (!pageDate.empty() && pageDate.back() == ' ') pageDate.remove_suffix(1);
  // The fixed length and separators keep the substr calls below in range; "7/8/2004" is refused.
  if (pageDate.size() != 10 || pageDate[2] != '/' || pageDate[5] != '/') return std::nullopt;
  const auto day = wholeNumber(pageDate.substr(0, 2));
  const auto month = wholeNumber(pageDate.substr(3, 2));
  const auto year = wholeNumber(pageDate.substr(6, 4));
  if (!day || !month || !year) return std::nullopt;
  return calendarDate(static_cast<int>(*year), static_cast<int>(*month), static_cast<int>(*day));
}

StoredBulletin storedBulletinOfPage(std::string_view page) {
  RateSet dates;
  parsePageDates(page, dates);
  return {pageDateDay(dates.pageDate), parseBulletinNumber(page)};
}

StoredBulletin readStoredBulletin(const std::filesystem::path& folder) {
  const std::optional<std::string> page = readFileBytes(folder / kStoredPageFile);
  // A missing page gives an empty record, which rateFreshness takes as older than any publication.
  return page ? storedBulletinOfPage(*page) : StoredBulletin{};
}

std::string updateTryText(const UpdateTry& record) {
  return "awaited=" + isoText(record.awaited) + "\r\nat=" + std::to_string(record.at) + "\r\noutcome=" +
         (record.outcome == TryOutcome::NothingNewer ? "nothing-newer" : "failed") + "\r\n";
}

std::optional<UpdateTry> parseUpdateTry(std::string_view text) {
  UpdateTry record;
  bool awaited = false, at = false, outcome = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // Without a final line feed `end` is npos, and substr then takes the whole rest. The carriage
    // return is optional too, so a file edited to plain LF still reads.
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    const std::size_t equals = line.find('=');
    // Lines without "=" and unknown names are skipped. When a name is repeated, the later line
    // replaces the earlier value.
    if (equals == std::string_view::npos) continue;
    const std::string_view name = line.substr(0, equals), value = line.substr(equals + 1);
    if (name == "awaited" && value.size() == 10 && value[4] == '-' && value[7] == '-') {
      const auto y = wholeNumber(value.substr(0, 4)), m = wholeNumber(value.substr(5, 2)),
                 d = wholeNumber(value.substr(8, 2));
      // Non-numeric parts reject the whole text at once, while a day the calendar lacks only
      // clears the flag and is caught by the final test.
      if (!y || !m || !d) return std::nullopt;
      const std::optional<Date> day = calendarDate(static_cast<int>(*y), static_cast<int>(*m), static_cast<int>(*d));
      awaited = day.has_value();
      if (day) record.awaited = *day;
    } else if (name == "at") {
      const auto seconds = wholeNumber(value);
      if (!seconds) return std::nullopt;
      record.at = *seconds;
      at = true;
    } else if (name == "outcome") {
      // An unknown word clears the flag, so the Failed set on the next line is not returned on its
      // account.
      outcome = value == "nothing-newer" || value == "failed";
      record.outcome = value == "nothing-newer" ? TryOutcome::NothingNewer : TryOutcome::Failed;
    }
  }
  if (!awaited || !at || !outcome) return std::nullopt;
  return record;
}

std::optional<UpdateTry> readUpdateTry(const std::filesystem::path& folder) {
  const std::optional<std::string> text = readFileBytes(folder / kUpdateTryFile);
  return text ? parseUpdateTry(*text) : std::nullopt;
}

bool writeUpdateTry(const std::filesystem::path& folder, const UpdateTry& record) {
  return writeFileAtomically(folder / kUpdateTryFile, updateTryText(record)).written;
}

}  // namespace zelvo
