/*
 * Turns a series of dated rates into a picture. makeChartContent derives the model from the
 * series; chartGeometry fits the plot between the texts and fixes the scales; paintChart then
 * draws from the background up to the hover cross, later items covering earlier ones. Model points
 * and series entries are used with the same index, so their order must agree. Positions taken from
 * chartGeometry match the drawing only when it is given the same area, content and font as the
 * painter has.
 */
#include "history/qt/chart_painter.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>


namespace zelvo::history {
namespace {

constexpr double kMargin = 10;
constexpr double kTickLength = 4;
constexpr QRgb kGrid = 0xffe4e4e4;
constexpr QRgb kAxis = 0xff606060;
constexpr QRgb kText = 0xff202020;
constexpr QRgb kCross = 0xff808080;

QString dayText(const Date& date) { return QString::fromStdString(dottedText(date)); }

QString valueText(const std::string& value) { return QString::fromStdString(value); }

QString dateTickLabel(int day, TickUnit unit) {
  const Date date = dateOfDayNumber(day);
  switch (unit) {
    case TickUnit::Day:
      // Day and month are padded to two digits, so 5 March reads 05.03; the year is left out.
      return QStringLiteral("%1.%2").arg(date.day(), 2, 10, QChar('0')).arg(date.month(), 2, 10, QChar('0'));
    case TickUnit::Month:
      return monthAbbreviation(date.month()) + QChar(' ') + QString::number(date.year());
    case TickUnit::Year: break;
  }
  return QString::number(date.year());
}

// The corners lie 4 units from the centre, so the mark is 8 wide and high.
QPolygonF diamondAt(const QPointF& at) {
  constexpr double r = 4;
  return QPolygonF({at + QPointF(0, -r), at + QPointF(r, 0), at + QPointF(0, r), at + QPointF(-r, 0)});
}

// Allows one tick per two and a half text lines, but at least two: a plot 300 high with lines of
// 16 gives 7. An empty series has no lowest or highest point to index, so it gets the range 0 to
// 1, which still leaves the axes something to scale by.
ValueTicks ticksFor(const ChartContent& content, double plotHeight, double lineHeight) {
  const std::vector<ChartPoint>& points = content.model.points;
  const int maxTicks = std::max(2, static_cast<int>(plotHeight / (lineHeight * 2.5)));
  if (points.empty()) return valueTicks(0, 1, maxTicks);
  return valueTicks(points[content.model.lowest].value, points[content.model.highest].value, maxTicks);
}

}  // namespace

QString bankLegendText() { return QStringLiteral("T.C.M.B"); }
QString manualLegendText() { return QStringLiteral("El ile"); }

QStringList statsLines(const ChartContent& content, const QFontMetricsF& metrics, double width) {
  const std::vector<SeriesPoint>& s = content.series;
  // Must come before the lines below: with no entries s.size() - 1 would wrap round and the
  // model's indices would point at nothing.
  if (s.empty()) return {metrics.elidedText(QStringLiteral("Bu aralık için kur yok."), Qt::ElideRight, width)};
  const auto item = [&](const QString& label, std::size_t i) {
    return label + QStringLiteral(": ") + valueText(s[i].value) + QStringLiteral(" (") +
           dayText(s[i].date) + QStringLiteral(")");
  };
  const QString gap = QStringLiteral("   ");
  const QString ends = item(QStringLiteral("İlk"), 0) + gap + item(QStringLiteral("Son"), s.size() - 1);
  // These indices come from the model but are used on the series, whose values are the exact texts
  // rather than doubles.
  const QString extremes = item(QStringLiteral("En düşük"), content.model.lowest) + gap +
                           item(QStringLiteral("En yüksek"), content.model.highest);
  const QString whole = ends + gap + extremes;
  if (metrics.horizontalAdvance(whole) <= width) return {whole};
  return {metrics.elidedText(ends, Qt::ElideRight, width), metrics.elidedText(extremes, Qt::ElideRight, width)};
}

QString pointText(const ChartContent& content, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= content.series.size()) return {};
  const SeriesPoint& point = content.series[static_cast<std::size_t>(index)];
  QString text = dayText(point.date) + QStringLiteral(": ") + valueText(point.value);
  if (point.source == PointSource::ManualArchive) text += QStringLiteral(" (") + manualLegendText() + QChar(')');
  return text;
}

// One pass that keeps at most four vertices per column. The x values must not run backwards, since
// only neighbouring vertices are grouped. For y values 5, 6, 9, 2, 7 in one column it keeps 5, 9,
// 2 and 7 and drops the 6.
QPolygonF thinnedToColumns(const QPolygonF& line) {
  QPolygonF thinned;
  thinned.reserve(std::min<qsizetype>(line.size(), 64));
  qsizetype start = 0;
  while (start < line.size()) {
    // [start, end): the vertices that fall into one pixel column.
    const double column = std::floor(line[start].x());
    qsizetype end = start + 1;
    qsizetype low = start;
    qsizetype high = start;
    while (end < line.size() && std::floor(line[end].x()) == column) {
      // low and high are meant in y, which grows downwards, so low is the topmost vertex on
      // screen. The strict comparisons keep the first of equal ones; a flat column leaves both at
      // start and only its first and last vertices are written.
      if (line[end].y() < line[low].y()) low = end;
      if (line[end].y() > line[high].y()) high = end;
      ++end;
    }
    // First, the extremes in their order, last: the column's whole extent and the
    // exact vertices the neighbouring columns join.
    const qsizetype last = end - 1;
    const qsizetype earlier = std::min(low, high);
    const qsizetype later = std::max(low, high);
    thinned.append(line[start]);
    // The tests keep a vertex that plays two parts from being written twice. A column with a
    // single vertex writes only line[start].
    if (earlier != start && earlier != last) thinned.append(line[earlier]);
    if (later != earlier && later != start && later != last) thinned.append(line[later]);
    if (last != start) thinned.append(line[last]);
    start = end;
  }
  return thinned;
}

QString monthAbbreviation(int month) {
  static const char* const kMonths[12] = {"Oca", "Şub", "Mar", "Nis", "May", "Haz",
                                          "Tem", "Ağu", "Eyl", "Eki", "Kas", "Ara"};
  return month >= 1 && month <= 12 ? QString::fromUtf8(kMonths[month - 1]) : QString();
}

ChartContent makeChartContent(std::vector<SeriesPoint> series, const Date& from, const Date& to,
                              const QString& title) {
  ChartContent content;
  // The model has to be made before the next line moves the series away.
  content.model = makeChartModel(series, from, to);
  content.series = std::move(series);
  content.title = title;
  return content;
}

// The added half puts a day in the middle of its slot. With a plot 300 wide from x = 100 and 30
// days, slots are 10 wide: the first day lies at 105, and passing day - 0.5 gives the slot's left
// edge, 100.
double ChartGeometry::xOfDay(double day) const {
  return plot.left() + (day - firstDay + 0.5) * plot.width() / dayCount;
}

// Needs high to differ from low. With the range 1 to 2 and a height of 200, the value 1.25 lies 50
// above the bottom edge.
double ChartGeometry::yOfValue(double value) const {
  return plot.bottom() - (value - low) * plot.height() / (high - low);
}

// The exact inverse of xOfDay. The result is a fraction: across one slot it runs from half a day
// before to half a day after, so rounding it gives the day under x. It is not clamped to the days
// shown.
double ChartGeometry::dayAtX(double x) const {
  return firstDay + (x - plot.left()) * dayCount / plot.width() - 0.5;
}

// The order of the steps matters. The number of statistics lines sets the top, the height sets the
// ticks, and the widest tick label sets the left edge.
ChartGeometry chartGeometry(const QRectF& area, const ChartContent& content, const QFont& font) {
  const QFontMetricsF metrics(font);
  const double line = metrics.height();
  ChartGeometry g;
  g.firstDay = content.model.firstDay;
  // Both end days count: the 1st to the 31st makes 31 slots.
  g.dayCount = content.model.lastDay - content.model.firstDay + 1;
  const int stats = static_cast<int>(statsLines(content, metrics, area.width() - 2 * kMargin).size());
  const double top = area.top() + kMargin + (1 + stats) * line + kMargin;
  const double bottom = area.bottom() - kMargin - line - kTickLength;
  const ValueTicks ticks = ticksFor(content, std::max(1.0, bottom - top), line);
  g.low = ticks.low;
  g.high = ticks.high;
  double labelWidth = 0;
  // Adding up steps gathers rounding error, so the half step of tolerance keeps the top tick from
  // being missed.
  for (double v = ticks.low; v <= ticks.high + ticks.step / 2; v += ticks.step)
    labelWidth = std::max(labelWidth, metrics.horizontalAdvance(QString::number(v, 'f', ticks.decimals)));
  const double left = area.left() + kMargin + labelWidth + kTickLength + 4;
  // Leaves room for half of a four-digit year centred on the right edge.
  const double right = area.right() - kMargin - metrics.horizontalAdvance(QStringLiteral("0000")) / 2;
  // At least one unit each way, however small the area, so that dayAtX never divides by a zero
  // width.
  g.plot = QRectF(QPointF(left, top), QPointF(std::max(left + 1, right), std::max(top + 1, bottom)));
  return g;
}

void paintChart(QPainter& painter, const QRectF& area, const ChartContent& content, int hoverIndex) {
  // Paired with the restore at the end, which gives the caller back its font, pen, brush, clip and
  // render hints.
  painter.save();
  painter.fillRect(area, QColor::fromRgba(kChartBackground));
  const QFont font = painter.font();
  const QFontMetricsF metrics(font);
  const double line = metrics.height();
  const ChartGeometry g = chartGeometry(area, content, font);
  const QRectF& plot = g.plot;

  // Title and the four values above the plot.
  QFont bold = font;
  bold.setBold(true);
  painter.setPen(QColor::fromRgba(kText));
  painter.setFont(bold);
  painter.drawText(QPointF(area.left() + kMargin, area.top() + kMargin + metrics.ascent()),
                   QFontMetricsF(bold).elidedText(content.title, Qt::ElideRight, area.width() - 2 * kMargin));
  // Back to the plain font, the one `metrics` measures and all later texts are placed by.
  painter.setFont(font);
  const QStringList stats = statsLines(content, metrics, area.width() - 2 * kMargin);
  for (qsizetype i = 0; i < stats.size(); ++i)
    painter.drawText(QPointF(area.left() + kMargin, area.top() + kMargin + (1 + i) * line + metrics.ascent()),
                     stats[i]);

  // Value axis: grid lines and labels.
  const ValueTicks ticks = ticksFor(content, plot.height(), line);
  for (int i = 0; ticks.low + i * ticks.step <= ticks.high + ticks.step / 2; ++i) {
    const double v = ticks.low + i * ticks.step;
    const double y = g.yOfValue(v);
    painter.setPen(QColor::fromRgba(kGrid));
    painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    painter.setPen(QColor::fromRgba(kText));
    const QString label = QString::number(v, 'f', ticks.decimals);
    // Right-aligned: each label ends 8 units left of the axis, the same gap that chartGeometry
    // reserves. The baseline is lowered by about half the ascent to centre the digits on the grid
    // line.
    painter.drawText(QPointF(plot.left() - kTickLength - 4 - metrics.horizontalAdvance(label),
                             y + metrics.ascent() / 2 - 1),
                     label);
  }

  // Date axis: at most one label per 90 pixels.
  const DateTicks dates = dateTicks(content.model.firstDay, content.model.lastDay,
                                    std::max(1, static_cast<int>(plot.width() / 90)));
  for (int day : dates.days) {
    // A day's tick stands in the middle of its slot, where its point is drawn. Month and year
    // ticks move half a day left, to the edge where the period begins.
    const double x = dates.unit == TickUnit::Day ? g.xOfDay(day) : g.xOfDay(day - 0.5);
    painter.setPen(QColor::fromRgba(kGrid));
    painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    painter.setPen(QColor::fromRgba(kAxis));
    painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + kTickLength));
    painter.setPen(QColor::fromRgba(kText));
    const QString label = dateTickLabel(day, dates.unit);
    painter.drawText(QPointF(x - metrics.horizontalAdvance(label) / 2,
                             plot.bottom() + kTickLength + metrics.ascent()),
                     label);
  }

  painter.setPen(QColor::fromRgba(kAxis));
  painter.drawLine(plot.bottomLeft(), plot.bottomRight());
  painter.drawLine(plot.bottomLeft(), plot.topLeft());

  // The new lira: values before this line were divided by 1,000,000.
  const int newLiraDay = dayNumber(kNewLiraDay);
  // A range that starts on the day itself has no older values to set apart and gets no mark; one
  // that ends on it does.
  if (content.model.firstDay < newLiraDay && newLiraDay <= content.model.lastDay) {
    const double x = g.xOfDay(newLiraDay - 0.5);
    QPen pen(QColor::fromRgba(kChartNewLiraMark), 1, Qt::DashLine);
    painter.setPen(pen);
    painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    painter.drawText(QPointF(x + 4, plot.top() + metrics.ascent() + 2),
                     QStringLiteral("1 Ocak 2005: 1.000.000 TL = 1 YTL"));
  }

  // The line, broken where a working day has no value. A series denser than the plot's
  // pixel columns is thinned to what each column shows and drawn one pixel wide without
  // antialiasing: a wider or antialiased pen goes through the path stroker, which cost
  // a ten-year chart more than a frame, and at that density it would only smear.
  const std::vector<ChartPoint>& points = content.model.points;
  const bool dense = static_cast<double>(points.size()) > plot.width();
  // The extra unit on each side keeps strokes along the plot's edges whole. The clip stays in
  // force until the restore, so the legend and the hover label are cut to it as well.
  painter.setClipRect(plot.adjusted(-1, -1, 1, 1));
  painter.setRenderHint(QPainter::Antialiasing, !dense);
  QPen linePen(QColor::fromRgba(kChartLine), dense ? 1.0 : 1.5);
  linePen.setJoinStyle(Qt::RoundJoin);
  painter.setPen(linePen);
  // The brush fills the dots of single points; drawPolyline does not use it.
  painter.setBrush(QColor::fromRgba(kChartLine));
  QPolygonF run;
  run.reserve(static_cast<qsizetype>(points.size()));
  // Draws the run gathered so far and empties it. A run of one point has no segment to draw, so it
  // becomes a small dot; an empty run, as before the very first point, draws nothing.
  const auto flush = [&] {
    if (run.size() == 1)
      painter.drawEllipse(run.front(), 2.0, 2.0);
    else if (run.size() > 1)
      painter.drawPolyline(dense ? thinnedToColumns(run) : run);
    run.clear();
  };
  for (const ChartPoint& point : points) {
    // Skipped before startsLine is read, so a break beside a hand-typed value shows only if the
    // next point of the line carries it.
    if (point.manual) continue;
    if (point.startsLine) flush();
    run.append(g.pointAt(point));
  }
  // No further point starts a new line after the last run, so it is drawn here.
  flush();

  // Values typed by hand: a diamond each, apart from the line.
  if (content.model.hasManual) {
    // A dense line has switched antialiasing off, which would leave the slanted edges jagged.
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QColor::fromRgba(kChartManualMark), 1));
    painter.setBrush(QColor::fromRgba(kChartManualMark));
    for (const ChartPoint& point : points)
      if (point.manual) painter.drawPolygon(diamondAt(g.pointAt(point)));
  }

  // The legend names both marks when the chart has hand-typed values.
  if (content.model.hasManual) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double sample = 2 * line;
    // Sums the same widths and gaps by which x advances below, plus 4 units of padding at each
    // end. A gap changed in one place must be changed in the other.
    const double width = sample + 6 + metrics.horizontalAdvance(bankLegendText()) + 16 + line + 6 +
                         metrics.horizontalAdvance(manualLegendText()) + 8;
    const QRectF box(plot.right() - width - 4, plot.top() + 4, width, line + 6);
    painter.setPen(QColor::fromRgba(kAxis));
    painter.setBrush(QColor::fromRgba(kChartBackground));
    painter.drawRect(box);
    const double y = box.center().y();
    double x = box.left() + 4;
    painter.setPen(QPen(QColor::fromRgba(kChartLine), 1.5));
    painter.drawLine(QPointF(x, y), QPointF(x + sample, y));
    x += sample + 6;
    painter.setPen(QColor::fromRgba(kText));
    painter.drawText(QPointF(x, y + metrics.ascent() / 2 - 1), bankLegendText());
    x += metrics.horizontalAdvance(bankLegendText()) + 16;
    painter.setPen(QPen(QColor::fromRgba(kChartManualMark), 1));
    painter.setBrush(QColor::fromRgba(kChartManualMark));
    painter.drawPolygon(diamondAt(QPointF(x + line / 2, y)));
    x += line + 6;
    painter.setPen(QColor::fromRgba(kText));
    painter.drawText(QPointF(x, y + metrics.ascent() / 2 - 1), manualLegendText());
  }

  // The hover cross with the day and the exact value.
  if (hoverIndex >= 0 && static_cast<std::size_t>(hoverIndex) < points.size()) {
    const QPointF at = g.pointAt(points[static_cast<std::size_t>(hoverIndex)]);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor::fromRgba(kCross), 1, Qt::DotLine));
    painter.drawLine(QPointF(at.x(), plot.top()), QPointF(at.x(), plot.bottom()));
    painter.drawLine(QPointF(plot.left(), at.y()), QPointF(plot.right(), at.y()));
    const QString label = pointText(content, hoverIndex);
    QRectF box(0, 0, metrics.horizontalAdvance(label) + 10, line + 6);
    // The label sits above and to the right of the point and changes sides where it would leave
    // the plot. With the plot ending at 800, a point at 790 and a label 120 wide, it would reach
    // 918, so its right edge goes to 782.
    box.moveTopLeft(at + QPointF(8, -box.height() - 8));
    if (box.right() > plot.right()) box.moveRight(at.x() - 8);
    if (box.top() < plot.top()) box.moveTop(at.y() + 8);
    painter.setPen(QColor::fromRgba(kAxis));
    painter.setBrush(QColor(255, 255, 230));
    painter.drawRect(box);
    painter.setPen(QColor::fromRgba(kText));
    // The insets of 5 and 3 use up the 10 and 6 added to the box's size, leaving the text just its
    // own room.
    painter.drawText(box.adjusted(5, 3, -5, -3), Qt::AlignLeft | Qt::AlignVCenter, label);
  }
  painter.restore();
}

QImage renderChart(const ChartContent& content, const QSize& size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialised pixels, so it is filled before anything is drawn.
  image.fill(QColor::fromRgba(kChartBackground));
  QPainter painter(&image);
  paintChart(painter, QRectF(QPointF(0, 0), QSizeF(size)), content);
  // Ended explicitly because the return may move the image out while the painter object still
  // exists.
  painter.end();
  return image;
}

}  // namespace zelvo::history
