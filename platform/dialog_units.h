#pragma once
// Dialog units: template coordinates measured in the dialog font, so that a window keeps
// its proportions on any font and any screen scale. One horizontal unit is a quarter of
// the font's average character width, one vertical unit an eighth of its height.

#include <QFont>
#include <QRect>

#include <string>

namespace zelvo::platform {

// a * b / c rounded to the nearest integer, halves away from zero; 0 when c is 0.
// Computed in 64 bits, so it cannot overflow for int arguments.
int mulDiv(int a, int b, int c);

struct BaseUnits {
  int x = 0;  // pixels per 4 horizontal dialog units
  int y = 0;  // pixels per 8 vertical dialog units
  bool operator==(const BaseUnits&) const = default;
};

// From the width of "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz" and the font
// height (ascent + descent), in pixels: x = width / 52 rounded, y = height. A degenerate
// measure (no usable font) yields at least 1 for each.
BaseUnits baseUnitsFromMetrics(int alphabetWidth, int fontHeight);

// The base units of a font, measured with its real metrics.
BaseUnits baseUnitsOf(const QFont& font);

// A rectangle in dialog units as pixels. Each of x, y, width and height is converted on
// its own, so equal sizes stay equal wherever they sit.
QRect toPixels(const BaseUnits& units, int x, int y, int cx, int cy);

// The font a template names. "MS Sans Serif" and "MS Shell Dlg" (the classic dialog
// fonts) become the platform's default sans-serif family; other names are looked up as
// they are, falling back to a sans-serif face. The size stays in points.
QFont dialogFont(const std::string& name, int pointSize);

// A font described the classic way, by pixel height: a negative height is the character
// (em) height, a positive one the cell height (ascent + descent, the largest size that
// does not exceed it), 0 the default size. Weight 1 to 1000 (400 normal, 700 bold);
// 0 keeps the default. A face the system lacks falls back to a sans-serif one.
QFont logicalFont(const std::string& face, int height, int weight);

}  // namespace zelvo::platform
