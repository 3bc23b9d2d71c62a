#pragma once
// Zelvo's one calendar day: a day of the proleptic Gregorian calendar, as the bank dates
// its bulletins, on the <chrono> calendar types. Days are counted as std::chrono::sys_days
// (days since 1970-01-01, negative before it), so ranges, gaps and chart positions are
// plain arithmetic, and the day of the week comes from the same count.
//
// A Date made from fields holds them as given (a month of 13 too); isCalendarDate and
// calendarDate say whether they name a real day with a four-digit year, the only days
// Zelvo reads from any text.

#include <chrono>
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace zelvo {

class Date {
 public:
  // 1970-01-01.
  constexpr Date() = default;
  // Fields from 0 to 255 for month and day are kept as given; check them first
  // (calendarDate) when they come from outside.
  constexpr Date(int year, int month, int day)
      : ymd_{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
             std::chrono::day{static_cast<unsigned>(day)}} {}
  constexpr Date(std::chrono::year_month_day ymd) : ymd_(ymd) {}  // NOLINT: the same day
  constexpr Date(std::chrono::sys_days days) : ymd_(days) {}      // NOLINT: the same day

  constexpr int year() const { return static_cast<int>(ymd_.year()); }
  constexpr int month() const { return static_cast<int>(static_cast<unsigned>(ymd_.month())); }
  constexpr int day() const { return static_cast<int>(static_cast<unsigned>(ymd_.day())); }

  constexpr std::chrono::year_month_day ymd() const { return ymd_; }
  // The day's count; only for a real day.
  constexpr std::chrono::sys_days days() const { return std::chrono::sys_days(ymd_); }

  // By year, then month, then day: by time for real days.
  constexpr auto operator<=>(const Date&) const = default;

 private:
  std::chrono::year_month_day ymd_{std::chrono::year{1970}, std::chrono::January, std::chrono::day{1}};
};

// Whether the three fields name a real day with a four-digit year (1000..9999).
bool isCalendarDate(int year, int month, int day);
inline bool isCalendarDate(const Date& date) { return isCalendarDate(date.year(), date.month(), date.day()); }
// That day, or nothing when the fields name none (any int is safe here).
std::optional<Date> calendarDate(int year, int month, int day);

// Days since 1970-01-01 of a real day, and back: the position of a day on a chart's axis
// and in a list of days (sys_days as an int).
constexpr int dayNumber(const Date& date) { return static_cast<int>(date.days().time_since_epoch().count()); }
constexpr Date dateOfDayNumber(int days) { return Date(std::chrono::sys_days(std::chrono::days(days))); }

// The day `count` days after `date` (before it when negative).
constexpr Date addDays(const Date& date, int count) { return Date(date.days() + std::chrono::days(count)); }
// How many days `to` is after `from` (negative when it is before).
constexpr int daysBetween(const Date& from, const Date& to) { return static_cast<int>((to.days() - from.days()).count()); }
// 0 Monday .. 6 Sunday.
constexpr int weekdayIndex(const Date& date) {
  return static_cast<int>(std::chrono::weekday(date.days()).iso_encoding()) - 1;
}

// "2026-09-28" only: four-digit year (1000 on), two-digit month and day, a real day;
// what `--date`, `--from`, `--to` and the "no bulletin" marks take.
std::optional<Date> parseIsoDate(std::string_view text);
// "2026-09-28".
std::string isoText(const Date& date);
// "20260928", the bulletin cache's file name stem.
std::string compactText(const Date& date);
// "28.09.2026", as the bulletin's Tarih and the window write a day.
std::string dottedText(const Date& date);

// The day the lira lost six zeros: values dated before it are old lira.
inline constexpr Date kNewLiraDay{2005, 1, 1};

}  // namespace zelvo
