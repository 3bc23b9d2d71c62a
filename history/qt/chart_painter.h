#pragma once
// Draws the rate chart with QPainter: a title and the first, last, lowest and highest
// values above the plot, dates on the x axis and values on the y axis with round ticks,
// the line broken where working days have no value, values typed by hand as marks of
// their own with a legend naming both, a mark at 1 January 2005, and the cross with its
// date and value. The same drawing serves the window, the PNG
// export and the command line.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QStringList>

class QFontMetricsF;

#include <vector>

#include "history/chart_model.h"
#include "history/rate_series.h"

namespace zelvo::history {

struct ChartContent {
  std::vector<SeriesPoint> series;
  ChartModel model;  // made from series
  QString title;     // "USD (ABD DOLARI) — ALIŞ"
};

ChartContent makeChartContent(std::vector<SeriesPoint> series, const Date& from, const Date& to,
                              const QString& title);

// The colours the drawing uses (tests find the line and the mark by them).
inline constexpr QRgb kChartBackground = 0xffffffff;
inline constexpr QRgb kChartLine = 0xff1f5fbf;
inline constexpr QRgb kChartNewLiraMark = 0xffc05000;
inline constexpr QRgb kChartManualMark = 0xffb0207a;

// The legend's names of the two marks.
QString bankLegendText();    // "T.C.M.B"
QString manualLegendText();  // "El ile"

// The first, last, lowest and highest values as the chart writes them above the plot, in
// lines no wider than `width`: one line when it fits, else two, each elided if it still
// does not fit.
QStringList statsLines(const ChartContent& content, const QFontMetricsF& metrics, double width);

// What the cross shows for point i: "27.08.2004: 1.4972", with " (El ile)" for a value
// typed by hand; empty when there is no such point.
QString pointText(const ChartContent& content, int index);

// Where things go inside the chart's rectangle.
struct ChartGeometry {
  QRectF plot;         // the area of the line; the axes are its left and bottom edges
  double low = 0;      // value at the plot's bottom edge
  double high = 1;     // value at its top edge
  int firstDay = 0;    // the day at the plot's left edge; each day is one equal slot
  int dayCount = 1;
  double xOfDay(double day) const;  // the middle of the day's slot
  double yOfValue(double value) const;
  double dayAtX(double x) const;
  QPointF pointAt(const ChartPoint& point) const { return {xOfDay(point.day), yOfValue(point.value)}; }
};

ChartGeometry chartGeometry(const QRectF& area, const ChartContent& content, const QFont& font);

// Draws the whole chart into `area`; hoverIndex is the point under the cross, or -1.
void paintChart(QPainter& painter, const QRectF& area, const ChartContent& content,
                int hoverIndex = -1);

// The chart alone as an image of `size` pixels (PNG export, the command line).
QImage renderChart(const ChartContent& content, const QSize& size);

// The polyline as one pixel column each shows it: of the vertices that fall into one
// column (by x), the first, the highest, the lowest and the last, in their order. Drawn,
// it reaches the same highest and lowest pixel in every column and joins the columns
// at the same vertices; a line with at most one vertex per column comes back unchanged.
QPolygonF thinnedToColumns(const QPolygonF& line);

// Month abbreviations for the axis: "Oca" .. "Ara".
QString monthAbbreviation(int month);

}  // namespace zelvo::history
