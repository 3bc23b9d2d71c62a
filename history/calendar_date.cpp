#include "history/calendar_date.h"

#include <cstdio>

#include "update/bulletin.h"
#include "update/feed_address.h"
#include "update/istanbul_time.h"

namespace zelvo::history {
namespace {

CalendarDate calendarDate(const Date& date) { return {date.day, date.month, date.year}; }

}  // namespace

// The calendar's rules live once, with CalendarDate (update/bulletin.h) and its day
// arithmetic (update/istanbul_time.h); a Date is the same day, year first so that it
// orders by time.
bool isValidDate(int year, int month, int day) { return isCalendarDate({day, month, year}); }

int dayNumber(const Date& date) { return static_cast<int>(daysSinceEpoch(calendarDate(date))); }

Date dateOfDayNumber(int days) {
  const CalendarDate date = dateOfDay(days);
  return {date.year, date.month, date.day};
}

int weekday(const Date& date) { return weekdayOf(calendarDate(date)); }

std::optional<Date> parseIsoDate(std::string_view text) {
  const std::optional<CalendarDate> date = zelvo::parseIsoDate(text);
  if (!date) return std::nullopt;
  return Date{date->year, date->month, date->day};
}

std::string isoText(const Date& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

std::string compactText(const Date& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", date.year, date.month, date.day);
  return text;
}

std::string dottedText(const Date& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", date.day, date.month, date.year);
  return text;
}

}  // namespace zelvo::history
