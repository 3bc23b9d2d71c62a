/*
 * Turns dialog units into pixels and builds the fonts those units are measured in. baseUnitsOf
 * reduces a font to two numbers, and toPixels scales each coordinate by them through mulDiv, so
 * all rounding happens in one place.
 */
#include "platform/dialog_units.h"

#include <QApplication>
#include <QFontMetrics>

#include <algorithm>
#include <cstdint>

namespace zelvo::platform {

int mulDiv(int a, int b, int c) {
  if (c == 0) return 0;
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  const std::int64_t divisor = c;
  const bool negative = (product < 0) != (divisor < 0);
  // Integer division truncates toward zero, so the rounding works on magnitudes and the sign is
  // put back last: mulDiv(-5, 1, 2) computes (5 + 1) / 2 = 3 and returns -3.
  const std::int64_t magnitude = product < 0 ? -product : product;
  const std::int64_t d = divisor < 0 ? -divisor : divisor;
  const std::int64_t rounded = (magnitude + d / 2) / d;
  return static_cast<int>(negative ? -rounded : rounded);
}

BaseUnits baseUnitsFromMetrics(int alphabetWidth, int fontHeight) {
  // Adding 26, half of 52, makes the division round: a width of 338 gives 364 / 52 = 7.
  return {std::max(1, (alphabetWidth + 26) / 52), std::max(1, fontHeight)};
}

BaseUnits baseUnitsOf(const QFont& font) {
  const QFontMetrics metrics(font);
  return baseUnitsFromMetrics(
      metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")),
      metrics.height());
}

QRect toPixels(const BaseUnits& units, int x, int y, int cx, int cy) {
  return {mulDiv(x, units.x, 4), mulDiv(y, units.y, 8), mulDiv(cx, units.x, 4),
          mulDiv(cy, units.y, 8)};
}

QFont dialogFont(const std::string& name, int pointSize) {
  QFont font = QApplication::font();
  // For the classic names the application font's family stays, and only the point size changes.
  if (name != "MS Sans Serif" && name != "MS Shell Dlg" && name != "MS Shell Dlg 2") {
    font.setFamily(QString::fromStdString(name));
    font.setStyleHint(QFont::SansSerif);
  }
  font.setPointSize(std::max(1, pointSize));
  return font;
}

QFont logicalFont(const std::string& face, int height, int weight) {
  QFont font(QString::fromStdString(face));
  font.setStyleHint(QFont::SansSerif);
  if (weight > 0) font.setWeight(static_cast<QFont::Weight>(std::min(weight, 1000)));
  if (height < 0) font.setPixelSize(-height);
  if (height > 0) {
    // Start from the proportion at the requested size, then step down until it fits.
    font.setPixelSize(height);
    const int cell = QFontMetrics(font).height();
    // Cell height grows roughly in proportion to pixel size: for height 20, a font measuring 25 at
    // size 20 starts at 400 / 25 = 16.
    int size = std::max(1, cell > 0 ? height * height / cell : height);
    font.setPixelSize(size);
    while (size > 1 && QFontMetrics(font).height() > height) font.setPixelSize(--size);
    // Steps up while the next size still fits, since the estimate may fall short.
    while (size < 4 * height) {  // bounded: a missing font may measure 0 at every size
      QFont larger = font;
      larger.setPixelSize(size + 1);
      if (QFontMetrics(larger).height() > height) break;
      font = larger;
      ++size;
    }
  }
  return font;
}

}  // namespace zelvo::platform
