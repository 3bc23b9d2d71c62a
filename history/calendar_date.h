#pragma once
// Calendar days of the proleptic Gregorian calendar, as the bank dates its bulletins.
// A day is also known by its day number (days since 1 January 1970), which makes ranges,
// gaps and chart positions plain integer arithmetic.

#include <optional>
#include <string>
#include <string_view>

namespace zelvo::history {

struct Date {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31

  auto operator<=>(const Date&) const = default;
};

// Whether the three fields name a real day with a four-digit year (1000..9999), as
// the update's isCalendarDate.
bool isValidDate(int year, int month, int day);

// Days since 1970-01-01 (negative before it); valid dates only.
int dayNumber(const Date& date);
Date dateOfDayNumber(int days);

// 0 Monday .. 6 Sunday.
int weekday(const Date& date);

// "2026-09-28" only: four-digit year (1000 on), two-digit month and day, a real day;
// the same reading as the update's `zelvo update --date`.
std::optional<Date> parseIsoDate(std::string_view text);
// "2026-09-28".
std::string isoText(const Date& date);
// "20260928", the cache's file name stem.
std::string compactText(const Date& date);
// "28.09.2026", how the window shows a day.
std::string dottedText(const Date& date);

// The day the lira lost six zeros: values dated before it are old lira.
inline constexpr Date kNewLiraDay{2005, 1, 1};

}  // namespace zelvo::history
