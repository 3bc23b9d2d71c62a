/*
 * Stores what each expected modal dialog is to be called and what to do in it, and plays that back
 * when one opens. The builder methods only append closures to the newest entry; no dialog is
 * touched until takes() receives an open one, pops the front entry, compares captions and passes
 * the actions to perform(). Problems are recorded as non-fatal test failures, so a script carries
 * on or cancels the dialog. Construction makes a script current and destruction restores its
 * predecessor, so nested scripts must end in reverse order of creation.
 */
#include "platform/testing/modal_script.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "platform/dialog.h"
#include "platform/testing/modal_watchdog.h"
#include "rates/cp1254.h"

namespace zelvo::platform {
namespace {

std::string shown(const std::string& cp1254) { return "\"" + cp1254ToUtf8(cp1254) + "\""; }

// The control an action needs, or a failure naming what was missing.
template <class Widget>
Widget* controlFor(Dialog& dialog, int id, const char* kind) {
  // Callers must test the result: a null widget has already been reported here, and the action
  // then simply does nothing.
  auto* widget = dialog.ControlAs<Widget>(id);
  if (!widget) ADD_FAILURE() << "No " << kind << " with id " << id << " in " << shown(dialog.Caption());
  return widget;
}

}  // namespace

ModalScript::ModalScript() : previous_(setCurrentModalScript(this)) {}

ModalScript::~ModalScript() {
  setCurrentModalScript(previous_);
  // Only entries that takes() never popped are left, so a dialog that opened under the wrong
  // caption is not reported a second time.
  for (const Expected& expected : expected_)
    ADD_FAILURE() << "Expected modal dialog " << shown(expected.caption) << " never opened";
}

ModalScript& ModalScript::expectDialog(std::string captionCp1254) {
  expected_.push_back({std::move(captionCp1254), {}});
  return *this;
}

ModalScript& ModalScript::add(std::string what, std::function<void(Dialog&)> act) {
  // back() on an empty deque is undefined, so an action with no entry to join is reported and
  // dropped.
  if (expected_.empty()) {
    ADD_FAILURE() << "Action " << what << " added before any expectDialog()";
    return *this;
  }
  expected_.back().actions.push_back({std::move(what), std::move(act)});
  return *this;
}

bool ModalScript::takes(Dialog& dialog) {
  if (expected_.empty()) return false;
  // The entry leaves the queue before its actions run. An action may open a nested modal dialog,
  // whose own takes() call must find the next entry at the front, and the local copy stays valid
  // while the deque changes.
  const Expected expected = std::move(expected_.front());
  expected_.pop_front();
  if (!expected.caption.empty() && expected.caption != dialog.Caption()) {
    ADD_FAILURE() << "Expected modal dialog " << shown(expected.caption) << " but "
                  << shown(dialog.Caption()) << " opened";
    dialog.EndDialog(kIdCancel);
    // True although the caption was wrong: the dialog is dealt with, and false would make the
    // watchdog report and close it again.
    return true;
  }
  perform(dialog, expected);
  return true;
}

void ModalScript::perform(Dialog& dialog, const Expected& expected) {
  // An action may close or even destroy the window; the QPointer then turns null, which the checks
  // below rely on.
  const QPointer<QDialog> window = dialog.Window();
  // Shortcuts and mnemonics work only in the active window.
  window->activateWindow();
  if (!QTest::qWaitForWindowActive(window, 2000)) ADD_FAILURE() << shown(dialog.Caption()) << " never became active";
  for (const Action& action : expected.actions) {
    // Tested before each action, not after, so the last action may close the dialog without a
    // failure.
    if (!window || !window->isVisible()) {
      ADD_FAILURE() << shown(dialog.Caption()) << " closed before " << action.what;
      return;
    }
    action.act(dialog);
  }
  // Checked after the work the actions posted (an EndDialog from a quit request, say).
  if (!window) return;
  // With the window as context object, the timer is dropped if the window is destroyed first, so
  // the captured dialog reference is not used after that.
  QTimer::singleShot(0, window, [window, &dialog] {
    if (!window->isVisible()) return;
    ADD_FAILURE() << shown(dialog.Caption()) << " still open after its script; cancelled";
    dialog.EndDialog(kIdCancel);
  });
}

ModalScript& ModalScript::click(int id) {
  return add("click " + std::to_string(id), [id](Dialog& dialog) {
    auto* button = controlFor<QAbstractButton>(dialog, id, "button");
    // QAbstractButton::click() silently ignores a disabled button, so without this test the script
    // would seem to have pressed it.
    if (button && !button->isEnabled()) ADD_FAILURE() << "Button " << id << " is disabled";
    else if (button) button->click();
  });
}

ModalScript& ModalScript::command(int id) {
  return add("command " + std::to_string(id), [id](Dialog& dialog) { dialog.SendCommand(id); });
}

ModalScript& ModalScript::chooseMenuItem(int id) {
  return add("menu item " + std::to_string(id), [id](Dialog& dialog) {
    QAction* item = dialog.MenuItem(id);
    if (!item) ADD_FAILURE() << "No menu item " << id;
    else if (!item->isEnabled()) ADD_FAILURE() << "Menu item " << id << " is grayed";
    else item->trigger();
  });
}

ModalScript& ModalScript::selectItem(int id, int index) {
  return add("select item " + std::to_string(index) + " of " + std::to_string(id), [id, index](Dialog& dialog) {
    auto* combo = controlFor<QComboBox>(dialog, id, "combo box");
    if (!combo) return;
    if (index < 0 || index >= combo->count()) {
      ADD_FAILURE() << "Combo box " << id << " has no item " << index;
      return;
    }
    combo->setCurrentIndex(index);
    // setCurrentIndex() does not emit activated(), which Qt reserves for a choice made by the
    // user, so handlers connected to it need this explicit signal.
    emit combo->activated(index);
  });
}

ModalScript& ModalScript::setText(int id, std::string cp1254) {
  return add("set text of " + std::to_string(id), [id, text = std::move(cp1254)](Dialog& dialog) {
    if (controlFor<QWidget>(dialog, id, "control")) dialog.SetControlText(id, text);
  });
}

ModalScript& ModalScript::clickListRow(int id, int row) {
  return add("click row " + std::to_string(row) + " of " + std::to_string(id), [id, row](Dialog& dialog) {
    auto* list = controlFor<QTreeWidget>(dialog, id, "list view");
    if (!list) return;
    // Starting point for a negative row: the middle of the viewport, two pixels above its bottom
    // edge. A row of 0 or more replaces it below.
    QPoint at(list->viewport()->width() / 2, list->viewport()->height() - 2);
    if (row >= 0) {
      QTreeWidgetItem* item = list->topLevelItem(row);
      if (!item) {
        ADD_FAILURE() << "List view " << id << " has no row " << row;
        return;
      }
      // visualItemRect() is in viewport coordinates, so the row must be scrolled into view first
      // or the click could land outside the visible area.
      list->scrollToItem(item);
      at = list->visualItemRect(item).center();
    }
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  });
}

ModalScript& ModalScript::clickColumn(int id, int column) {
  return add("click column " + std::to_string(column) + " of " + std::to_string(id), [id, column](Dialog& dialog) {
    auto* list = controlFor<QTreeWidget>(dialog, id, "list view");
    if (!list) return;
    QHeaderView* header = list->header();
    if (column < 0 || column >= header->count()) {
      ADD_FAILURE() << "List view " << id << " has no column " << column;
      return;
    }
    // The position allows for horizontal scrolling: a section that starts at 100 and is 60 wide is
    // clicked at x = 130.
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  });
}

ModalScript& ModalScript::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  return add("key " + std::to_string(key), [key, modifiers](Dialog& dialog) {
    QWidget* target = dialog.Window()->focusWidget();
    QTest::keyClick(target ? target : dialog.Window(), key, modifiers);
  });
}

ModalScript& ModalScript::closeBox() {
  return add("close box", [](Dialog& dialog) { dialog.Window()->close(); });
}

ModalScript& ModalScript::run(std::function<void(Dialog&)> action) {
  return add("run", [action = std::move(action)](Dialog& dialog) { action(dialog); });
}

ModalScript& ModalScript::waitUntil(std::function<bool()> condition, int timeoutMs) {
  return add("wait", [condition = std::move(condition), timeoutMs](Dialog&) {
    // qWaitFor() processes events between checks of the condition. After a timeout the remaining
    // actions still run, provided the window is still open.
    if (!QTest::qWaitFor(condition, timeoutMs)) ADD_FAILURE() << "Condition not met within " << timeoutMs << " ms";
  });
}

}  // namespace zelvo::platform
