/*
 * Watches the whole application for modal windows being shown and settles each one from a
 * zero-length timer. The event filter only notices the window; handleOpened() later offers a
 * Dialog to the current script, and closeUnexpected() fails the test and closes whatever was not
 * taken. The current script is a single global pointer that setCurrentModalScript() swaps.
 */
#include "platform/testing/modal_watchdog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/dialog.h"
#include "platform/qt_text.h"
#include "platform/testing/modal_script.h"

namespace zelvo::platform {
namespace {

ModalScript* currentScript = nullptr;

void closeUnexpected(QWidget* window) {
  std::string description = "\"" + window->windowTitle().toStdString() + "\"";
  if (auto* box = qobject_cast<QMessageBox*>(window)) description += ": " + box->text().toStdString();
  ADD_FAILURE() << "Unexpected modal window " << description;
  // Each kind of window is ended its own way, so that a Dialog or QDialog gives its caller a
  // cancelled result.
  if (Dialog* dialog = Dialog::FromWindow(window))
    dialog->EndDialog(kIdCancel);
  else if (auto* qtDialog = qobject_cast<QDialog*>(window))
    qtDialog->done(QDialog::Rejected);
  else
    window->close();
}

// Handles a modal window once its own loop runs, never inside show().
void handleOpened(QPointer<QWidget> window) {
  // The window may have been hidden or destroyed between its Show event and this call.
  if (!window || !window->isVisible()) return;
  Dialog* dialog = Dialog::FromWindow(window);
  if (dialog && currentScript && currentScript->takes(*dialog)) return;
  closeUnexpected(window);
}

class Watchdog : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(watched);
      if (widget->isWindow() && widget->isModal()) {
        QPointer<QWidget> window(widget);
        // Show arrives before exec() has entered its loop, so the work is deferred until events
        // are processed again.
        QTimer::singleShot(0, this, [window] { handleOpened(window); });
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

void installModalWatchdog() {
  static Watchdog* watchdog = nullptr;
  // Without an application nothing is remembered, so a later call can still install the filter.
  if (watchdog || !qApp) return;
  watchdog = new Watchdog(qApp);
  qApp->installEventFilter(watchdog);
}

ModalScript* setCurrentModalScript(ModalScript* script) {
  ModalScript* previous = currentScript;
  currentScript = script;
  return previous;
}

}  // namespace zelvo::platform
