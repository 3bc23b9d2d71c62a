/*
 * Turns a rate series into chart positions and picks tick places for both axes, with plain
 * functions that keep no state between calls. makeChartModel converts dates to day numbers and
 * texts to doubles in one pass, decides at each bank point whether the line goes on, then scans
 * for the extremes. The tick functions work from the axis limits alone, trying steps from fine to
 * coarse and taking the first that fits.
 */
#include "history/chart_model.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace zelvo::history {
namespace {

// Text that does not begin with a number gives 0, as the parse result is not checked.
double approximate(const std::string& text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);  // never the locale's comma
  return value;
}

// Whether a working day lies strictly between the two days.
bool workingDayBetween(int earlierDay, int laterDay) {
  for (int day = earlierDay + 1; day < laterDay; ++day)
    if (weekdayIndex(dateOfDayNumber(day)) < 5) return true;
  return false;
}

// Months counted through the years, so ranges over a year's end stay plain arithmetic: March 2024
// is 24290, and 24290 / 12 and 24290 % 12 + 1 give back 2024 and 3.
int monthIndex(const Date& date) { return date.year() * 12 + date.month() - 1; }

}  // namespace

ChartModel makeChartModel(const std::vector<SeriesPoint>& series, const Date& from,
                          const Date& to) {
  ChartModel model;
  model.firstDay = dayNumber(from);
  // A range given backwards shrinks to its first day.
  model.lastDay = std::max(model.firstDay, dayNumber(to));
  model.points.reserve(series.size());
  int previous = 0;  // day of the last bank point, 0 before the first
  bool anyBankPoint = false;
  for (const SeriesPoint& point : series) {
    ChartPoint chartPoint{dayNumber(point.date), approximate(point.value), true,
                          point.source == PointSource::ManualArchive};
    if (chartPoint.manual) {
      model.hasManual = true;
    } else {
      // The flag is needed beside previous because 0 is itself a day, 1970-01-01. Friday to Monday
      // has only a weekend between, so the line goes on; Friday to Tuesday skips a Monday and
      // breaks it.
      if (anyBankPoint)
        // More than a weekend's distance needs the slow check; a week holds a working day.
        chartPoint.startsLine = chartPoint.day - previous > 7 ||
                                (chartPoint.day - previous > 1 &&
                                 workingDayBetween(previous, chartPoint.day));
      previous = chartPoint.day;
      anyBankPoint = true;
    }
    model.points.push_back(chartPoint);
  }
  for (std::size_t i = 1; i < model.points.size(); ++i) {
    if (model.points[i].value < model.points[model.lowest].value) model.lowest = i;
    if (model.points[i].value > model.points[model.highest].value) model.highest = i;
  }
  return model;
}

// A binary search, so the points must be in ascending day order.
int nearestPoint(const ChartModel& model, double day) {
  if (model.points.empty()) return -1;
  const auto after = std::lower_bound(model.points.begin(), model.points.end(), day,
                                      [](const ChartPoint& p, double d) { return p.day < d; });
  if (after == model.points.begin()) return 0;
  if (after == model.points.end()) return static_cast<int>(model.points.size()) - 1;
  const auto before = after - 1;
  const int index = day - before->day <= after->day - day ? static_cast<int>(before - model.points.begin())
                                                         : static_cast<int>(after - model.points.begin());
  return index;
}

DateTicks dateTicks(int firstDay, int lastDay, int maxTicks) {
  maxTicks = std::max(maxTicks, 1);
  const int span = lastDay - firstDay + 1;
  DateTicks ticks;
  for (int step : {1, 2, 7}) {
    // Division rounded up: 30 days with maxTicks 6 give 30, 15 and then 5, so weekly ticks are
    // taken.
    if ((span + step - 1) / step > maxTicks) continue;
    ticks.unit = TickUnit::Day;
    // Weekly ticks fall on Mondays (day 4 after 1970-01-01, a Thursday, is a Monday).
    const int phase = step == 7 ? 4 : 0;
    // A negative dividend leaves a negative remainder, hence the added step: from day 10, (4 - 10)
    // % 7 is -6, which becomes 1, so the first Monday is day 11.
    int day = firstDay + ((phase - firstDay) % step + step) % step;
    for (; day <= lastDay; day += step) ticks.days.push_back(day);
    return ticks;
  }
  const Date first = dateOfDayNumber(firstDay);
  const Date last = dateOfDayNumber(lastDay);
  const int months = monthIndex(last) - monthIndex(first) + 1;
  for (int step : {1, 2, 3, 6}) {
    if (months / step > maxTicks) continue;
    ticks.unit = TickUnit::Month;
    for (int m = monthIndex(first); m <= monthIndex(last); ++m) {
      // 12 is a multiple of each step, so the ticks keep to the same months every year: step 3
      // gives January, April, July and October.
      if (m % step != 0) continue;
      const int day = dayNumber({m / 12, m % 12 + 1, 1});
      if (day >= firstDay && day <= lastDay) ticks.days.push_back(day);
    }
    return ticks;
  }
  ticks.unit = TickUnit::Year;
  const int years = last.year() - first.year() + 1;
  // Ends because the growing yearStep brings the quotient down to 0, and maxTicks is at least 1.
  for (long step = 1;; step *= 10)
    for (long factor : {1, 2, 5}) {
      const long yearStep = step * factor;
      if (years / yearStep > maxTicks) continue;
      for (int year = first.year(); year <= last.year(); ++year) {
        if (year % yearStep != 0) continue;
        const int day = dayNumber({year, 1, 1});
        if (day >= firstDay && day <= lastDay) ticks.days.push_back(day);
      }
      return ticks;
    }
}

ValueTicks valueTicks(double low, double high, int maxTicks) {
  maxTicks = std::max(maxTicks, 1);
  // Equal limits would make the rough step 0, which has no finite logarithm.
  if (!(high > low)) {
    const double band = std::abs(low) > 0 ? std::abs(low) * 0.01 : 1.0;
    low -= band;
    high += band;
  }
  const double rough = (high - low) / maxTicks;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double step = power * 10;
  // For 1.12 to 1.97 in 5 steps, rough is 0.17 and power 0.1, so factor 2 gives step 0.2 and an
  // axis from 1.0 to 2.0.
  for (double factor : {1.0, 2.0, 5.0, 10.0})
    if (rough <= factor * power) {
      step = factor * power;
      break;
    }
  ValueTicks ticks;
  ticks.step = step;
  ticks.low = std::floor(low / step) * step;
  ticks.high = std::ceil(high / step) * step;
  // The small addend keeps a power of ten whose logarithm lands just below a whole number from
  // gaining a digit. Step 0.2 gives 1 decimal, step 20 gives 0.
  ticks.decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
  return ticks;
}

}  // namespace zelvo::history
