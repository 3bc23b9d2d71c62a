#pragma once
// The chart as a widget: paints with paintChart and follows the mouse with the hover
// cross (the point nearest to the pointer's day).

#include <QWidget>

#include "history/qt/chart_painter.h"

namespace zelvo::history {

class RateChart : public QWidget {
 public:
  explicit RateChart(QWidget* parent = nullptr);

  void setContent(ChartContent content);
  const ChartContent& content() const { return content_; }

  // The point under the cross, or -1.
  int hoverIndex() const { return hover_; }
  // Where point i is drawn in widget coordinates.
  QPointF pointPosition(std::size_t i) const;

  // What PNG export saves: the chart as it is drawn now, without the cross.
  QImage image() const { return renderChart(content_, size()); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  ChartContent content_;
  int hover_ = -1;
};

}  // namespace zelvo::history
