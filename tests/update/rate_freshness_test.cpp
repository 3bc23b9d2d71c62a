// The bank's clock and the decision whether a newer bulletin is due: Istanbul time from
// the zone file whatever the process's zone, the weekday 15:30 schedule, and the quiet
// after a try that brought nothing or failed.

#include "update/rate_freshness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>

#include "rates/cp1254.h"
#include "rates/default_page.h"
#include "rates/file_io.h"
#include "tests/support/test_folder.h"

namespace zelvo {
namespace {

const ZoneOffsets& istanbul() { return istanbulZone(); }

// The instant of an Istanbul wall-clock time.
std::int64_t at(int year, int month, int day, int hour, int minute) {
  // The time goes in as minutes since midnight, and instantOf takes the zone's offset off again:
  // 15:30 is minute 930, and on 28 September 2026 it gives 12:30 UTC.
  return instantOf({year, month, day}, hour * 60 + minute, istanbul());
}

// Three successive publication days with a weekend after the first, so Friday's bulletin stays the
// newest until Monday 15:30.
constexpr Date kFriday{2026, 9, 25};
constexpr Date kMonday{2026, 9, 28};
constexpr Date kTuesday{2026, 9, 29};

// New York is behind UTC and Istanbul ahead of it, so a conversion that used the process's zone
// would give visibly different offsets and dates.
TEST(IstanbulTime, ComesFromTheZoneFileWhateverTheProcessZone) {
  // The process's own zone must not leak in.
  const char* saved = std::getenv("TZ");
  // Copied because setenv may invalidate the text getenv returned. After that, saved is only
  // tested for null.
  const std::string savedTz = saved ? saved : "";
  setenv("TZ", "America/New_York", 1);
  // The C runtime takes over a changed TZ here; without the call it could go on using the zone it
  // had read before.
  tzset();
  struct Case {
    const char* name;
    std::int64_t utc;
    int offset;
  };
  // The two 2010 rows differ by an hour, which a fixed offset could not give; the two 2026 rows
  // show the same offset in winter and in September.
  const Case cases[] = {
      {"2026_all_year_plus_three", 1790000000, 3 * 3600},  // 2026-09-21
      {"winter_2026", 1767225600, 3 * 3600},               // 2026-01-01 00:00 UTC
      {"summer_2010_eest", 1278028800, 3 * 3600},          // 2010-07-02
      {"winter_2010_eet", 1262390400, 2 * 3600},           // 2010-01-02
  };
  for (const Case& c : cases) EXPECT_EQ(istanbul().offsetAt(c.utc), c.offset) << c.name;
  // 14:13:20 UTC plus three hours is 17:13:20. The seconds are dropped, which leaves minute 1033,
  // and weekday 0 is Monday.
  const CivilTime t = civilTime(1790000000, istanbul());  // 2026-09-21 14:13:20 UTC
  EXPECT_EQ(t.date, (Date{2026, 9, 21}));
  EXPECT_EQ(t.weekday, 0);
  EXPECT_EQ(t.minuteOfDay, 17 * 60 + 13);
  // The way there and back: at() turns the wall-clock time into an instant, civilTime must return
  // the same minute, and that minute is the one the schedule uses.
  EXPECT_EQ(civilTime(at(2026, 9, 28, 15, 30), istanbul()).minuteOfDay, kPublicationMinute);
  EXPECT_EQ(at(2026, 9, 28, 15, 30), 1790598600);  // 12:30 UTC
  // A TZ that was not set is removed again instead of being set to empty, since an empty TZ means
  // UTC and not the system's zone. Later tests in this process would otherwise run in a different
  // zone.
  if (saved) setenv("TZ", savedTz.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

// The instant is in January 2010, when the real zone data say UTC+2. An answer of +3 can therefore
// come only from the fallback.
TEST(IstanbulTime, WithoutZoneDataItIsUtcPlusThree) {
  test_support::TestFolder folder;
  EXPECT_EQ(istanbulZoneFrom(folder.path() / "missing").offsetAt(1262390400), 3 * 3600);
  // The text begins like a zone file and then goes wrong, so looking at the first bytes is not
  // enough to refuse it.
  ASSERT_TRUE(writeFileAtomically(folder.path() / "broken", "TZif2 not a zone file"));
  EXPECT_EQ(istanbulZoneFrom(folder.path() / "broken").offsetAt(1262390400), 3 * 3600);
  // The real file, cut anywhere, is refused rather than read half.
  const std::optional<std::string> whole = readFileBytes("/usr/share/zoneinfo/Europe/Istanbul");
  // The test needs the system's zone data. Without them it stops here, before the optional is
  // dereferenced.
  ASSERT_TRUE(whole);
  EXPECT_TRUE(ZoneOffsets::fromTzif(*whole));
  // The cuts fall at ten bytes, at 44 and in the middle. Each has to be noticed from the sizes,
  // because the bytes that are left are genuine.
  for (std::size_t size : {std::size_t{10}, std::size_t{44}, whole->size() / 2})
    EXPECT_FALSE(ZoneOffsets::fromTzif(std::string_view(*whole).substr(0, size))) << size;
}

TEST(IstanbulTime, CalendarArithmeticAgreesWithTheCRuntime) {
  // Runs from about 30 years before the epoch to 80 after it. Each step is 37 days, one hour and
  // one second, so the samples, about a thousand, wander through the months, weekdays and times of
  // day. Negative instants are included because plain integer division would round them towards
  // the epoch.
  for (std::int64_t instant = -86400LL * 365 * 30; instant < 86400LL * 365 * 80; instant += 86400LL * 37 + 3601) {
    const std::time_t t = static_cast<std::time_t>(instant);
    std::tm utc{};
    gmtime_r(&t, &utc);
    // A fixed offset of zero makes the civil time UTC, which is what gmtime_r returns.
    const CivilTime civil = civilTime(instant, ZoneOffsets::fixed(0));
    // The C runtime counts years from 1900 and months from 0; Date holds both as they are written.
    ASSERT_EQ(civil.date, (Date{utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday})) << instant;
    // The C runtime's week begins with Sunday as 0, CivilTime's with Monday: Sunday gives (0 + 6)
    // % 7 = 6 and Monday (1 + 6) % 7 = 0.
    ASSERT_EQ(civil.weekday, (utc.tm_wday + 6) % 7) << instant;
    ASSERT_EQ(civil.minuteOfDay, utc.tm_hour * 60 + utc.tm_min) << instant;
  }
}

// No earlier try is passed here, so the answer rests on the stored day and the clock alone.
TEST(RateFreshness, FollowsTheWeekdaySchedule) {
  struct Case {
    const char* name;
    std::optional<Date> stored;
    std::int64_t now;
    bool due;
    // The newest weekday whose 15:30 has come by now, whatever is stored.
    Date latest;
    std::int64_t nextCheck;  // 0: now
  };
  const std::int64_t mondayPublication = at(2026, 9, 28, 15, 30);
  // At 15:30 sharp the new bulletin already counts as published, one minute earlier it does not.
  // When nothing is due, the next check is the first publication after both now and the stored
  // day: with Tuesday's bulletin stored on Monday, it is Wednesday 15:30 and not Tuesday. At
  // midnight on Tuesday the latest is still Monday's.
  const Case cases[] = {
      {"friday_after_its_own_bulletin", kFriday, at(2026, 9, 25, 18, 0), false, kFriday, mondayPublication},
      {"saturday", kFriday, at(2026, 9, 26, 12, 0), false, kFriday, mondayPublication},
      {"sunday_late", kFriday, at(2026, 9, 27, 23, 59), false, kFriday, mondayPublication},
      {"monday_1529", kFriday, at(2026, 9, 28, 15, 29), false, kFriday, mondayPublication},
      {"monday_1530", kFriday, mondayPublication, true, kMonday, 0},
      {"monday_1600", kFriday, at(2026, 9, 28, 16, 0), true, kMonday, 0},
      {"saturday_with_thursdays", Date{2026, 9, 24}, at(2026, 9, 26, 12, 0), true, kFriday, 0},
      {"weeks_old", Date{2026, 9, 1}, at(2026, 9, 26, 12, 0), true, kFriday, 0},
      {"no_stored_bulletin", std::nullopt, at(2026, 9, 26, 12, 0), true, kFriday, 0},
      {"monday_with_mondays", kMonday, at(2026, 9, 28, 16, 0), false, kMonday, at(2026, 9, 29, 15, 30)},
      {"stored_from_the_future", kTuesday, at(2026, 9, 28, 16, 0), false, kMonday, at(2026, 9, 30, 15, 30)},
      {"midnight_istanbul_is_2100_utc", kFriday, at(2026, 9, 29, 0, 0), true, kMonday, 0},
  };
  for (const Case& c : cases) {
    const Freshness f = rateFreshness(c.stored, c.now, std::nullopt);
    EXPECT_EQ(f.due, c.due) << c.name;
    // Without a record of a try the two flags agree. They part only after a try, as the next test
    // shows.
    EXPECT_EQ(f.newerPublished, c.due) << c.name;
    EXPECT_EQ(f.latest, c.latest) << c.name;
    EXPECT_EQ(f.nextCheck, c.nextCheck == 0 ? c.now : c.nextCheck) << c.name;
  }
}

// A record affects two things: for a while it holds back the next try, and its outcome decides
// whether a newer bulletin is still believed to exist.
TEST(RateFreshness, QuietAfterATryThatBroughtNothingOrFailed) {
  // Half an hour after Monday's publication, so the quiet time ends at 16:30, well before the day
  // does.
  const std::int64_t tried = at(2026, 9, 28, 16, 0);
  // The same awaited day and moment with two outcomes. After NothingNewer the day is taken for a
  // probable holiday: newerPublished turns false, and by the next morning it is given up until the
  // next publication. After Failed the bulletin is still believed to be there and is tried again
  // the next morning.
  const UpdateTry holiday{kMonday, tried, TryOutcome::NothingNewer};
  const UpdateTry offline{kMonday, tried, TryOutcome::Failed};
  struct Case {
    const char* name;
    UpdateTry record;
    std::int64_t now;
    bool due;
    bool newerPublished;
    std::int64_t nextCheck;
  };
  // The quiet ends exactly at tried + kQuietAfterTrySeconds: 29 minutes and 59 seconds after the
  // try it still holds, at the limit a try is due. On Tuesday at 15:30 the awaited day becomes
  // Tuesday, so Monday's record no longer applies and newerPublished is true again. The last two
  // rows have records that do not count, so the result is the one without a record.
  const Case cases[] = {
      {"holiday_quiet", holiday, tried + 60, false, false, tried + kQuietAfterTrySeconds},
      {"holiday_29_minutes", holiday, tried + 29 * 60 + 59, false, false, tried + kQuietAfterTrySeconds},
      {"holiday_30_minutes_later_again", holiday, tried + kQuietAfterTrySeconds, true, false, 0},
      {"holiday_evening_again", holiday, at(2026, 9, 28, 23, 0), true, false, 0},
      {"holiday_next_morning_given_up", holiday, at(2026, 9, 29, 9, 0), false, false, at(2026, 9, 29, 15, 30)},
      {"holiday_next_publication", holiday, at(2026, 9, 29, 15, 30), true, true, 0},
      {"offline_quiet", offline, tried + 60, false, true, tried + kQuietAfterTrySeconds},
      {"offline_again", offline, tried + kQuietAfterTrySeconds, true, true, 0},
      {"offline_next_morning_again", offline, at(2026, 9, 29, 9, 0), true, true, 0},
      {"try_for_an_older_day_ignored", UpdateTry{kFriday, tried, TryOutcome::Failed}, tried + 60, true, true, 0},
      {"try_in_the_future_ignored", UpdateTry{kMonday, tried + 3600, TryOutcome::Failed}, tried, true, true, 0},
  };
  for (const Case& c : cases) {
    // Friday's bulletin is stored in all rows, so what is awaited is Monday's and, from Tuesday
    // 15:30, Tuesday's.
    const Freshness f = rateFreshness(kFriday, c.now, c.record);
    EXPECT_EQ(f.due, c.due) << c.name;
    EXPECT_EQ(f.newerPublished, c.newerPublished) << c.name;
    EXPECT_EQ(f.nextCheck, c.nextCheck == 0 ? c.now : c.nextCheck) << c.name;
  }
}

// A kur.deneme whose `at` cannot be a try for the awaited day is ignored, as if there
// were none: before that day's 15:30 (a Thursday try recorded as awaiting Friday used to
// make Friday 16:00 skip to Monday), after now, or anywhere in the range of the number.
TEST(RateFreshness, ATryThatCannotBeOneForTheAwaitedDayIsIgnored) {
  const std::int64_t fridayPublication = at(2026, 9, 25, 15, 30);
  // Only 15 minutes after publication, so even a try made at 15:30 sharp is still within its quiet
  // time, and a record that counts can be told from one that is ignored.
  const std::int64_t now = at(2026, 9, 25, 15, 45);  // stored: Thursday's; Friday's is due
  const Date thursday{2026, 9, 24};
  struct Case {
    const char* name;
    std::int64_t at;
    bool counts;  // taken as Friday's try (then 30 quiet minutes from it)
  };
  // A record counts from 15:30 of the awaited day up to now, both ends included. The extreme
  // values guard the arithmetic: now minus the smallest number, or the largest plus the quiet
  // seconds, would overflow, so the range has to be checked before any sum is made.
  const Case cases[] = {
      {"thursday_afternoon", at(2026, 9, 24, 16, 0), false},
      {"friday_morning", at(2026, 9, 25, 10, 0), false},
      {"one_second_before_1530", fridayPublication - 1, false},
      {"at_1530", fridayPublication, true},
      {"at_1540", fridayPublication + 600, true},
      {"now", now, true},
      {"one_second_after_now", now + 1, false},
      {"zero", 0, false},
      {"minus_one", -1, false},
      {"int64_min", std::numeric_limits<std::int64_t>::min(), false},
      {"int64_min_plus_one", std::numeric_limits<std::int64_t>::min() + 1, false},
      {"int64_max", std::numeric_limits<std::int64_t>::max(), false},
  };
  // Whether a record counts must not depend on its outcome, so both go through the same rows.
  for (const TryOutcome outcome : {TryOutcome::NothingNewer, TryOutcome::Failed}) {
    for (const Case& c : cases) {
      const Freshness f = rateFreshness(thursday, now, UpdateTry{kFriday, c.at, outcome});
      EXPECT_EQ(f.latest, kFriday) << c.name;
      EXPECT_EQ(f.due, !c.counts) << c.name;
      // A try at 15:40 that counts moves the next check to 16:10; an ignored one leaves it at now.
      EXPECT_EQ(f.nextCheck, c.counts ? c.at + kQuietAfterTrySeconds : now) << c.name;
      // Only a try that counts and found nothing newer withdraws the belief that a bulletin is
      // out.
      EXPECT_EQ(f.newerPublished, !(c.counts && outcome == TryOutcome::NothingNewer)) << c.name;
    }
  }
  // The case of the fault: a Thursday try marked as awaiting Friday, read on Friday at
  // 16:00, must not give Friday up for Monday.
  const Freshness friday = rateFreshness(thursday, at(2026, 9, 25, 16, 0),
                                         UpdateTry{kFriday, at(2026, 9, 24, 16, 0), TryOutcome::NothingNewer});
  // Still due at 16:00, because the record's own time lies before Friday's 15:30 although it names
  // Friday.
  EXPECT_TRUE(friday.due);
  EXPECT_TRUE(friday.newerPublished);
}

// Istanbul's civil time of any instant, the ends of the range included, without
// overflow (the sanitizer build checks it) and with a minute and weekday in range.
TEST(IstanbulTime, AnyInstantHasACivilTime) {
  // The third value is the last second of the incomplete day at the bottom of the range, whose
  // midnight lies below the smallest number. The value 10799 below the maximum is the first that
  // overflows if three hours, 10800 seconds, are simply added.
  const std::int64_t extremes[] = {std::numeric_limits<std::int64_t>::min(),
                                   std::numeric_limits<std::int64_t>::min() + 1,
                                   std::numeric_limits<std::int64_t>::min() / 86400 * 86400 - 1,
                                   -1,
                                   0,
                                   std::numeric_limits<std::int64_t>::max() - 10799,
                                   std::numeric_limits<std::int64_t>::max()};
  for (const std::int64_t instant : extremes) {
    // The eastern offset pushes past the upper end of the range and the western one past the
    // lower, so both directions are tried.
    for (const ZoneOffsets& zone : {istanbul(), ZoneOffsets::fixed(14 * 3600), ZoneOffsets::fixed(-12 * 3600)}) {
      const CivilTime t = civilTime(instant, zone);
      EXPECT_GE(t.minuteOfDay, 0) << instant;
      EXPECT_LT(t.minuteOfDay, 1440) << instant;
      EXPECT_GE(t.weekday, 0) << instant;
      EXPECT_LT(t.weekday, 7) << instant;
    }
  }
  // Around the epoch the offset still moves the day: 1969-12-31 23:00 UTC is 02:00 in
  // Istanbul on 1 January 1970 (UTC+3 when the zone data lack that year, +2 with them).
  const CivilTime newYear = civilTime(-3600, ZoneOffsets::fixed(3 * 3600));
  EXPECT_EQ(newYear.date, (Date{1970, 1, 1}));
  EXPECT_EQ(newYear.minuteOfDay, 2 * 60);
  EXPECT_EQ(newYear.weekday, 3);  // a Thursday
  // The opposite case: the epoch seen from one hour west is 23:00 on the day before, a Wednesday,
  // and so weekday 2.
  const CivilTime eve = civilTime(0, ZoneOffsets::fixed(-3600));
  EXPECT_EQ(eve.date, (Date{1969, 12, 31}));
  EXPECT_EQ(eve.minuteOfDay, 23 * 60);
  EXPECT_EQ(eve.weekday, 2);
}

// The day stored in the page is what the schedule compares with, so a date that cannot be read
// must give no day instead of a wrong one.
TEST(StoredBulletin, DayAndNumberOfTheStoredPage) {
  // Here the day comes first, unlike the month-first date in the page's own text.
  EXPECT_EQ(pageDateDay("27/08/2004"), (Date{2004, 8, 27}));
  // In order: nothing, one character short, a day February does not have, the wrong separators and
  // order, and a letter among the digits.
  for (const char* bad : {"", "08/27/200", "31/02/2004", "2004-08-27", "27/08/20x4"})
    EXPECT_EQ(pageDateDay(bad), std::nullopt) << bad;
  // A page without a number is not an error; the number just stays empty.
  EXPECT_EQ(storedBulletinOfPage("<HR>no number here").number, "");
  const StoredBulletin builtIn = storedBulletinOfPage(defaultPage());
  EXPECT_EQ(builtIn.day, (Date{2004, 8, 27}));
  EXPECT_EQ(builtIn.number, "2004/166");
}

TEST(UpdateTryFile, RoundTripsAndRefusesWhatIsNotOne) {
  test_support::TestFolder folder;
  // A folder without the file means that there was no try, not that something failed.
  EXPECT_EQ(readUpdateTry(folder.path()), std::nullopt);
  const UpdateTry record{kMonday, 1790602800, TryOutcome::NothingNewer};
  ASSERT_TRUE(writeUpdateTry(folder.path(), record));
  // The exact bytes are fixed, with a CR LF after each line, because a later run reads this file
  // back.
  EXPECT_EQ(readFileBytes(folder.path() / kUpdateTryFile),
            "awaited=2026-09-28\r\nat=1790602800\r\noutcome=nothing-newer\r\n");
  EXPECT_EQ(readUpdateTry(folder.path()), record);
  // An instant of 5 is far from any possible try and is still parsed. Whether a try can belong to
  // the awaited day is judged by rateFreshness, not here.
  const UpdateTry failed{kMonday, 5, TryOutcome::Failed};
  EXPECT_EQ(parseUpdateTry(updateTryText(failed)), failed);
  // One flaw each: an empty file, a missing outcome, 30 February, a stray letter after the number
  // and an unknown outcome. A record is taken whole or not at all.
  for (const char* bad : {"", "awaited=2026-09-28\nat=5\n", "awaited=2026-02-30\nat=5\noutcome=failed\n",
                          "awaited=2026-09-28\nat=5x\noutcome=failed\n",
                          "awaited=2026-09-28\nat=5\noutcome=maybe\n"})
    EXPECT_EQ(parseUpdateTry(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace zelvo
