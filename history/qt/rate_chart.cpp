/*
 * Shows a chart and lets the mouse or the keys choose one of its points, held in hover_ as an
 * index or -1. The handlers change it through setHover, which repaints and announces the new value
 * to assistive tools. setContent clears it, since an old index may lie beyond the new points.
 * Positions are computed from the current rectangle, content and font on each use, so nothing
 * needs refreshing after a resize.
 */
#include "history/qt/rate_chart.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace zelvo::history {
namespace {

// The chart's interface for assistive tools: a chart whose value is what the cross shows.
class RateChartAccessible : public QAccessibleWidget {
 public:
  explicit RateChartAccessible(RateChart* chart) : QAccessibleWidget(chart, QAccessible::Chart) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return static_cast<const RateChart*>(widget())->accessibleValue();
    return QAccessibleWidget::text(t);
  }
};

// Qt offers objects of other classes here too; null leaves them to other factories. The cast is
// used because RateChart declares no Q_OBJECT, so the class name passed in does not tell it apart
// from a plain QWidget.
QAccessibleInterface* rateChartAccessible(const QString&, QObject* object) {
  if (auto* chart = dynamic_cast<RateChart*>(object)) return new RateChartAccessible(chart);
  return nullptr;
}

}  // namespace

RateChart::RateChart(QWidget* parent) : QWidget(parent) {
  // A static local, so the factory is installed once however many charts are made.
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(rateChartAccessible);
    return true;
  }();
  (void)factoryInstalled;
  // Without tracking, move events come only while a button is held down.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(240, 160);
  // Qt no longer clears the background, so paintChart has to cover the whole rectangle.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAccessibleName(QStringLiteral("Kur grafiği"));
  setAccessibleDescription(QStringLiteral(
      "Sol ve sağ ok tuşları bir önceki ve bir sonraki günün kuruna, Home ilk, End son güne gider."));
}

void RateChart::setContent(ChartContent content) {
  content_ = std::move(content);
  hover_ = -1;
  update();
  QAccessibleValueChangeEvent event(this, accessibleValue());
  QAccessible::updateAccessibility(&event);
}

QPointF RateChart::pointPosition(std::size_t i) const {
  const ChartGeometry g = chartGeometry(QRectF(rect()), content_, font());
  return g.pointAt(content_.model.points.at(i));
}

QString RateChart::accessibleValue() const {
  if (hover_ >= 0) return pointText(content_, hover_);
  // The values above the plot, whole, however narrow the chart is drawn.
  return statsLines(content_, QFontMetricsF(font()), 1e9).join(QChar(' '));
}

void RateChart::setHover(int index) {
  // Mouse moves that stay nearest to the same point neither repaint nor make a screen reader
  // repeat itself.
  if (index == hover_) return;
  hover_ = index;
  update();
  QAccessibleValueChangeEvent event(this, accessibleValue());
  QAccessible::updateAccessibility(&event);
}

void RateChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(font());
  paintChart(painter, QRectF(rect()), content_, hover_);
  if (hasFocus()) {
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // drawRect with a one-pixel pen reaches one pixel past the width. At 240 wide the rectangle
    // starts at 1 with width 237, so its right edge falls on pixel 238, one inside the last, as on
    // the left.
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
  }
}

void RateChart::mouseMoveEvent(QMouseEvent* event) {
  const ChartGeometry g = chartGeometry(QRectF(rect()), content_, font());
  const QPointF at = event->position();
  setHover(g.plot.contains(at) ? nearestPoint(content_.model, g.dayAtX(at.x())) : -1);
}

void RateChart::leaveEvent(QEvent*) {
  // With the focus, the cross stays for the arrow keys to go on from.
  if (!hasFocus()) setHover(-1);
}

void RateChart::keyPressEvent(QKeyEvent* event) {
  const int count = static_cast<int>(content_.model.points.size());
  if (count == 0) return QWidget::keyPressEvent(event);
  switch (event->key()) {
    // With no cross, Left begins at the last point and Right at the first; with 5 points, Left
    // gives 4, then 3. Both stop at the ends instead of wrapping.
    case Qt::Key_Left: setHover(hover_ < 0 ? count - 1 : std::max(0, hover_ - 1)); break;
    case Qt::Key_Right: setHover(hover_ < 0 ? 0 : std::min(count - 1, hover_ + 1)); break;
    case Qt::Key_Home: setHover(0); break;
    case Qt::Key_End: setHover(count - 1); break;
    default: return QWidget::keyPressEvent(event);
  }
  event->accept();
}

}  // namespace zelvo::history
