/*
 * Checks the conversions between calendar dates, day numbers counted from 1 January 1970, weekdays
 * and their text forms. Long runs of days test the arithmetic; fixed dates pin down where the
 * counting starts.
 */
#include "history/calendar_date.h"

#include <gtest/gtest.h>

namespace zelvo::history {
namespace {

TEST(CalendarDate, DayNumbersRoundTripOverFourCenturies) {
  int previous = dayNumber({1799, 12, 31});
  for (int year = 1800; year <= 2200; ++year)
    for (int month = 1; month <= 12; ++month)
      for (int day = 1; day <= 31; ++day) {
        // Tries 31 days in every month and skips those that don't exist, so a wrong leap-year rule
        // also breaks the count below.
        if (!isValidDate(year, month, day)) continue;
        const Date date{year, month, day};
        const int number = dayNumber(date);
        // Each day must be exactly one more than the day before. ASSERT ends the test at the first
        // break, as `previous` would be wrong from there on.
        ASSERT_EQ(number, previous + 1) << isoText(date);
        ASSERT_EQ(dateOfDayNumber(number), date) << isoText(date);
        previous = number;
      }
}

TEST(CalendarDate, KnownDaysAndWeekdays) {
  EXPECT_EQ(dayNumber({1970, 1, 1}), 0);
  EXPECT_EQ(dayNumber({2005, 1, 1}), 12784);
  EXPECT_EQ(weekday({2005, 1, 1}), 5);    // Saturday
  EXPECT_EQ(weekday({2026, 9, 28}), 0);   // Monday
  // Day number -4: a plain remainder would be negative here, but the weekday must stay within 0 to
  // 6.
  EXPECT_EQ(weekday({1969, 12, 28}), 6);  // Sunday, before the epoch
}

TEST(CalendarDate, ParsesOnlyRealDaysInTheIsoForm) {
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
  };
  for (const Row& row : rows) {
    const std::optional<Date> date = parseIsoDate(row.text);
    EXPECT_EQ(date.has_value(), row.valid) << row.name;
    if (date) {
      EXPECT_EQ(isoText(*date), row.text) << row.name;
    }
  }
  EXPECT_EQ(compactText({2026, 9, 28}), "20260928");
  EXPECT_EQ(dottedText({2026, 9, 8}), "08.09.2026");
}

}  // namespace
}  // namespace zelvo::history
