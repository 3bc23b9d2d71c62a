#pragma once
// What the rate chart shows, computed without drawing: the points on a day axis, where
// the line breaks, the first, last, lowest and highest values, and the ticks of both
// axes. The Qt painter only maps these to pixels.
//
// The line joins two neighbouring points when no working day (Monday to Friday) lies
// between them without a value, so weekends never break it; a working day without a
// bulletin (a holiday, or a day not fetched) leaves a gap.
//
// Values typed by hand (manual archives, "El ile") are marks of their own, never part
// of the bank's line: the line joins the bank's points only, as if the hand-entered days
// had no value.
//
// Values are exact decimal texts in the series; the chart positions them by their
// double approximation, which only ever decides pixels and tick places.

#include <cstddef>
#include <string>
#include <vector>

#include "time/date.h"
#include "history/rate_series.h"

namespace zelvo::history {

struct ChartPoint {
  int day = 0;             // dayNumber of the point's date
  double value = 0;        // for positioning only
  bool startsLine = true;  // not joined to the bank point before it (always for a manual one)
  bool manual = false;     // typed by hand: drawn as a mark apart from the line
};

struct ChartModel {
  int firstDay = 0;  // the axis spans the requested range, not only the points
  int lastDay = 0;
  std::vector<ChartPoint> points;  // in series order, one per series point
  // Indexes into points (and the series), meaningful only when points is not empty;
  // ties go to the earliest day.
  std::size_t lowest = 0;
  std::size_t highest = 0;
  bool hasManual = false;  // some point is manual (the chart then names both marks)
};

ChartModel makeChartModel(const std::vector<SeriesPoint>& series, const Date& from,
                          const Date& to);

// The index of the point nearest to `day` (ties to the earlier), or -1 when there is none.
int nearestPoint(const ChartModel& model, double day);

enum class TickUnit { Day, Month, Year };

struct DateTicks {
  TickUnit unit = TickUnit::Day;
  std::vector<int> days;  // day numbers of the ticks, inside the axis
};

// At most `maxTicks` ticks at round places: every 1, 2 or 7 days (Mondays), the first of
// every 1, 2, 3 or 6 months, or 1 January of every 1, 2, 5, 10, ... years.
DateTicks dateTicks(int firstDay, int lastDay, int maxTicks);

struct ValueTicks {
  double low = 0;   // axis bottom: a multiple of step at or below the lowest value
  double high = 1;  // axis top: a multiple of step at or above the highest value
  double step = 1;  // 1, 2 or 5 times a power of ten
  int decimals = 0; // fraction digits that tell the tick labels apart
};

// Round ticks covering low..high in at most maxTicks steps (a flat series gets a band
// around its value).
ValueTicks valueTicks(double low, double high, int maxTicks);

}  // namespace zelvo::history
