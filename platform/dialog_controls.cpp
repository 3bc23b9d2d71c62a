// The controls and menu items of an open dialog, reached by id.
#include "platform/dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>

#include "platform/controls.h"
#include "platform/qt_text.h"

namespace zelvo::platform {

// The map holds guarded pointers, so a control destroyed while its entry remains reads as nullptr,
// just like an unknown id. The setters and getters below rely on this single test.
QWidget* Dialog::Control(int id) const {
  const auto found = controls_.find(id);
  return found == controls_.end() ? nullptr : found->second.data();
}

void Dialog::AttachControl(int id, QWidget* widget) {
  // An id already in the map is redirected to the new widget; the earlier one still exists but can
  // no longer be found by id. Ownership stays with the widget's parent.
  if (window_ && widget) controls_[id] = widget;
}

void Dialog::SetControlText(int id, std::string_view cp1254) {
  if (QWidget* widget = Control(id)) {
    setControlText(widget, toQt(cp1254));
    // Must follow the text change, since it measures the new caption. It widens but never narrows,
    // so a shorter text later keeps the gained width.
    fitCaption(widget);
  }
}

std::string Dialog::ControlText(int id) const {
  const QWidget* widget = Control(id);
  return widget ? fromQt(controlText(widget)) : std::string();
}

void Dialog::EnableControl(int id, bool enable) {
  if (QWidget* widget = Control(id)) widget->setEnabled(enable);
}

bool Dialog::IsControlEnabled(int id) const {
  const QWidget* widget = Control(id);
  // Qt also reports false here when a parent of the control is disabled.
  return widget && widget->isEnabled();
}

void Dialog::ShowControl(int id, bool show) {
  if (QWidget* widget = Control(id)) widget->setVisible(show);
}

void Dialog::SelectComboItem(int id, int index) {
  if (auto* combo = ControlAs<QComboBox>(id))
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

int Dialog::ComboSelection(int id) const {
  const auto* combo = ControlAs<QComboBox>(id);
  // -1 means either no selection or no such combo box.
  return combo ? combo->currentIndex() : -1;
}

void Dialog::SetCheck(int id, bool checked) {
  auto* button = ControlAs<QAbstractButton>(id);
  if (!button) return;
  // An exclusive group refuses to uncheck its checked button; loosen it for the moment.
  QButtonGroup* group = button->group();
  if (group) group->setExclusive(false);
  button->setChecked(checked);
  if (group) group->setExclusive(true);
}

bool Dialog::IsChecked(int id) const {
  const auto* button = ControlAs<QAbstractButton>(id);
  return button && button->isChecked();
}

void Dialog::SetPicture(int id, const QPixmap& picture) {
  auto* label = ControlAs<QLabel>(id);
  if (!label || controlKindOf(label) != ControlKind::Picture) return;
  label->setPixmap(picture);
  // Uses the size in logical pixels: a 200 pixel wide picture with device pixel ratio 2 makes the
  // label 100 wide. A null picture clears the label but keeps its size.
  if (!picture.isNull()) label->resize(picture.deviceIndependentSize().toSize());
}

void Dialog::SetTextLimit(int id, int characters) {
  // A negative limit counts as 0, which leaves the edit empty.
  if (auto* edit = ControlAs<QLineEdit>(id)) edit->setMaxLength(std::max(0, characters));
}

void Dialog::SetReadOnly(int id, bool readOnly) {
  QWidget* widget = Control(id);
  if (auto* line = qobject_cast<QLineEdit*>(widget)) line->setReadOnly(readOnly);
  else if (auto* editor = qobject_cast<QPlainTextEdit*>(widget)) editor->setReadOnly(readOnly);
  else return;
  // A read-only edit looks it: the window's colour behind its text, as a gray box that
  // takes no typing, instead of the white of an edit that does.
  QPalette palette = widget->palette();
  // The way back takes the application's brush for this widget, because the widget's own Base was
  // overwritten when it became read-only.
  palette.setBrush(QPalette::Base, readOnly ? palette.brush(QPalette::Window)
                                            : QApplication::palette(widget).brush(QPalette::Base));
  widget->setPalette(palette);
}

bool Dialog::EnableMenuItem(int id, bool enable) {
  QAction* item = MenuItem(id);
  if (item) item->setEnabled(enable);
  // Tells whether the item exists, not whether it was enabled before.
  return item != nullptr;
}

bool Dialog::IsMenuItemEnabled(int id) const {
  const QAction* item = MenuItem(id);
  return item && item->isEnabled();
}

QAction* Dialog::MenuItem(int id) const {
  const auto found = menuItems_.find(id);
  // These are plain pointers, unlike those of the controls: deleting an action without removing
  // its entry would leave a dangling one here.
  return found == menuItems_.end() ? nullptr : found->second;
}

}  // namespace zelvo::platform
