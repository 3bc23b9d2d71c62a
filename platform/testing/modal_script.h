#pragma once
// Scripted modal dialogs for tests. A script lists the modal dialogs a test expects to
// open, in order, each with the actions a user would take in it; every action runs once
// the dialog is open and its modal loop is running. While a script lives it is the one
// the modal watchdog consults:
//
//   ModalScript script;
//   script.expectDialog(utf8ToCp1254("İşlem Baz")).click(1027).ok();
//   script.expectDialog().pressKey(Qt::Key_Escape);
//   EXPECT_EQ(dialog.DoModal(), kIdOk);
//
// The test fails (without ever waiting) when a dialog opens that the script does not
// expect, when the caption differs, when an action finds no control or a disabled one,
// when the dialog closes before its last action or is still open once the actions are
// done and the loop has run its posted work (it is then cancelled), and, when the script ends, for every expected dialog that never opened.

#include <QPoint>
#include <Qt>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace zelvo::platform {

class Dialog;

class ModalScript {
 public:
  ModalScript();
  ~ModalScript();
  ModalScript(const ModalScript&) = delete;
  ModalScript& operator=(const ModalScript&) = delete;

  // Expects the next modal dialog; an empty caption accepts any. Actions added
  // afterwards belong to it.
  ModalScript& expectDialog(std::string captionCp1254 = {});

  ModalScript& click(int id);                 // a push button, radio button or check box
  ModalScript& command(int id);               // Dialog::SendCommand
  ModalScript& chooseMenuItem(int id);        // an enabled menu item
  ModalScript& selectItem(int id, int index);  // a combo item, chosen as the user does
  ModalScript& setText(int id, std::string cp1254);
  ModalScript& clickListRow(int id, int row);  // row -1: the empty area below the rows
  ModalScript& clickColumn(int id, int column);
  // A key pressed and released on the focused control (or the window).
  ModalScript& pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  ModalScript& closeBox();                    // the window's close button
  ModalScript& ok() { return command(1); }
  ModalScript& cancel() { return command(2); }
  // Any check or action of the test's own.
  ModalScript& run(std::function<void(Dialog&)> action);
  // Lets the dialog's loop run (timers, posted work) until `condition` holds; fails
  // after `timeoutMs`.
  ModalScript& waitUntil(std::function<bool()> condition, int timeoutMs = 5000);

  // True when every expected dialog has opened.
  bool finished() const { return expected_.empty(); }

  // For the watchdog: hands over an opened dialog if the script expects one.
  bool takes(Dialog& dialog);

 private:
  struct Action {
    std::string what;
    std::function<void(Dialog&)> act;
  };
  struct Expected {
    std::string caption;
    std::vector<Action> actions;
  };
  ModalScript& add(std::string what, std::function<void(Dialog&)> act);
  static void perform(Dialog& dialog, const Expected& expected);

  std::deque<Expected> expected_;
  ModalScript* previous_;
};

}  // namespace zelvo::platform
