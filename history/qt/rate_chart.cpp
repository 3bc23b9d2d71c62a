#include "history/qt/rate_chart.h"

#include <QMouseEvent>
#include <QPainter>

namespace zelvo::history {

RateChart::RateChart(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setMinimumSize(360, 220);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void RateChart::setContent(ChartContent content) {
  content_ = std::move(content);
  hover_ = -1;
  update();
}

QPointF RateChart::pointPosition(std::size_t i) const {
  const ChartGeometry g = chartGeometry(QRectF(rect()), content_, font());
  return g.pointAt(content_.model.points.at(i));
}

void RateChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(font());
  paintChart(painter, QRectF(rect()), content_, hover_);
}

void RateChart::mouseMoveEvent(QMouseEvent* event) {
  const ChartGeometry g = chartGeometry(QRectF(rect()), content_, font());
  const QPointF at = event->position();
  const int index = g.plot.contains(at) ? nearestPoint(content_.model, g.dayAtX(at.x())) : -1;
  if (index != hover_) {
    hover_ = index;
    update();
  }
}

void RateChart::leaveEvent(QEvent*) {
  if (hover_ == -1) return;
  hover_ = -1;
  update();
}

}  // namespace zelvo::history
