// "Kur &Geçmişi..." in the "&Arşiv" menu: a non-modal window over the running main
// window, opened on the panel's currency and the calculator's rate kind, and only once.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>

#include "window/main_dialog.h"
#include "window/zelvo_app.h"
#include "history/qt/history_window.h"
#include "platform/testing/message_box_recorder.h"
#include "platform/testing/modal_script.h"
#include "rates/default_page.h"
#include "rates/file_io.h"
#include "resources/resource_ids.h"
#include "tests/window/app_fixture.h"

namespace zelvo {
namespace {

using platform::Dialog;
using platform::ModalScript;

class HistoryCommand : public AppTest {};

TEST_F(HistoryCommand, OpensOneNonModalHistoryWindowOnThePanelsCurrency) {
  ASSERT_TRUE(writeFileAtomically(folder_ / "kur.raw", withCrLf(defaultPage())));
  platform::MessageBoxRecorder boxes;
  const auto historyWindows = [](Dialog& d) {
    std::vector<history::HistoryWindow*> windows;
    for (QWidget* child : d.Window()->findChildren<QWidget*>())
      if (auto* window = dynamic_cast<history::HistoryWindow*>(child)) windows.push_back(window);
    return windows;
  };
  ModalScript script;
  script.expectDialog("Zelvo 1.07b+")
      .selectItem(ids::kBaseCurrencyCombo, 11)  // EUR in the panel
      .selectItem(ids::kRateTypeCombo, 2)       // ALIŞ
      .chooseMenuItem(ids::kMenuHistory)
      .run([&](Dialog& d) {
        ASSERT_EQ(historyWindows(d).size(), 1u);
        history::HistoryWindow* window = historyWindows(d).front();
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(window->isModal());
        EXPECT_EQ(window->windowTitle().toStdString(), "Kur Geçmişi");
        EXPECT_EQ(window->currencyCombo()->currentIndex(), 11);
        EXPECT_EQ(window->kindCombo()->currentIndex(), 2);
        window->currencyCombo()->setCurrentIndex(3);
      })
      .chooseMenuItem(ids::kMenuHistory)
      .run([&](Dialog& d) {
        ASSERT_EQ(historyWindows(d).size(), 1u);  // raised, not opened again
        EXPECT_EQ(historyWindows(d).front()->currencyCombo()->currentIndex(), 3);
        // The main window keeps working while the history window is open.
        EXPECT_TRUE(d.IsMenuItemEnabled(ids::kMenuArchiveStore));
        historyWindows(d).front()->close();
      })
      .chooseMenuItem(ids::kMenuHistory)
      .run([&](Dialog& d) { EXPECT_EQ(historyWindows(d).size(), 1u); })
      .closeBox();
  CZelvoApp app(folder_);
  EXPECT_EQ(app.InitInstance(), 0);
  EXPECT_TRUE(boxes.boxes().empty());
}

}  // namespace
}  // namespace zelvo
