#include "platform/dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSet>
#include <QShortcutEvent>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/controls.h"
#include "platform/menu_template.h"
#include "platform/qt_text.h"

namespace zelvo::platform {
namespace {

std::vector<Dialog*> runningDialogs;  // outermost first
std::optional<int> pendingQuit;
int quitGeneration = 0;  // a cleared request's posted work must not end later dialogs

bool has(const ControlTemplate& control, std::uint32_t bit) { return (control.style & bit) != 0; }

// Calls back on every left-button release over a list's rows area.
class ReleaseFilter : public QObject {
 public:
  ReleaseFilter(QObject* parent, std::function<void(QPoint)> onRelease)
      : QObject(parent), onRelease_(std::move(onRelease)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton) onRelease_(mouse->position().toPoint());
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void(QPoint)> onRelease_;
};

}  // namespace

// The Qt window of a running Dialog: turns Qt's ways of closing and its key handling
// into the dialog's commands.
class DialogWindow : public QDialog {
 public:
  DialogWindow(Dialog* dialog, QWidget* parent) : QDialog(parent), dialog_(dialog) {}
  Dialog* dialog() const { return dialog_; }
  QPushButton* defaultButton = nullptr;

  void reject() override { dialog_->SendCommand(kIdCancel); }
  void accept() override { dialog_->SendCommand(kIdOk); }
  void done(int result) override { dialog_->EndDialog(result); }
  void finish(int result) { QDialog::done(result); }

  // A mnemonic shared by a menu title and one control belongs to the control, as in
  // classic dialogs; Qt would call it ambiguous and only move the focus. Installed on
  // the menu bar and on every button.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      auto* radio = qobject_cast<QRadioButton*>(watched);
      if (radio && key->modifiers() == Qt::NoModifier && dialog_->stepRadioGroup(radio, key->key()))
        return true;
    }
    if (event->type() == QEvent::Shortcut && static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
      if (QAbstractButton* button = onlyButtonWith(static_cast<QShortcutEvent*>(event)->key())) {
        button->click();
        return true;
      }
    }
    return QDialog::eventFilter(watched, event);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const int key = event->key();
    if (key == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
      dialog_->SendCommand(kIdCancel);
    } else if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
               !(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) {
      pressEnter();
    } else if (!event->text().isEmpty() && !(event->modifiers() & Qt::AltModifier)) {
      for (char character : fromQt(event->text())) dialog_->OnChar(character);
    } else {
      QDialog::keyPressEvent(event);
    }
  }

 private:
  void pressEnter() {
    if (auto* focused = qobject_cast<QPushButton*>(focusWidget()); focused && focused->isEnabled())
      focused->click();
    else if (defaultButton && defaultButton->isEnabled())
      defaultButton->click();
    else if (!defaultButton)
      dialog_->SendCommand(kIdOk);
  }

  QAbstractButton* onlyButtonWith(const QKeySequence& mnemonic) const {
    QAbstractButton* found = nullptr;
    for (const auto& [id, control] : dialog_->controls_) {
      auto* button = qobject_cast<QAbstractButton*>(control.data());
      if (!button || !button->isVisible() || !button->isEnabled()) continue;
      if (QKeySequence::mnemonic(button->text()) != mnemonic) continue;
      if (found) return nullptr;  // two controls share it: Qt's focus cycling stays
      found = button;
    }
    return found;
  }

  Dialog* dialog_;
};

Dialog::Dialog(DialogTemplate dialogTemplate, Dialog* owner)
    : template_(std::move(dialogTemplate)), owner_(owner), caption_(template_.caption) {}

Dialog::~Dialog() {
  if (window_) destroyWindow();  // only if destroyed while running; DoModal cleans up
}

int Dialog::DoModal() {
  if (window_) return kModalAborted;
  result_ = kIdCancel;
  ended_ = false;
  buildWindow();
  runningDialogs.push_back(this);
  OnInitDialog();
  if (pendingQuit) EndDialog(kModalAborted);
  if (!ended_) window_->exec();
  OnDestroy();
  destroyWindow();
  return result_;
}

void Dialog::EndDialog(int result) {
  result_ = result;
  ended_ = true;
  if (window_) window_->finish(result);
}

void Dialog::destroyWindow() {
  std::erase(runningDialogs, this);
  delete window_;
  window_ = nullptr;
  client_ = nullptr;
  controls_.clear();
  menuItems_.clear();
  timers_.clear();
  radioGroups_.clear();
}

void Dialog::buildWindow() {
  QWidget* ownerWindow = owner_ && owner_->window_ ? owner_->window_
                         : runningDialogs.empty()  ? nullptr
                                                   : runningDialogs.back()->window_;
  // A dialog opened before its owner is on screen (the terms at start-up) is centred on
  // the screen, not on a window that has no place yet.
  if (ownerWindow && !ownerWindow->isVisible()) ownerWindow = nullptr;
  window_ = new DialogWindow(this, ownerWindow);
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (template_.style & dialog_style::MinimizeBox) flags |= Qt::WindowMinimizeButtonHint;
  window_->setWindowFlags(flags);
  window_->setWindowTitle(toQt(caption_));

  auto* layout = new QVBoxLayout(window_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  int menuHeight = 0;
  if (template_.menu) {
    BuiltMenuBar menu = buildMenuBar(*template_.menu, window_, [this](int id) { SendCommand(id); });
    menu.bar->setFont(QApplication::font());  // menus keep the system's font
    menu.bar->installEventFilter(window_);
    layout->setMenuBar(menu.bar);
    menuItems_ = std::move(menu.items);
    menuHeight = menu.bar->sizeHint().height();
  }

  QScreen* screen = ownerWindow ? ownerWindow->screen() : QGuiApplication::primaryScreen();
  const QFont font = fittingFont(dialogFont(template_.fontName, template_.fontPointSize),
                                 screen ? screen->availableGeometry().size() - QSize(0, menuHeight)
                                        : QSize());
  window_->setFont(font);
  units_ = baseUnitsOf(font);
  client_ = new QWidget(window_);
  client_->setFixedSize(toPixels(units_, 0, 0, template_.cx, template_.cy).size());
  layout->addWidget(client_);

  for (const ControlTemplate& control : template_.controls) addControl(control);
  groupRadios();
  setLabelBuddies();
  labelControlsForAssistiveTools();
  fitCaptions();
}

void Dialog::addControl(const ControlTemplate& control) {
  QWidget* widget = control.kind == ControlKind::Custom ? CreateCustomControl(control, client_)
                                                        : createControl(control, client_);
  QRect rect = toPixels(units_, control.x, control.y, control.cx, control.cy);
  if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    // cy covers the dropped list too; the closed box is as high as the font needs.
    const int closed = std::min(combo->sizeHint().height(), std::max(1, rect.height()));
    const int itemHeight = std::max(1, combo->fontMetrics().height());
    combo->setMaxVisibleItems(std::max(1, (rect.height() - closed) / itemHeight));
    rect.setHeight(closed);
  }
  widget->setGeometry(rect);
  if (has(control, style::Hidden)) widget->hide();
  if (control.kind == ControlKind::GroupBox) widget->lower();
  if (auto* button = qobject_cast<QPushButton*>(widget);
      button && has(control, style::DefaultButton) && !window_->defaultButton) {
    button->setDefault(true);
    window_->defaultButton = button;
  }
  if (control.id == kNoId) return;
  controls_.try_emplace(control.id, widget);
  connectNotifications(control.id, widget);
}

void Dialog::connectNotifications(int id, QWidget* widget) {
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    QObject::connect(button, &QAbstractButton::clicked, button, [this, id] { SendCommand(id); });
    button->installEventFilter(window_);
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    QObject::connect(combo, &QComboBox::activated, combo, [this, id] {
      if (auto handler = selectionChanges_.find(id); handler != selectionChanges_.end()) handler->second();
    });
  } else if (auto* list = qobject_cast<QTreeWidget*>(widget)) {
    QObject::connect(list, &QTreeWidget::itemSelectionChanged, list, [this, id] {
      if (auto handler = selectionChanges_.find(id); handler != selectionChanges_.end()) handler->second();
    });
    QObject::connect(list->header(), &QHeaderView::sectionClicked, list, [this, id](int column) {
      if (auto handler = columnClicks_.find(id); handler != columnClicks_.end()) handler->second(column);
    });
    list->viewport()->installEventFilter(new ReleaseFilter(list, [this, id, list](QPoint at) {
      QTreeWidgetItem* item = list->itemAt(at);
      const int row = item ? list->indexOfTopLevelItem(item) : -1;
      if (auto handler = listClicks_.find(id); handler != listClicks_.end()) handler->second(row);
    }));
  }
}

// A group runs from a control with the Group style to the next one; radios in it count
// in template order, other controls between them do not.
void Dialog::groupRadios() {
  RadioGroup* current = nullptr;
  for (const ControlTemplate& control : template_.controls) {
    if (has(control, style::Group)) current = nullptr;
    if (control.kind != ControlKind::RadioButton || control.id == kNoId) continue;
    auto* radio = qobject_cast<QAbstractButton*>(Control(control.id));
    if (!radio) continue;
    if (!current) {
      current = &radioGroups_.emplace_back();
      current->group = new QButtonGroup(window_);
    }
    current->group->addButton(radio);
    current->ids.push_back(control.id);
    current->tabStop = current->tabStop || has(control, style::TabStop);
  }
  for (std::size_t i = 0; i < radioGroups_.size(); ++i) {
    if (!radioGroups_[i].tabStop) continue;
    updateRadioTabStop(radioGroups_[i]);
    QObject::connect(radioGroups_[i].group, &QButtonGroup::buttonToggled, window_,
                     [this, i] { updateRadioTabStop(radioGroups_[i]); });
  }
}

// Tab reaches the group at its checked button; a click still focuses any of them.
void Dialog::updateRadioTabStop(const RadioGroup& group) {
  const QList<QAbstractButton*> buttons = group.group->buttons();
  QAbstractButton* stop = group.group->checkedButton();
  if (!stop && !buttons.isEmpty()) stop = buttons.front();
  for (QAbstractButton* button : buttons) button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

bool Dialog::stepRadioGroup(QAbstractButton* radio, int key) {
  int step = 0;
  if (key == Qt::Key_Down || key == Qt::Key_Right) step = 1;
  if (key == Qt::Key_Up || key == Qt::Key_Left) step = -1;
  if (step == 0) return false;
  for (const RadioGroup& group : radioGroups_) {
    const QList<QAbstractButton*> buttons = group.group->buttons();
    const auto at = buttons.indexOf(radio);
    if (at < 0) continue;
    // The next button that can be chosen, going round; disabled and hidden ones are passed.
    for (qsizetype n = 1; n < buttons.size(); ++n) {
      QAbstractButton* next = buttons[(at + step * n + buttons.size() * n) % buttons.size()];
      if (!next->isEnabled() || next->isHidden()) continue;
      next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      next->click();
      return true;
    }
    return true;  // the only choosable button: nothing to move to
  }
  return false;
}

// A label's mnemonic moves the focus to the next control that can take it.
void Dialog::setLabelBuddies() {
  const auto& controls = template_.controls;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (controls[i].kind != ControlKind::Static || withoutMnemonics(toQt(controls[i].text)) == toQt(controls[i].text))
      continue;
    auto* label = qobject_cast<QLabel*>(Control(controls[i].id));
    for (std::size_t next = i + 1; label && next < controls.size(); ++next) {
      QWidget* buddy = Control(controls[next].id);
      if (buddy && buddy->focusPolicy() != Qt::NoFocus) {
        label->setBuddy(buddy);
        setControlText(label, toQt(controls[i].text));
        break;
      }
    }
  }
}

// A screen reader names an edit, a list or a combo box by the label whose buddy it is.
// Templates tie only labels with a shortcut letter to their control; every other
// control that takes the focus gets the label beside it: the nearest one ending at its
// left on the same row, else the nearest one just above it. A label is tied to one
// control at most, and the name follows the label's text as it changes.
void Dialog::labelControlsForAssistiveTools() {
  const QList<QWidget*> widgets = client_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  QList<QLabel*> labels;
  QSet<const QWidget*> labelled;
  for (QWidget* widget : widgets)
    if (auto* label = qobject_cast<QLabel*>(widget); label && controlKindOf(label) == ControlKind::Static) {
      if (label->buddy()) labelled.insert(label->buddy());
      else if (label->pixmap().isNull()) labels.append(label);
    }
  for (QWidget* widget : widgets) {
    if (widget->focusPolicy() == Qt::NoFocus || qobject_cast<QAbstractButton*>(widget) ||
        labelled.contains(widget) || !widget->accessibleName().isEmpty())
      continue;
    const QRect r = widget->geometry();
    QLabel* best = nullptr;
    int bestDistance = 0;
    for (QLabel* label : labels) {
      const QRect l = label->geometry();
      int distance = -1;
      if (l.right() <= r.left() && l.bottom() >= r.top() && l.top() <= r.bottom())
        distance = r.left() - l.right();
      else if (l.bottom() <= r.top() && l.right() >= r.left() && l.left() <= r.right())
        distance = 1000 + r.top() - l.bottom();  // a label above counts after any beside
      if (distance >= 0 && (!best || distance < bestDistance)) {
        best = label;
        bestDistance = distance;
      }
    }
    if (best) {
      best->setBuddy(widget);
      labels.removeOne(best);
    } else {
      // A control alone in its window (a text, a list) is named by the window.
      widget->setAccessibleName(toQt(caption_));
    }
    // A combo box is read by its current text; what it is for is its description.
    if (qobject_cast<QComboBox*>(widget) && widget->accessibleDescription().isEmpty())
      widget->setAccessibleDescription(best ? withoutMnemonics(best->text()).remove(QChar(':')).trimmed()
                                            : toQt(caption_));
  }
}

const Dialog::RadioGroup* Dialog::radioGroupOf(int id) const {
  for (const RadioGroup& group : radioGroups_)
    if (std::find(group.ids.begin(), group.ids.end(), id) != group.ids.end()) return &group;
  return nullptr;
}

void Dialog::BindText(int id, std::string* value) { textBindings_.emplace_back(id, value); }

void Dialog::BindRadio(int firstId, int* index) { radioBindings_.emplace_back(firstId, index); }

bool Dialog::UpdateData(bool fromControls) {
  if (!window_) return false;
  for (auto& [id, value] : textBindings_) {
    QWidget* widget = Control(id);
    if (!widget) continue;
    if (!fromControls) {
      setControlText(widget, toQt(*value));
      fitCaption(widget);
    }
    else if (controlKindOf(widget) == ControlKind::Edit)
      *value = fromQt(controlText(widget));
  }
  for (auto& [firstId, index] : radioBindings_) {
    const RadioGroup* group = radioGroupOf(firstId);
    if (!group) continue;
    const auto first = std::find(group->ids.begin(), group->ids.end(), firstId);
    const std::vector<int> ids(first, group->ids.end());
    if (fromControls) {
      *index = -1;
      for (std::size_t i = 0; i < ids.size(); ++i)
        if (IsChecked(ids[i])) *index = static_cast<int>(i);
    } else {
      for (std::size_t i = 0; i < ids.size(); ++i) SetCheck(ids[i], static_cast<int>(i) == *index);
    }
  }
  return true;
}

void Dialog::MapCommand(int id, std::function<void()> handler) { commands_[id] = std::move(handler); }

void Dialog::MapSelectionChange(int id, std::function<void()> handler) {
  selectionChanges_[id] = std::move(handler);
}

void Dialog::MapListClick(int id, std::function<void(int)> handler) { listClicks_[id] = std::move(handler); }

void Dialog::MapColumnClick(int id, std::function<void(int)> handler) {
  columnClicks_[id] = std::move(handler);
}

void Dialog::SendCommand(int id) {
  if (auto handler = commands_.find(id); handler != commands_.end())
    handler->second();
  else if (id == kIdOk)
    OnOK();
  else if (id == kIdCancel)
    OnCancel();
}

bool Dialog::SetTimer(int id, int milliseconds) {
  if (!window_) return false;
  QTimer*& timer = timers_[id];
  if (!timer) {
    timer = new QTimer(window_);
    QObject::connect(timer, &QTimer::timeout, window_, [this, id] { OnTimer(id); });
  }
  timer->start(std::max(10, milliseconds));
  return true;
}

void Dialog::KillTimer(int id) {
  if (auto found = timers_.find(id); found != timers_.end()) {
    found->second->stop();
    found->second->deleteLater();  // KillTimer may run inside this timer's own timeout
    timers_.erase(found);
  }
}

QDialog* Dialog::Window() const { return window_; }

QRect Dialog::ClientRect() const { return client_ ? client_->rect() : QRect(); }

QRect Dialog::DialogUnitsToPixels(int x, int y, int cx, int cy) const { return toPixels(units_, x, y, cx, cy); }

void Dialog::SetCaption(std::string_view cp1254) {
  caption_ = std::string(cp1254);
  if (window_) window_->setWindowTitle(toQt(caption_));
}

Dialog* Dialog::FromWindow(const QWidget* window) {
  const auto* dialogWindow = dynamic_cast<const DialogWindow*>(window);
  return dialogWindow ? dialogWindow->dialog() : nullptr;
}

Dialog* Dialog::ActiveModal() { return runningDialogs.empty() ? nullptr : runningDialogs.back(); }

bool Dialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

void Dialog::OnOK() {
  if (UpdateData(true)) EndDialog(kIdOk);
}

void Dialog::OnCancel() { EndDialog(kIdCancel); }

void Dialog::OnTimer(int) {}

void Dialog::OnDestroy() {}

void Dialog::OnChar(char) {}

QWidget* Dialog::CreateCustomControl(const ControlTemplate&, QWidget* parent) { return new QWidget(parent); }

void postQuitRequest(int exitCode) {
  if (pendingQuit || !qApp) return;
  pendingQuit = exitCode;
  QTimer::singleShot(0, qApp, [generation = quitGeneration] {
    if (!pendingQuit || generation != quitGeneration) return;
    const std::vector<Dialog*> running = runningDialogs;
    for (auto dialog = running.rbegin(); dialog != running.rend(); ++dialog)
      (*dialog)->EndDialog(kModalAborted);
  });
}

std::optional<int> quitRequest() { return pendingQuit; }

void clearQuitRequest() {
  pendingQuit.reset();
  ++quitGeneration;
}

}  // namespace zelvo::platform
