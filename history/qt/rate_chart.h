#pragma once
// The chart as a widget: paints with paintChart and shows the cross at the point nearest
// to the mouse pointer's day. Without a mouse, the arrow keys move the cross from point to
// point (one day with a value to the next), Home and End to the first and the last. For a
// screen reader the chart's accessible value is the date and value under the cross, or
// the first, last, lowest and highest values when there is no cross.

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

  // What a screen reader reads as the chart's value (see above).
  QString accessibleValue() const;

  // What PNG export saves: the chart as it is drawn now, without the cross.
  QImage image() const { return renderChart(content_, size()); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void setHover(int index);

  ChartContent content_;
  int hover_ = -1;
};

}  // namespace zelvo::history
