#include "time/date.h"

#include <cstdio>

namespace zelvo {
namespace {

// The value of exactly `text.size()` decimal digits, or -1.
int digitsValue(std::string_view text) {
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::string formatted(const char* format, int first, int second, int third) {
  char text[32];
  std::snprintf(text, sizeof text, format, first, second, third);
  return text;
}

}  // namespace

bool isCalendarDate(int year, int month, int day) {
  if (year < 1000 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return false;
  return Date(year, month, day).ymd().ok();
}

std::optional<Date> calendarDate(int year, int month, int day) {
  if (!isCalendarDate(year, month, day)) return std::nullopt;
  return Date(year, month, day);
}

std::optional<Date> parseIsoDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  return calendarDate(digitsValue(text.substr(0, 4)), digitsValue(text.substr(5, 2)), digitsValue(text.substr(8, 2)));
}

// The fields are cut to their widths, so a Date whose fields name no real day still
// gives a text of the same length.
std::string isoText(const Date& date) {
  return formatted("%04d-%02d-%02d", date.year() % 10000, date.month() % 100, date.day() % 100);
}

std::string compactText(const Date& date) {
  return formatted("%04d%02d%02d", date.year() % 10000, date.month() % 100, date.day() % 100);
}

std::string dottedText(const Date& date) {
  return formatted("%02d.%02d.%04d", date.day() % 100, date.month() % 100, date.year() % 10000);
}

}  // namespace zelvo
