// Where the keyboard focus goes in the main window.
//
// The caret belongs in the calculation area. The keypad, "Temizle" and the two settings
// combos work on the area without taking the focus when clicked; Tab still reaches them
// so that the window can be used without a mouse. The two currency lists (1000, 1001)
// take the focus when clicked, so that their arrow keys step through the codes; once the
// user has picked an item with the mouse the focus goes back to the area, at its caret,
// so that the next typed key lands there.

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QTimer>

#include <algorithm>
#include <array>
#include <utility>

#include "window/main_dialog.h"
#include "calc/qt/calc_edit.h"
#include "resources/resource_ids.h"

namespace zelvo {
namespace {

// Tab order, starting at the area: the calculation's settings and code list, the keys
// beside and in the keypad in reading order, then the rate panel's list and "Güncelle".
constexpr std::array kTabOrder = {
    ids::kCalcArea,     ids::kRateTypeCombo, ids::kResultCurrencyCombo, ids::kCodeCombo,
    ids::kClearButton,  ids::kKeyBack,       ids::kKeyNewLine,          ids::kKeyEquals,
    ids::kKeyMultiply,  ids::kKey7,          ids::kKey8,                ids::kKey9,
    ids::kKeyDivide,    ids::kKey4,          ids::kKey5,                ids::kKey6,
    ids::kKeyPlus,      ids::kKey1,          ids::kKey2,                ids::kKey3,
    ids::kKeyMinus,     ids::kKey0,          ids::kKey000,              ids::kKeyPoint,
    ids::kBaseCurrencyCombo, ids::kUpdateButton};

// Of these, the controls that also take the focus when clicked; the others are reached
// with Tab only, and a click leaves the focus where it is.
constexpr std::array kClickFocus = {ids::kCalcArea, ids::kCodeCombo, ids::kBaseCurrencyCombo,
                                    ids::kUpdateButton};

// Lists whose mouse picks send the focus back to the area.
constexpr std::array kPickLists = {ids::kBaseCurrencyCombo, ids::kCodeCombo};

// Tells a pick made with the mouse in a combo's open list from one made with the keys.
// The list's mouse release arrives here before the combo's own popup handles it and
// reports the choice; a release that chose nothing is forgotten once the event loop
// runs again.
class MousePickWatch : public QObject {
 public:
  explicit MousePickWatch(QComboBox* combo) : QObject(combo) {
    combo->view()->viewport()->installEventFilter(this);
  }
  bool takePick() { return std::exchange(picked_, false); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease) {
      picked_ = true;
      QTimer::singleShot(0, this, [this] { picked_ = false; });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool picked_ = false;
};

// The default button's frame looks like the focus frame in several styles (Fusion draws
// both as the same highlighted outline), so "Güncelle", the default, never showed whether
// it had the focus. This one draws the style's focus rectangle inside the button too.
class FocusFrameStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element != CE_PushButton || !(option->state & State_HasFocus)) return;
    const int inset = std::max(3, option->fontMetrics.height() / 5);
    painter->save();
    painter->setPen(QPen(option->palette.buttonText().color(), 1, Qt::DotLine));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option->rect.adjusted(inset, inset, -inset - 1, -inset - 1));
    painter->restore();
  }
};

}  // namespace

void CZelvoDlg::arrangeFocus() {
  if (auto* update = ControlAs<QPushButton>(ids::kUpdateButton)) {
    auto* style = new FocusFrameStyle(QStyleFactory::create(update->style()->name()));
    style->setParent(update);
    update->setStyle(style);
  }
  QWidget* previous = nullptr;
  for (int id : kTabOrder) {
    QWidget* control = Control(id);
    if (!control) continue;
    const bool click = std::find(kClickFocus.begin(), kClickFocus.end(), id) != kClickFocus.end();
    control->setFocusPolicy(click ? Qt::StrongFocus : Qt::TabFocus);
    if (previous) QWidget::setTabOrder(previous, control);
    previous = control;
  }

  // The window opens with the caret in the area.
  if (m_calcEdit) m_calcEdit->setFocus(Qt::OtherFocusReason);

  for (int id : kPickLists) {
    auto* combo = ControlAs<QComboBox>(id);
    if (!combo) continue;
    auto* watch = new MousePickWatch(combo);
    // Connected after the dialog's own handler, so the picked code is typed first.
    QObject::connect(combo, &QComboBox::activated, watch, [this, watch] {
      if (watch->takePick() && m_calcEdit) m_calcEdit->setFocus(Qt::OtherFocusReason);
    });
  }
}

}  // namespace zelvo
