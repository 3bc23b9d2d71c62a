// "Açılışta &Güncelle" and the age of the rates on the real window, offscreen, with a
// clock the test sets and a real HTTP server on 127.0.0.1: the automatic update runs
// only when a bulletin is due and never shows a box, and the date says how old the
// rates are.

#include <gtest/gtest.h>

#include <QAction>
#include <QPalette>
#include <QTest>
#include <QWidget>

#include <cstdint>
#include <string>

#include "window/main_dialog.h"
#include "window/zelvo_app.h"
#include "platform/settings_store.h"
#include "platform/testing/message_box_recorder.h"
#include "platform/testing/modal_script.h"
#include "rates/default_page.h"
#include "rates/file_io.h"
#include "rates/startup_load.h"
#include "resources/resource_ids.h"
#include "tests/window/bank_window_fixture.h"
#include "tests/support/http_test_server.h"
#include "tests/update/update_test_data.h"
#include "time/istanbul_time.h"
#include "update/rate_freshness.h"

namespace zelvo {
namespace {

using platform::Dialog;
using platform::ModalScript;
using test_support::HttpAnswer;
using test_support::HttpTestServer;

// Friday 09.10.2020, the day after the bulletin of the test data, on the bank's clock.
std::int64_t fridayAt(int hour, int minute) {
  // instantOf takes the time of day as minutes after midnight, so fridayAt(12, 0) passes 720.
  // Naming the Istanbul zone keeps the instant the same whatever zone the machine is set to.
  return instantOf({2020, 10, 9}, hour * 60 + minute, istanbulZone());
}

std::string tooltip(Dialog& d, int id) { return d.Control(id)->toolTip().toStdString(); }
// The label counts as warned when its text colour differs from its parent's, so the tests need not
// know which colour the window uses. Control(id) is used unchecked; the id must belong to a
// control of the dialog.
bool warned(Dialog& d, int id) {
  QWidget* label = d.Control(id);
  return label->palette().color(QPalette::WindowText) != label->parentWidget()->palette().color(QPalette::WindowText);
}

class AutoUpdate : public BankWindowTest {
 protected:
  // The base comes first: it writes kur.raw and points the host setting at server_. now_ must be
  // set before runApp, which installs a test clock only when it is not 0; the clock then stands
  // still at Friday noon for the whole run.
  void SetUp() override {
    BankWindowTest::SetUp();
    now_ = fridayAt(12, 0);
    server_.serve("/kurlar/today.xml",
                  HttpAnswer{200, test_support::updateTestData("today-2020-10-08.xml"), {}, HttpAnswer::Delivery::Whole});
  }
  void autoUpdateSetting(int value) { platform::termsStore().writeInt(platform::kAutoUpdateValueName, value); }

};

TEST_F(AutoUpdate, OffByDefaultTheDateSaysANewerBulletinIsOut) {
  ModalScript script;
  script.expectDialog("Zelvo 1.07b+")
      .run([&](Dialog& d) {
        QAction* item = d.MenuItem(ids::kMenuAutoUpdate);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isCheckable());
        EXPECT_FALSE(item->isChecked());
        EXPECT_EQ(item->text().toStdString(), "Açılışta &Güncelle");
        // Lets the event loop run for 300 ms, so that an automatic update, had one been started,
        // would get to send its request; checking at once could pass too early.
        QTest::qWait(300);
        EXPECT_TRUE(server_.requests().empty());
        // 5887 days: the sixteen years to 27.08.2020 make 5844 with four leap days, and 43 more
        // lead to 09.10.2020.
        const std::int64_t days = daysBetween(Date{2004, 8, 27}, Date{2020, 10, 9});
        const std::string tip = "Bülten 2004/166 · 27 AĞUSTOS 2004 15:30 · " + std::to_string(days) +
                                " gün önce\n08.10.2020 bülteni yayımlandı; Güncelle ile alın.";
        EXPECT_EQ(tooltip(d, ids::kUpdateDate), tip);
        EXPECT_EQ(tooltip(d, ids::kUpdateTime), tip);
        EXPECT_TRUE(warned(d, ids::kUpdateDate));
      })
      .closeBox();
  EXPECT_EQ(runApp(), 0);
  EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(AutoUpdate, WhenOnItUpdatesByItselfOnceAndSaysHowOld) {
  autoUpdateSetting(1);
  ModalScript script;
  // The wait needs both conditions. The request count alone is met while the answer is still on
  // its way, and updateRunning alone is false before the update has begun.
  script.expectDialog("Zelvo 1.07b+")
      .waitUntil([&] { return server_.requests().size() == 1 && !window_->updateRunning(); }, 15000)
      .run([&](Dialog& d) {
        EXPECT_TRUE(d.MenuItem(ids::kMenuAutoUpdate)->isChecked());
        EXPECT_EQ(d.ControlText(ids::kUpdateDate), utf8ToCp1254("08 EKİM 2020"));
        EXPECT_EQ(tooltip(d, ids::kUpdateDate), "Bülten 2020/192 · 08 EKİM 2020 15:30 · dün");
        EXPECT_FALSE(warned(d, ids::kUpdateDate));
        EXPECT_FALSE(d.IsMenuItemEnabled(ids::kMenuCentralBank));
        // The clock still says 12:00, ahead of the 15:30 that the tooltip shows as a bulletin's
        // time, so Friday's is not out and Thursday's is already stored. A second request would
        // show up during this wait.
        QTest::qWait(300);
        EXPECT_EQ(server_.requests().size(), 1u);  // not due any more
      })
      .closeBox();
  EXPECT_EQ(runApp(), 0);
  EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(AutoUpdate, AFailureIsNotedQuietlyAndRemembered) {
  autoUpdateSetting(1);
  // Replaces the host SetUp wrote, so the connection is refused and server_ sees nothing. That is
  // why the wait below watches for the try recorded in folder_ instead of counting requests.
  platform::termsStore().writeText(platform::kTcmbHostValueName, HttpTestServer::refusingBase());
  const std::optional<std::string> page = readFileBytes(folder_ / kStoredPageFile);
  ModalScript script;
  script.expectDialog("Zelvo 1.07b+")
      .waitUntil([&] { return readUpdateTry(folder_).has_value() && !window_->updateRunning(); }, 15000)
      .run([&](Dialog& d) {
        const std::string tip = tooltip(d, ids::kUpdateDate);
        EXPECT_NE(tip.find("\nOtomatik güncelleme yapılamadı: Internet Bağlantısı Sağlanamadı"), std::string::npos)
            << tip;
        EXPECT_TRUE(warned(d, ids::kUpdateDate));
        EXPECT_EQ(d.ControlText(ids::kUpdateDate), utf8ToCp1254("27 AĞUSTOS 2004"));
      })
      .closeBox();
  EXPECT_EQ(runApp(), 0);
  EXPECT_TRUE(boxes_.boxes().empty());
  // The record names the bulletin that was wanted, 08.10.2020, not the day of the try. Its time
  // can be compared exactly because the test clock does not move.
  EXPECT_EQ(readUpdateTry(folder_), (UpdateTry{{2020, 10, 8}, now_, TryOutcome::Failed}));
  EXPECT_EQ(readFileBytes(folder_ / kStoredPageFile), page);
  EXPECT_FALSE(std::filesystem::exists(folder_ / kBulletinFile));
}

// No setting is written beforehand, so the first choice of the item switches it on and the second
// off. The update has to start from the click itself, within the same run.
TEST_F(AutoUpdate, CheckingTheItemSavesItAndUpdatesWhenDue) {
  ModalScript script;
  script.expectDialog("Zelvo 1.07b+")
      .chooseMenuItem(ids::kMenuAutoUpdate)
      .waitUntil([&] { return server_.requests().size() == 1 && !window_->updateRunning(); }, 15000)
      .run([&](Dialog& d) {
        EXPECT_TRUE(d.MenuItem(ids::kMenuAutoUpdate)->isChecked());
        EXPECT_EQ(platform::termsStore().readInt(platform::kAutoUpdateValueName), 1u);
      })
      .chooseMenuItem(ids::kMenuAutoUpdate)
      .run([&](Dialog& d) {
        EXPECT_FALSE(d.MenuItem(ids::kMenuAutoUpdate)->isChecked());
        EXPECT_EQ(platform::termsStore().readInt(platform::kAutoUpdateValueName), 0u);
      })
      .closeBox();
  EXPECT_EQ(runApp(), 0);
  EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(AutoUpdate, ManualRatesNeverClaimToBeStale) {
  ModalScript script;
  script.expectDialog("Zelvo 1.07b+")
      .run([&](Dialog& d) {
        // Without this check the EXPECT_FALSE below would also pass if the label had never been
        // warned.
        ASSERT_TRUE(warned(d, ids::kUpdateDate));
        // A copy of the 2004 rates in use; apart from the source and the date text, its fields
        // stay as they were.
        RateSet manual = window_->currentRates();
        manual.source = RateSource::Manual;
        manual.dateText = utf8ToCp1254("El ile 09/10/2020 ");
        window_->installRates(manual, true, false);
        EXPECT_EQ(tooltip(d, ids::kUpdateDate), "");
        EXPECT_FALSE(warned(d, ids::kUpdateDate));
      })
      .closeBox();
  EXPECT_EQ(runApp(), 0);
}

}  // namespace
}  // namespace zelvo
