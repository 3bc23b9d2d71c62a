/*
 * Checks how dialog template units become pixels, from the integer rounding helper up to a live
 * window. The early tests feed fixed numbers through scaling, base units and rectangle conversion;
 * the font tests pin how names and heights select a QFont. The last test opens a real dialog and
 * recomputes its layout from the font the window actually got, so it ties the earlier steps
 * together without depending on which fonts are installed.
 */
#include "platform/dialog_units.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>

#include <cmath>

#include "platform/dialog.h"
#include "platform/testing/modal_script.h"

namespace zelvo::platform {
namespace {

TEST(MulDiv, RoundsToNearestWithHalvesAwayFromZero) {
  struct Case { const char* name; int a, b, c, expected; };
  // Halves move away from zero: 3 * 6 / 4 = 4.5 gives 5, and -4.5 gives -5 whichever operand is
  // negative. The last row passes through 6,000,000,000, so the product needs more than 32 bits
  // even though the result fits.
  const Case cases[] = {
      {"exact", 8, 6, 4, 12},
      {"half_rounds_up", 3, 6, 4, 5},
      {"below_half_rounds_down", 7, 13, 8, 11},
      {"above_half_rounds_up", 14, 13, 8, 23},
      {"negative_half_rounds_away", -3, 6, 4, -5},
      {"negative_divisor", 3, 6, -4, -5},
      {"zero_divisor_gives_zero", 5, 6, 0, 0},
      {"product_beyond_int", 2000000000, 3, 4, 1500000000},
  };
  for (const Case& k : cases) EXPECT_EQ(mulDiv(k.a, k.b, k.c), k.expected) << k.name;
}

TEST(BaseUnits, AlphabetWidthOver52RoundedAndFontHeight) {
  struct Case { const char* name; int width, height; BaseUnits expected; };
  // 337 / 52 is 6.48 and stays 6, while 338 / 52 is exactly 6.5 and becomes 7. Zero metrics give 1
  // x 1, so later scaling never works with a zero base.
  const Case cases[] = {
      {"classic_dialog_font", 312, 13, {6, 13}},
      {"just_below_half", 337, 13, {6, 13}},
      {"half_rounds_up", 338, 16, {7, 16}},
      {"no_usable_font", 0, 0, {1, 1}},
  };
  for (const Case& k : cases) EXPECT_EQ(baseUnitsFromMetrics(k.width, k.height), k.expected) << k.name;
}

// The classic dialog font (6 x 13 base units) makes a 50 x 14 button 75 x 23 pixels.
TEST(BaseUnits, ConvertEachCoordinateOnItsOwn) {
  // Horizontal units are quarters of the base width, vertical ones eighths of the height: 7 * 6 /
  // 4 = 10.5 gives 11, and 14 * 13 / 8 = 22.75 gives 23.
  EXPECT_EQ(toPixels({6, 13}, 7, 7, 50, 14), QRect(11, 11, 75, 23));
  EXPECT_EQ(toPixels({6, 13}, 57, 7, 50, 14).size(), QSize(75, 23));
}

TEST(DialogFont, ClassicDialogFontsBecomeTheDefaultSansFont) {
  for (const char* name : {"MS Sans Serif", "MS Shell Dlg"}) {
    const QFont font = dialogFont(name, 8);
    EXPECT_EQ(font.family(), QApplication::font().family()) << name;
    EXPECT_EQ(font.pointSize(), 8) << name;
  }
  EXPECT_EQ(dialogFont("Arial", 12).pointSize(), 12);
}

TEST(DialogFont, LogicalHeightsMeanCharacterOrCellHeight) {
  const QFont bold = logicalFont("Arial", -12, 700);
  EXPECT_EQ(bold.pixelSize(), 12);
  EXPECT_EQ(bold.weight(), QFont::Bold);
  // A positive height is a limit for the whole line, so the font must be the largest that fits:
  // one pixel more has to overflow the cell.
  for (int cell : {15, 20}) {
    const QFont font = logicalFont("Arial", cell, 0);
    QFont larger = font;
    larger.setPixelSize(font.pixelSize() + 1);
    EXPECT_LE(QFontMetrics(font).height(), cell);
    EXPECT_GT(QFontMetrics(larger).height(), cell);
  }
}

// A control's pixels follow the real metrics of the dialog font, and a larger font
// scales the whole window with it.
TEST(DialogUnits, WindowAndControlsFollowTheDialogFont) {
  struct Measured { QRect control; QSize client; QSize expectedClient; QRect expected; };
  auto measure = [](int pointSize) {
    Dialog dialog({.caption = "Units", .fontPointSize = pointSize, .cx = 200, .cy = 100,
                   .controls = {{.id = 10, .kind = ControlKind::PushButton, .text = "OK",
                                 .x = 7, .y = 7, .cx = 50, .cy = 14}}});
    Measured measured;
    ModalScript script;
    // The script must be in place before DoModal, which returns only once the dialog is closed;
    // the measuring happens while the window is open.
    script.expectDialog().run([&](Dialog& d) {
      const QFontMetrics metrics(d.Window()->font());
      const double baseX = std::round(
          metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52.0);
      const double baseY = metrics.height();
      auto px = [](int units, double base, int per) { return int(std::lround(units * base / per)); };
      measured.control = d.Control(10)->geometry();
      measured.client = d.ClientArea()->size();
      measured.expected = QRect(px(7, baseX, 4), px(7, baseY, 8), px(50, baseX, 4), px(14, baseY, 8));
      measured.expectedClient = QSize(px(200, baseX, 4), px(100, baseY, 8));
    }).ok();
    dialog.DoModal();
    return measured;
  };
  const Measured small = measure(8);
  const Measured large = measure(16);
  for (const Measured& m : {small, large}) {
    EXPECT_EQ(m.control, m.expected);
    EXPECT_EQ(m.client, m.expectedClient);
  }
  // The bound is 1.5 times, not 2, because real font metrics and whole-pixel base units do not
  // double exactly.
  EXPECT_GT(large.client.width(), small.client.width() * 3 / 2);
  EXPECT_NEAR(double(large.control.width()) / large.client.width(),
              double(small.control.width()) / small.client.width(), 0.02);
}

}  // namespace
}  // namespace zelvo::platform
