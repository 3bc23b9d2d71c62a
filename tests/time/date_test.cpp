// Zelvo's one date type: its text forms, what the ISO form refuses, and day arithmetic
// across leap years and the epoch, before 1970 too.

#include "time/date.h"

#include <gtest/gtest.h>

namespace zelvo {
namespace {

TEST(Date, DayNumbersRoundTripOverFourCenturies) {
  int previous = dayNumber({1799, 12, 31});
  for (int year = 1800; year <= 2200; ++year)
    for (int month = 1; month <= 12; ++month)
      for (int day = 1; day <= 31; ++day) {
        if (!isCalendarDate(year, month, day)) continue;
        const Date date{year, month, day};
        const int number = dayNumber(date);
        ASSERT_EQ(number, previous + 1) << isoText(date);
        ASSERT_EQ(dateOfDayNumber(number), date) << isoText(date);
        previous = number;
      }
}

// Day numbers and weekdays of days whose count and weekday are known, around the epoch
// and at the ends of the four-digit years.
TEST(Date, KnownDaysAndWeekdays) {
  struct Row {
    Date date;
    int number;
    int weekday;  // 0 Monday .. 6 Sunday
  };
  const Row rows[] = {
      {{1970, 1, 1}, 0, 3},          {{1969, 12, 31}, -1, 2},     {{1969, 12, 28}, -4, 6},
      {{1960, 2, 29}, -3594, 0},     {{1900, 3, 1}, -25508, 3},   {{1899, 12, 31}, -25568, 6},
      {{2000, 2, 29}, 11016, 1},     {{2005, 1, 1}, 12784, 5},    {{2026, 9, 28}, 20724, 0},
      {{1000, 1, 1}, -354285, 2},    {{9999, 12, 31}, 2932896, 4},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(dayNumber(row.date), row.number) << isoText(row.date);
    EXPECT_EQ(dateOfDayNumber(row.number), row.date) << isoText(row.date);
    EXPECT_EQ(weekdayIndex(row.date), row.weekday) << isoText(row.date);
  }
}

TEST(Date, AddsDaysAndCountsTheDaysBetween) {
  struct Row {
    Date from;
    int days;
    Date to;
  };
  const Row rows[] = {
      {{2020, 2, 28}, 1, {2020, 2, 29}},    // leap year
      {{2021, 2, 28}, 1, {2021, 3, 1}},     // common year
      {{1900, 2, 28}, 1, {1900, 3, 1}},     // a century without a leap day
      {{2000, 2, 28}, 1, {2000, 2, 29}},    // every 400 years with one
      {{2099, 12, 31}, 1, {2100, 1, 1}},
      {{1970, 1, 1}, -1, {1969, 12, 31}},   // across the epoch, both ways
      {{1969, 12, 31}, 1, {1970, 1, 1}},
      {{1960, 2, 29}, 366, {1961, 3, 1}},   // before 1970, over a leap day
      {{2004, 8, 27}, 5887, {2020, 10, 9}},
      {{2026, 9, 28}, 0, {2026, 9, 28}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(addDays(row.from, row.days), row.to) << isoText(row.from) << " + " << row.days;
    EXPECT_EQ(daysBetween(row.from, row.to), row.days) << isoText(row.from) << " .. " << isoText(row.to);
    EXPECT_EQ(daysBetween(row.to, row.from), -row.days) << isoText(row.to) << " .. " << isoText(row.from);
  }
  // Order is by time, whatever the fields' sizes.
  EXPECT_LT((Date{2019, 12, 31}), (Date{2020, 1, 1}));
  EXPECT_LT((Date{2020, 1, 31}), (Date{2020, 2, 1}));
  EXPECT_LT((Date{1969, 12, 31}), (Date{1970, 1, 1}));
  EXPECT_FALSE((Date{2020, 1, 1}) < (Date{2020, 1, 1}));
}

TEST(Date, TextForms) {
  struct Row {
    Date date;
    const char* iso;
    const char* compact;
    const char* dotted;
  };
  const Row rows[] = {
      {{2026, 9, 28}, "2026-09-28", "20260928", "28.09.2026"},
      {{2026, 9, 8}, "2026-09-08", "20260908", "08.09.2026"},
      {{1969, 12, 31}, "1969-12-31", "19691231", "31.12.1969"},
      {{1000, 1, 1}, "1000-01-01", "10000101", "01.01.1000"},
      {{9999, 12, 31}, "9999-12-31", "99991231", "31.12.9999"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(isoText(row.date), row.iso);
    EXPECT_EQ(compactText(row.date), row.compact);
    EXPECT_EQ(dottedText(row.date), row.dotted);
    EXPECT_EQ(parseIsoDate(row.iso), row.date) << row.iso;
  }
}

TEST(Date, ParsesOnlyRealDaysInTheIsoForm) {
  struct Row {
    const char* name;
    const char* text;
    bool valid;
  };
  const Row rows[] = {
      {"plain", "2026-09-28", true},          {"leap day", "2024-02-29", true},
      {"no leap day", "2023-02-29", false},   {"century no leap", "1900-02-29", false},
      {"month 13", "2026-13-01", false},      {"day 0", "2026-01-00", false},
      {"short", "2026-9-28", false},          {"slashes", "2026/09/28", false},
      {"letters", "2026-0a-28", false},       {"trailing", "2026-09-28x", false},
      {"year 0", "0000-01-01", false},        {"empty", "", false},
      {"year before 1000", "0999-12-31", false}, {"year 1000", "1000-01-01", true},
      {"day 32", "2026-01-32", false},        {"april 31", "2026-04-31", false},
      {"sign", "+202-09-28", false},          {"blank", "2026-09- 8", false},
  };
  for (const Row& row : rows) {
    const std::optional<Date> date = parseIsoDate(row.text);
    EXPECT_EQ(date.has_value(), row.valid) << row.name;
    if (date) {
      EXPECT_EQ(isoText(*date), row.text) << row.name;
    }
  }
}

// Fields from any int: only real days with four-digit years, and no Date made of the
// others (a month of 269 would wrap to 13 in the calendar's byte).
TEST(Date, CalendarDatesFromFields) {
  EXPECT_EQ(calendarDate(2012, 2, 29), (Date{2012, 2, 29}));
  struct Row {
    int year, month, day;
  };
  const Row refused[] = {{2010, 2, 29}, {1900, 2, 29}, {2010, 4, 31}, {2010, 1, 0}, {2010, 13, 1},
                         {2010, 0, 1},  {999, 1, 1},   {10000, 1, 1}, {2010, 269, 1}, {2010, 1, 257},
                         {-2010, 1, 1}, {2010, -1, 1}, {2010, 1, -1}, {67546, 1, 1}};
  for (const Row& row : refused) {
    EXPECT_FALSE(isCalendarDate(row.year, row.month, row.day)) << row.year << "-" << row.month << "-" << row.day;
    EXPECT_EQ(calendarDate(row.year, row.month, row.day), std::nullopt) << row.year << "-" << row.month;
  }
}

}  // namespace
}  // namespace zelvo
