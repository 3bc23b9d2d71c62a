// The windows on a 1280 x 1024 screen, as a desktop scaled by 1, 1.5 or 2 shows them (CTest
// runs this program once per QT_SCALE_FACTOR, on an offscreen screen of that size): the
// main window and the "Kur Geçmişi" window stay inside the screen's free area, and every
// control of the history window can be reached without leaving the screen.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

#include "history/qt/history_window.h"
#include "history/qt/rate_chart.h"
#include "platform/dialog.h"
#include "platform/testing/modal_script.h"
#include "resources/resource_ids.h"
#include "tests/window/app_fixture.h"

namespace zelvo {
namespace {

using platform::Dialog;

QRect freeArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

class ScreenFit : public RunningWindow {
 protected:
  void SetUp() override {
    // A settings folder of its own: no history window remembered from another test.
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((folder_ / "config").string()));
    RunningWindow::SetUp();
    // The screen the test runs on: 1280 x 1024 device pixels at the scale of this run.
    const qreal scale = QGuiApplication::primaryScreen()->devicePixelRatio();
    ASSERT_NEAR(freeArea().width() * scale, 1280, 1);
    ASSERT_NEAR(freeArea().height() * scale, 1024, 1);
  }
};

// Every control inside the client area, and the whole window with its frame inside the
// screen; the font shrinks only where the window would not fit.
TEST_F(ScreenFit, TheMainWindowStaysOnTheScreen) {
  platform::ModalScript script;
  script.expectDialog("Zelvo 1.07b+").run([&](Dialog& d) {
    QWidget* window = d.Window();
    EXPECT_TRUE(freeArea().contains(window->frameGeometry()))
        << window->frameGeometry().width() << "x" << window->frameGeometry().height() << " at "
        << window->frameGeometry().x() << "," << window->frameGeometry().y();
    // With room for a window manager's frame too.
    EXPECT_LE(window->width() + 16, freeArea().width());
    EXPECT_LE(window->height() + 48, freeArea().height());
    const QRect client(QPoint(0, 0), d.ClientArea()->size());
    for (QWidget* control : d.ClientArea()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (!control->isHidden()) {
        EXPECT_TRUE(client.contains(control->geometry())) << control->objectName().toStdString();
      }
    // A readable font: never below six tenths of the template's.
    EXPECT_GE(window->font().pointSizeF(), 8 * 0.6);
  }).closeBox();
  EXPECT_EQ(runApp(), 0);
}

// Opened from the menu: inside the free area, beside the main window where there is
// room, and every control on screen at the size it opens with.
TEST_F(ScreenFit, TheHistoryWindowFitsAndEveryControlIsReachable) {
  platform::ModalScript script;
  script.expectDialog("Zelvo 1.07b+").run([&](Dialog& d) {
    d.SendCommand(ids::kMenuHistory);
    history::HistoryWindow* history = history::HistoryWindow::openIn(d.Window());
    ASSERT_NE(history, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(history));
    const QRect frame = history->frameGeometry();
    EXPECT_TRUE(freeArea().contains(frame)) << frame.width() << "x" << frame.height() << " at " << frame.x()
                                            << "," << frame.y();
    // It could be made smaller still, down to what the screen allows.
    EXPECT_LE(history->minimumSizeHint().width(), freeArea().width());
    EXPECT_LE(history->minimumSizeHint().height(), freeArea().height());
    const QRect inside = history->rect();
    const QList<QWidget*> controls = {history->currencyCombo(), history->kindCombo(), history->fromEdit(),
                                      history->toEdit(),        history->fetchButton(), history->manualCheck(),
                                      history->pngButton(),     history->csvButton(),   history->closeButton(),
                                      history->forgetMarksButton(), history->chart()};
    for (QWidget* control : controls) {
      const QRect at(control->mapTo(history, QPoint(0, 0)), control->size());
      EXPECT_TRUE(inside.contains(at)) << control->accessibleName().toStdString();
    }
    // Beside the main window wherever one side has room for the window's controls.
    const QRect main = d.Window()->frameGeometry();
    const QSize whole = history->findChild<QScrollArea*>()->widget()->minimumSizeHint();
    const bool room = freeArea().right() - main.right() >= whole.width() + 16 ||
                      main.left() - freeArea().left() >= whole.width() + 16 ||
                      freeArea().bottom() - main.bottom() >= whole.height() + 48 ||
                      main.top() - freeArea().top() >= whole.height() + 48;
    if (room) {
      EXPECT_FALSE(frame.intersects(main));
    }
    history->close();
  }).closeBox();
  EXPECT_EQ(runApp(), 0);
}

}  // namespace
}  // namespace zelvo
