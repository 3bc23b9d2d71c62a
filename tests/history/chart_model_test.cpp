/*
 * Checks what the chart is drawn from: the model made of series points, the search for the point
 * nearest to a day, and the ticks of both axes. The model tests build a short series with
 * pointsOn, pass it to makeChartModel with the range shown, and look at where lines start and
 * which points are lowest and highest. The tick tests need no model; they give a range and a limit
 * on the number of ticks.
 */
#include "history/chart_model.h"

#include <gtest/gtest.h>

namespace zelvo::history {
namespace {

// Values rise by one from "10.5", so the lowest point is the first and the highest the last.
std::vector<SeriesPoint> pointsOn(const std::vector<Date>& days) {
  std::vector<SeriesPoint> points;
  for (std::size_t i = 0; i < days.size(); ++i)
    points.push_back({days[i], std::to_string(10 + i) + ".5", PointSource::Bulletin, ""});
  return points;
}

TEST(ChartModel, WeekendsJoinTheLineAndMissingWorkingDaysBreakIt) {
  // Thu 1, Fri 2, Mon 5, Tue 6 (Wed 7 missing), Thu 8, then a whole missing week.
  const ChartModel model = makeChartModel(
      pointsOn({{2026, 1, 1}, {2026, 1, 2}, {2026, 1, 5}, {2026, 1, 6}, {2026, 1, 8}, {2026, 1, 19}}),
      {2026, 1, 1}, {2026, 1, 31});
  std::vector<bool> starts;
  for (const ChartPoint& p : model.points) starts.push_back(p.startsLine);
  // Friday 2 to Monday 5 has only a weekend between and stays joined. Thursday 8 starts a line
  // because Wednesday 7 is missing, and so does Monday 19.
  EXPECT_EQ(starts, (std::vector<bool>{true, false, false, false, true, true}));
  EXPECT_EQ(model.firstDay, dayNumber({2026, 1, 1}));
  EXPECT_EQ(model.lastDay, dayNumber({2026, 1, 31}));
  EXPECT_DOUBLE_EQ(model.points[2].value, 12.5);
  // Indexes into the points, not values.
  EXPECT_EQ(model.lowest, 0u);
  EXPECT_EQ(model.highest, 5u);
}

// A hand-typed value is a mark apart: the bank's line joins only the bank's points, and
// treats a hand-typed day as a day without a value.
TEST(ChartModel, HandTypedValuesStandApartFromTheBanksLine) {
  // Thu 1 bank, Fri 2 manual, Mon 5 bank, Tue 6 bank, Sat 10 manual, Mon 12 bank.
  std::vector<SeriesPoint> series =
      pointsOn({{2026, 1, 1}, {2026, 1, 2}, {2026, 1, 5}, {2026, 1, 6}, {2026, 1, 10}, {2026, 1, 12}});
  for (std::size_t i : {1u, 4u}) series[i].source = PointSource::ManualArchive;
  const ChartModel model = makeChartModel(series, {2026, 1, 1}, {2026, 1, 31});
  EXPECT_TRUE(model.hasManual);
  std::vector<bool> manual, starts;
  for (const ChartPoint& p : model.points) {
    manual.push_back(p.manual);
    starts.push_back(p.startsLine);
  }
  EXPECT_EQ(manual, (std::vector<bool>{false, true, false, false, true, false}));
  // Friday 2 has no bank value: Monday 5 starts a new line; Tuesday 6 to Monday 12 misses
  // Wednesday to Friday.
  EXPECT_EQ(starts, (std::vector<bool>{true, true, true, false, true, true}));
  EXPECT_FALSE(makeChartModel(pointsOn({{2026, 1, 1}}), {2026, 1, 1}, {2026, 1, 2}).hasManual);
}

TEST(ChartModel, ValuesAreReadWithAPointWhateverTheLocale) {
  std::vector<SeriesPoint> points = pointsOn({{2026, 1, 1}, {2026, 1, 2}});
  points[0].value = "0.271234";
  points[1].value = "0.01301552";
  const ChartModel model = makeChartModel(points, {2026, 1, 1}, {2026, 1, 2});
  EXPECT_DOUBLE_EQ(model.points[0].value, 0.271234);
  // The lowest is the second point, 0.01301552. A reader expecting a decimal comma would stop at
  // the point and take both values for 0.
  EXPECT_EQ(model.lowest, 1u);
  EXPECT_EQ(model.highest, 0u);
}

TEST(ChartModel, NearestPointByDay) {
  const ChartModel model =
      makeChartModel(pointsOn({{2026, 1, 1}, {2026, 1, 5}}), {2026, 1, 1}, {2026, 1, 9});
  const int first = dayNumber({2026, 1, 1});
  EXPECT_EQ(nearestPoint(model, first - 10), 0);
  // Day 2 is two days from either point. Half a day further, the distances are 2.5 and 1.5, so the
  // later point wins.
  EXPECT_EQ(nearestPoint(model, first + 2), 0);  // tie goes to the earlier
  EXPECT_EQ(nearestPoint(model, first + 2.5), 1);
  EXPECT_EQ(nearestPoint(model, first + 30), 1);
  // Without points there is no index to give, so callers must check for -1.
  EXPECT_EQ(nearestPoint(makeChartModel({}, {2026, 1, 1}, {2026, 1, 9}), first), -1);
}

TEST(ChartTicks, DateTicksFallOnRoundDays) {
  struct Row {
    const char* name;
    Date from, to;
    TickUnit unit;
    Date firstTick;
    std::size_t count;
  };
  // With at most 12 ticks the step grows with the range. The 45 days of the second row are too
  // many for daily ticks, and its Mondays from 7 September to 12 October make 6. Thirty months
  // become 10 quarters, whose unit is still Month. Over 31 years, steps of five give 2000 to 2025.
  const Row rows[] = {
      {"days", {2026, 9, 1}, {2026, 9, 8}, TickUnit::Day, {2026, 9, 1}, 8},
      {"mondays", {2026, 9, 1}, {2026, 10, 15}, TickUnit::Day, {2026, 9, 7}, 6},
      {"months", {2026, 1, 15}, {2026, 12, 31}, TickUnit::Month, {2026, 2, 1}, 11},
      {"quarters", {2020, 1, 1}, {2022, 6, 30}, TickUnit::Month, {2020, 1, 1}, 10},
      {"years", {2016, 6, 1}, {2026, 6, 1}, TickUnit::Year, {2017, 1, 1}, 10},
      {"five years", {1996, 1, 1}, {2026, 12, 31}, TickUnit::Year, {2000, 1, 1}, 6},
  };
  for (const Row& row : rows) {
    const DateTicks ticks = dateTicks(dayNumber(row.from), dayNumber(row.to), 12);
    EXPECT_EQ(ticks.unit, row.unit) << row.name;
    // Must stop the test on a wrong count, as front() below needs at least one tick.
    ASSERT_EQ(ticks.days.size(), row.count) << row.name;
    EXPECT_EQ(dateOfDayNumber(ticks.days.front()), row.firstTick) << row.name;
  }
}

TEST(ChartTicks, ValueTicksCoverTheRangeInRoundSteps) {
  // Steps of 0.1 would need 8 ticks from 1.3 to 2.0; steps of 0.2 need 5, from 1.2 to 2.0.
  const ValueTicks ticks = valueTicks(1.3421, 1.9876, 6);
  EXPECT_DOUBLE_EQ(ticks.step, 0.2);
  EXPECT_DOUBLE_EQ(ticks.low, 1.2);
  EXPECT_DOUBLE_EQ(ticks.high, 2.0);
  EXPECT_EQ(ticks.decimals, 1);
  // Equal ends have no extent to divide, so the range must be widened on both sides.
  const ValueTicks flat = valueTicks(41, 41, 6);
  EXPECT_LT(flat.low, 41);
  EXPECT_GT(flat.high, 41);
  const ValueTicks tiny = valueTicks(0.0000411, 0.0000470, 5);
  // Steps of 0.000001 would take 7 ticks, over the limit of 5. The decimals must follow the step,
  // or the labels would all look alike.
  EXPECT_DOUBLE_EQ(tiny.step, 0.000002);
  EXPECT_EQ(tiny.decimals, 6);
}

}  // namespace
}  // namespace zelvo::history
