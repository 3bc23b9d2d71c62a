// The chart checked by its pixels, rendered offscreen.

#include "history/qt/chart_painter.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTest>

#include <cmath>
#include <map>

#include "history/qt/rate_chart.h"

namespace zelvo::history {
namespace {

constexpr QSize kSize(800, 400);

// Whether a pixel within `radius` of `at` has about the colour `rgb`.
bool colourNear(const QImage& image, QPointF at, QRgb rgb, int radius = 2) {
  const QColor want = QColor::fromRgba(rgb);
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx) {
      const QPoint p(static_cast<int>(at.x()) + dx, static_cast<int>(at.y()) + dy);
      if (!image.rect().contains(p)) continue;
      const QColor c = image.pixelColor(p);
      if (std::abs(c.red() - want.red()) + std::abs(c.green() - want.green()) +
              std::abs(c.blue() - want.blue()) < 90)
        return true;
    }
  return false;
}

// Pixels of the column x between rows top and bottom that are of about `rgb`.
int columnCount(const QImage& image, int x, int top, int bottom, QRgb rgb) {
  int count = 0;
  for (int y = top; y <= bottom; ++y) count += colourNear(image, QPointF(x, y), rgb, 0) ? 1 : 0;
  return count;
}

int darkPixels(const QImage& image, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 128) ++count;
  return count;
}

// Working days of January 2026 with values rising from 30, except 12-16 January (a
// whole working week missing).
ChartContent januaryWithAGap() {
  std::vector<SeriesPoint> series;
  for (int day = 1; day <= 31; ++day) {
    const Date date{2026, 1, day};
    if (weekdayIndex(date) >= 5 || (day >= 12 && day <= 16)) continue;
    series.push_back({date, std::to_string(30 + day) + ".25", PointSource::Bulletin, ""});
  }
  return makeChartContent(std::move(series), {2026, 1, 1}, {2026, 1, 31}, "USD — ALIŞ");
}

ChartGeometry geometryOf(const ChartContent& content) {
  return chartGeometry(QRectF(QPointF(0, 0), QSizeF(kSize)), content, QGuiApplication::font());
}

TEST(ChartPainter, TheLinePassesThroughEveryPointAndJoinsOverWeekends) {
  const ChartContent content = januaryWithAGap();
  const QImage image = renderChart(content, kSize);
  const ChartGeometry g = geometryOf(content);
  for (const ChartPoint& point : content.model.points)
    EXPECT_TRUE(colourNear(image, g.pointAt(point), kChartLine))
        << "no line at day " << isoText(dateOfDayNumber(point.day));
  // Friday 9 to Monday 19 is a gap; Friday 2 to Monday 5 is a weekend, joined.
  const auto between = [&](Date a, Date b) {
    return static_cast<int>((g.xOfDay(dayNumber(a)) + g.xOfDay(dayNumber(b))) / 2);
  };
  const int top = static_cast<int>(g.plot.top()) + 1;
  const int bottom = static_cast<int>(g.plot.bottom()) - 1;
  EXPECT_GT(columnCount(image, between({2026, 1, 2}, {2026, 1, 5}), top, bottom, kChartLine), 0);
  EXPECT_EQ(columnCount(image, between({2026, 1, 9}, {2026, 1, 19}), top, bottom, kChartLine), 0);
  EXPECT_EQ(columnCount(image, static_cast<int>(g.xOfDay(dayNumber({2026, 1, 14}))), top, bottom,
                        kChartLine), 0);
}

TEST(ChartPainter, AxisLabelsAndTheStatisticsAreDrawn) {
  const ChartContent content = januaryWithAGap();
  const QImage image = renderChart(content, kSize);
  const ChartGeometry g = geometryOf(content);
  const QRect belowPlot(static_cast<int>(g.plot.left()), static_cast<int>(g.plot.bottom()) + 5,
                        static_cast<int>(g.plot.width()), kSize.height() - static_cast<int>(g.plot.bottom()) - 5);
  const QRect leftOfPlot(0, static_cast<int>(g.plot.top()), static_cast<int>(g.plot.left()) - 5,
                         static_cast<int>(g.plot.height()));
  const QRect abovePlot(0, 0, kSize.width(), static_cast<int>(g.plot.top()) - 2);
  EXPECT_GT(darkPixels(image, belowPlot), 50) << "date labels";
  EXPECT_GT(darkPixels(image, leftOfPlot), 50) << "value labels";
  EXPECT_GT(darkPixels(image, abovePlot), 200) << "title and statistics";
  EXPECT_LE(g.low, 31.25);
  EXPECT_GE(g.high, 61.25);

  // An empty series draws axes and the "no rates" line, but no line.
  const ChartContent empty = makeChartContent({}, {2026, 1, 1}, {2026, 1, 31}, "USD");
  const QImage blank = renderChart(empty, kSize);
  EXPECT_GT(darkPixels(blank, abovePlot), 100);
  for (int x = 0; x < kSize.width(); x += 3)
    ASSERT_EQ(columnCount(blank, x, 0, kSize.height() - 1, kChartLine), 0) << x;
}

// The first, last, lowest and highest values never run off the chart: one line when
// there is room, else two, each cut with an ellipsis if it still does not fit, down to
// the chart's smallest width; the layout leaves room for the lines it draws.
TEST(ChartPainter, TheStatisticsFitTheWidthDownToTheSmallestChart) {
  std::vector<SeriesPoint> series;
  for (int day : {5, 6, 7})
    series.push_back({{2026, 1, day}, "1234567.12345678901234567", PointSource::Bulletin, ""});
  const ChartContent content = makeChartContent(series, {2026, 1, 1}, {2026, 1, 31}, "USD — ALIŞ");
  RateChart chart;
  const QFontMetricsF metrics(chart.font());
  const double smallest = chart.minimumWidth() - 20.0;  // the chart's margins
  for (double width : {2000.0, 600.0, 400.0, smallest, 60.0}) {
    SCOPED_TRACE(width);
    const QStringList lines = statsLines(content, metrics, width);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_LE(lines.size(), 2);
    for (const QString& line : lines) EXPECT_LE(metrics.horizontalAdvance(line), width) << line.toStdString();
  }
  EXPECT_EQ(statsLines(content, metrics, 2000).size(), 1);
  EXPECT_EQ(statsLines(content, metrics, smallest).size(), 2);
  // Two lines of statistics push the plot down by one line.
  const QRectF wide(0, 0, 2000, 400), narrow(0, 0, chart.minimumWidth(), 400);
  EXPECT_NEAR(chartGeometry(narrow, content, chart.font()).plot.top() -
                  chartGeometry(wide, content, chart.font()).plot.top(),
              metrics.height(), 0.5);
  // Drawn at the smallest size, no text reaches the right edge.
  chart.resize(chart.minimumSize());
  chart.setContent(content);
  const QImage image = chart.grab().toImage();
  const QRect textRows(image.width() - 8, 0, 8, static_cast<int>(10 + 3 * metrics.height()));
  EXPECT_EQ(darkPixels(image, textRows), 0);
}

TEST(ChartPainter, MarksTheNewLiraDayOnlyWhenTheRangeCrossesIt) {
  std::vector<SeriesPoint> series = {
      {{2004, 12, 30}, "1.3501", PointSource::Bulletin, ""},
      {{2004, 12, 31}, "1.3452", PointSource::Bulletin, ""},
      {{2005, 1, 3}, "1.3560", PointSource::Bulletin, ""},
  };
  const ChartContent crossing = makeChartContent(series, {2004, 12, 20}, {2005, 1, 10}, "USD");
  const ChartGeometry g = geometryOf(crossing);
  const int x = static_cast<int>(g.xOfDay(dayNumber(kNewLiraDay) - 0.5));
  EXPECT_GT(columnCount(renderChart(crossing, kSize), x, static_cast<int>(g.plot.top()),
                        static_cast<int>(g.plot.bottom()), kChartNewLiraMark), 20);
  const ChartContent after = makeChartContent({series[2]}, {2005, 1, 1}, {2005, 1, 10}, "USD");
  const QImage image = renderChart(after, kSize);
  for (int column = 0; column < kSize.width(); column += 2)
    ASSERT_EQ(columnCount(image, column, 0, kSize.height() - 1, kChartNewLiraMark), 0) << column;
}

// Ten years of working days (more points than the plot has pixel columns) zigzagging
// so that every column holds several values far apart.
ChartContent tenDenseYears() {
  std::vector<SeriesPoint> series;
  for (int d = dayNumber({2016, 1, 1}); d <= dayNumber({2025, 12, 31}); ++d) {
    const Date date = dateOfDayNumber(d);
    if (weekdayIndex(date) >= 5) continue;
    series.push_back({date, std::to_string(20 + static_cast<int>(series.size() * 37 % 61)),
                      PointSource::Bulletin, ""});
  }
  return makeChartContent(std::move(series), {2016, 1, 1}, {2025, 12, 31}, "USD");
}

TEST(ChartPainter, ADenseSeriesStillReachesEveryColumnsLowestAndHighestValue) {
  const ChartContent content = tenDenseYears();
  const ChartGeometry g = geometryOf(content);
  ASSERT_GT(static_cast<double>(content.model.points.size()), g.plot.width());

  struct Extent {
    double top = 1e9, bottom = -1e9;
    int count = 0;
  };
  std::map<int, Extent> columns;  // by pixel column
  QPolygonF line;
  for (const ChartPoint& point : content.model.points) {
    const QPointF at = g.pointAt(point);
    line.append(at);
    Extent& e = columns[static_cast<int>(std::floor(at.x()))];
    e.top = std::min(e.top, at.y());
    e.bottom = std::max(e.bottom, at.y());
    ++e.count;
  }

  // The thinned line keeps at most four vertices a column, among them its extremes.
  const QPolygonF thinned = thinnedToColumns(line);
  EXPECT_LT(thinned.size(), line.size());
  EXPECT_EQ(thinned.front(), line.front());
  EXPECT_EQ(thinned.back(), line.back());
  std::map<int, Extent> kept;
  for (const QPointF& at : thinned) {
    Extent& e = kept[static_cast<int>(std::floor(at.x()))];
    e.top = std::min(e.top, at.y());
    e.bottom = std::max(e.bottom, at.y());
    ++e.count;
  }
  ASSERT_EQ(kept.size(), columns.size());
  for (const auto& [x, e] : columns) {
    EXPECT_LE(kept[x].count, 4) << x;
    EXPECT_EQ(kept[x].top, e.top) << x;
    EXPECT_EQ(kept[x].bottom, e.bottom) << x;
  }

  // Drawn, the line reaches each column's highest and lowest value.
  const QImage image = renderChart(content, kSize);
  int multiPointColumns = 0;
  for (const auto& [x, e] : columns) {
    if (e.count < 2) continue;
    ++multiPointColumns;
    EXPECT_TRUE(colourNear(image, QPointF(x, e.top), kChartLine, 1)) << "column " << x << " top";
    EXPECT_TRUE(colourNear(image, QPointF(x, e.bottom), kChartLine, 1)) << "column " << x << " bottom";
  }
  EXPECT_GT(multiPointColumns, 100);
}

TEST(RateChartWidget, TheHoverCrossFollowsTheNearestPoint) {
  RateChart chart;
  chart.resize(kSize);
  chart.setContent(januaryWithAGap());
  chart.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
  const QPointF third = chart.pointPosition(2);
  QTest::mouseMove(&chart, (third + QPointF(1, 40)).toPoint());
  EXPECT_EQ(chart.hoverIndex(), 2);
  const QImage shown = chart.grab().toImage();
  EXPECT_GT(darkPixels(shown, QRect(static_cast<int>(third.x()) - 2, 0, 5, kSize.height())), 0);
  QTest::mouseMove(&chart, QPoint(2, 2));  // outside the plot
  EXPECT_EQ(chart.hoverIndex(), -1);
}

}  // namespace
}  // namespace zelvo::history
