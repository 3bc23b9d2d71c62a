#include "platform/dialog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QVariant>

#include <algorithm>

#include "platform/controls.h"

// How a dialog's texts and its window fit: captions that widen their controls, one-line
// statics that take a smaller font rather than cut their text, and a window whose font
// shrinks until it fits the screen.

namespace zelvo::platform {
namespace {

// A one-line static whose text is still too wide once widened takes a smaller font, down
// to seven tenths of its own, rather than cutting the text: a date such as "T.C.M.B 27
// AĞUSTOS 2004" beside its time. A shorter text gets the full font back.
constexpr const char* kFullFont = "zelvoFullFont";
constexpr const char* kShrunkFont = "zelvoShrunkFont";
constexpr double kSmallestFont = 0.7;

// A window's font shrinks to fit the screen down to this share of the template's.
constexpr double kSmallestWindowFont = 0.6;
// Room a window manager's frame takes around a window (title bar and borders), which is
// not known before the window is first shown.
constexpr QSize kFrameAllowance(16, 48);

void restoreFullFont(QLabel* label) {
  const QVariant full = label->property(kFullFont);
  const QVariant shrunk = label->property(kShrunkFont);
  // A font the program set since then stays.
  if (full.isValid() && shrunk.isValid() && label->font() == shrunk.value<QFont>())
    label->setFont(full.value<QFont>());
  label->setProperty(kFullFont, QVariant());
  label->setProperty(kShrunkFont, QVariant());
}

void shrinkToFit(QLabel* label) {
  if (captionWidth(label) <= label->width()) return;
  const QFont full = label->font();
  QFont font = full;
  const bool points = full.pointSizeF() > 0;
  const double size = points ? full.pointSizeF() : full.pixelSize();
  const double step = points ? 0.25 : 1.0;
  for (double smaller = size - step; smaller >= size * kSmallestFont; smaller -= step) {
    if (points) font.setPointSizeF(smaller);
    else font.setPixelSize(static_cast<int>(smaller));
    label->setFont(font);
    if (captionWidth(label) <= label->width()) break;
  }
  label->setProperty(kFullFont, full);
  label->setProperty(kShrunkFont, label->font());
  const int line = label->fontMetrics().height();
  if (label->height() < line) label->resize(label->width(), line);
}

}  // namespace

// A template drawn in dialog units grows with the font and the screen's scale: at scale 2
// the main window is wider than a 1280 pixel screen. Its dialog units then shrink with a
// smaller font, until the window and its frame fit the screen's free area (`room`, the
// menu bar's height taken off already), never below kSmallestWindowFont of the template's
// font; an empty `room` keeps the font.
QFont Dialog::fittingFont(const QFont& font, const QSize& room) const {
  if (room.isEmpty()) return font;
  const QSize free = room - QSize(kFrameAllowance.width(), kFrameAllowance.height());
  const auto fits = [&](const QFont& candidate) {
    const QSize client = toPixels(baseUnitsOf(candidate), 0, 0, template_.cx, template_.cy).size();
    return client.width() <= free.width() && client.height() <= free.height();
  };
  if (fits(font)) return font;
  const bool points = font.pointSizeF() > 0;
  const double size = points ? font.pointSizeF() : font.pixelSize();
  const double step = points ? 0.25 : 1.0;
  QFont smaller = font;
  for (double next = size - step; next >= size * kSmallestWindowFont; next -= step) {
    if (points) smaller.setPointSizeF(next);
    else smaller.setPixelSize(static_cast<int>(next));
    if (fits(smaller)) return smaller;
  }
  return smaller;
}

// The templates were drawn for a narrower font than most systems have. A caption that
// does not fit its control on one line widens the control into the free space at its
// right: up to the next control that stands beside it, the inside of a frame around it,
// or the edge of the window. A static one line high then keeps its text on one line
// rather than wrapping it into a second line nobody sees.
void Dialog::fitCaptions() {
  for (QWidget* widget : client_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) fitCaption(widget);
}

void Dialog::fitCaption(QWidget* widget) {
  if (!client_ || widget->parentWidget() != client_) return;
  if (auto* label = qobject_cast<QLabel*>(widget)) restoreFullFont(label);
  const QRect rect = widget->geometry();
  if (auto* label = qobject_cast<QLabel*>(widget); label && controlKindOf(widget) == ControlKind::Static) {
    const int line = label->fontMetrics().height();
    if (rect.height() < 2 * label->fontMetrics().lineSpacing()) {
      label->setWordWrap(false);
      // A bold or larger font set at run time needs a little more height than the
      // template's eight units; taking it from below costs a pixel or two.
      if (rect.height() < line) widget->resize(rect.width(), line);
    }
  }
  const int needed = captionWidth(widget);
  if (needed <= rect.width()) return;
  const int margin = std::max(1, units_.x / 4);  // one horizontal dialog unit
  int right = client_->width() - margin;
  for (QWidget* other : client_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (other == widget || other->isHidden()) continue;
    const QRect o = other->geometry();
    if (qobject_cast<QGroupBox*>(other) && o.contains(rect.topLeft()))
      right = std::min(right, o.right() - margin);  // stays inside its frame
    else if (o.left() > rect.left() && o.top() <= rect.bottom() && o.bottom() >= rect.top())
      right = std::min(right, o.left() - margin);
  }
  widget->resize(std::max(rect.width(), std::min(needed, right - rect.left() + 1)), widget->height());
  if (auto* label = qobject_cast<QLabel*>(widget); label && controlKindOf(widget) == ControlKind::Static &&
                                                     !label->wordWrap())
    shrinkToFit(label);
}

}  // namespace zelvo::platform
