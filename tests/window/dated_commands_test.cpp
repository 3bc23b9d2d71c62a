// "&Tarihten..." on the real window against a real HTTP server on 127.0.0.1: the date
// choice in Turkish up to today, the walk back from a weekend with its note, the chosen
// day's rates in use with their caption and tooltip, the stored files untouched, and
// "T.C.M.B Açılış Değerleri" back to the stored page.

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QTest>
#include <QTextCharFormat>

#include <map>
#include <string>

#include "window/date_choice_dialog.h"
#include "window/main_dialog.h"
#include "window/zelvo_app.h"
#include "calc/qt/calc_edit.h"
#include "history/bulletin_cache.h"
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

namespace zelvo {
namespace {

using platform::Dialog;
using platform::MessageBoxRecorder;
using platform::ModalScript;
using test_support::HttpAnswer;
using test_support::HttpTestServer;

const std::string kMainCaption = "Zelvo 1.07b+";
constexpr std::int64_t kNow = 1790000000;  // Monday 21.09.2026, 17:13 in Istanbul

class DatedCommands : public BankWindowTest {
 protected:
  // now_ is set after the base and before runApp, which hands it to the window's clock. The served
  // path shows the address pattern: year and month as a folder, then day, month and year, so
  // 08.10.2020 is 202010/08102020.xml.
  void SetUp() override {
    BankWindowTest::SetUp();
    now_ = kNow;
    // Thursday 08.10.2020 is served; Friday 09.10 and the weekend answer 404.
    server_.serve("/kurlar/202010/08102020.xml",
                  HttpAnswer{200, test_support::updateTestData("today-2020-10-08.xml"), {}, HttpAnswer::Delivery::Whole});
  }
  // A file that is not there is entered as "<yok>", so that comparing two maps also reveals a file
  // created or removed in between.
  std::map<std::string, std::string> storedFiles() const {
    std::map<std::string, std::string> files;
    for (const char* name : {"kur.raw", "kur.xml", "sonuc.ini"})
      files[name] = readFileBytes(folder_ / name).value_or("<yok>");
    return files;
  }
  // The date choice: checks what it offers, then picks `day` and confirms.
  void chooseDay(ModalScript& script, QDate day, QDate today = QDate(2026, 9, 21)) {
    // This only registers the expectation; the steps run when the menu item opens the dialog
    // inside runApp. day and today are captured by value, as this function has returned by then.
    // The call may therefore follow the list of the main window's steps, but must come before
    // runApp.
    script.expectDialog(cp("Tarihten")).run([day, today](Dialog& d) {
      auto* calendar = static_cast<CDateChoiceDlg&>(d).calendar();
      ASSERT_NE(calendar, nullptr);
      EXPECT_EQ(calendar->maximumDate(), today);
      EXPECT_EQ(calendar->minimumDate(), QDate(1996, 1, 2));
      EXPECT_EQ(calendar->locale().language(), QLocale::Turkish);
      EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Monday);
      EXPECT_NE(calendar->weekdayTextFormat(Qt::Sunday).foreground(),
                calendar->weekdayTextFormat(Qt::Wednesday).foreground());
      // A day after today cannot be chosen.
      calendar->setSelectedDate(today.addDays(1));
      EXPECT_EQ(calendar->selectedDate(), today);
      calendar->setSelectedDate(day);
    }).ok();
  }

};

TEST_F(DatedCommands, ASaturdayInstallsThursdaysBulletinWithTheNoteAndTheStoredPageComesBack) {
  // Filled by the first step, once the window is up, so whatever starting it may write does not
  // count as a change. A later step and the end of the test compare against it.
  std::map<std::string, std::string> before;
  ModalScript script;
  script.expectDialog(kMainCaption)
      .run([&](Dialog& d) {
        before = storedFiles();
        EXPECT_TRUE(d.IsMenuItemEnabled(ids::kMenuDatedRates));
      })
      .chooseMenuItem(ids::kMenuDatedRates)
      .run([&](Dialog& d) {
        // The date has been confirmed but the fetch is not over; meanwhile the window must block a
        // second one, from the menu as well as from the button.
        EXPECT_TRUE(window_->updateRunning());  // one fetch at a time
        EXPECT_FALSE(d.IsMenuItemEnabled(ids::kMenuDatedRates));
        EXPECT_FALSE(d.IsControlEnabled(ids::kUpdateButton));
      })
      .waitUntil([&] { return !window_->updateRunning(); }, 15000)
      .run([&](Dialog& d) {
        // The walk went back from Saturday 10.10 over Friday 09.10 to Thursday 08.10; the single
        // box names the day asked for and the day used.
        EXPECT_EQ(boxes_.texts(), std::vector<std::string>{cp("10.10.2020 için bülten yok; 08.10.2020 bülteni kullanıldı.")});
        EXPECT_EQ(d.ControlText(ids::kEfAlis), "7.8876");
        EXPECT_EQ(d.ControlText(ids::kUpdateDate), cp("08 EKİM 2020"));
        EXPECT_EQ(d.ControlText(ids::kSourceGroup), cp("T.C.M.B. 08.10.2020 Bülteni"));
        EXPECT_EQ(d.Control(ids::kUpdateDate)->toolTip().toStdString(),
                  "Bülten 2020/192 · 08.10.2020 bülteni (10.10.2020 için seçildi)");
        EXPECT_EQ(window_->currentRates().bulletinNumber, "2020/192");
        EXPECT_TRUE(d.IsMenuItemEnabled(ids::kMenuCentralBank));
        EXPECT_TRUE(d.IsMenuItemEnabled(ids::kMenuDatedRates));
        // 2 × 7.8876, the EFEKTİF ALIŞ checked above, is 15.7752, so the calculator works with the
        // day's rates and not only the panel.
        EXPECT_EQ(typedInArea(*window_, "2U="), "2USD=15.7752TRL");
        EXPECT_EQ(storedFiles(), before);
        // The fetched bulletin is kept in the cache, which storedFiles does not cover.
        const history::BulletinCache cache(folder_);
        EXPECT_TRUE(fileReadable(cache.bulletinPath({2020, 10, 8})));
      })
      .chooseMenuItem(ids::kMenuCentralBank)
      .run([&](Dialog& d) {
        EXPECT_FALSE(window_->datedDay().has_value());
        EXPECT_EQ(d.ControlText(ids::kUpdateDate), cp("27 AĞUSTOS 2004"));
        EXPECT_EQ(d.ControlText(ids::kSourceGroup), cp("T.C.M.B Güncelleme Tarihi"));
        // Back on the 2004 page: 2 × 1,496,144.
        EXPECT_EQ(typedInArea(*window_, "2U="), "2USD=2,992,288TRL");
      })
      .closeBox();
  chooseDay(script, QDate(2020, 10, 10));
  EXPECT_EQ(runApp(), 0);
  // The count is taken after the whole run, so it also shows that going back to the stored page
  // asked the server for nothing.
  EXPECT_EQ(server_.requests().size(), 3u);  // 10.10, 09.10, 08.10
  EXPECT_EQ(storedFiles(), before);
}

TEST_F(DatedCommands, ADayWithoutBulletinsShowsOneWarningAndChangesNothing) {
  ModalScript script;
  script.expectDialog(kMainCaption)
      .chooseMenuItem(ids::kMenuDatedRates)
      .waitUntil([&] { return !window_->updateRunning(); }, 15000)
      .run([&](Dialog& d) {
        EXPECT_EQ(boxes_.texts(), std::vector<std::string>{cp("21.09.2026 ve önceki 10 günde bülten yok.")});
        EXPECT_EQ(d.ControlText(ids::kUpdateDate), cp("27 AĞUSTOS 2004"));
        EXPECT_FALSE(window_->datedDay().has_value());
        EXPECT_FALSE(d.IsMenuItemEnabled(ids::kMenuCentralBank));
      })
      .closeBox();
  chooseDay(script, QDate(2026, 9, 21));
  EXPECT_EQ(runApp(), 0);
  // The chosen day and the ten before it, 21.09 back to 11.09.2026: each is asked for, weekends
  // included.
  EXPECT_EQ(server_.requests().size(), 11u);
}

// The automatic update stores the new bulletin but leaves the chosen day's rates in use.
TEST_F(DatedCommands, TheAutomaticUpdateLeavesAChosenDaysRatesInPlace) {
  // Replaces the kNow of SetUp; the calendar's last day moves with it, so chooseDay below is given
  // 09.10.2020 as today.
  now_ = instantOf({2020, 10, 9}, 12 * 60, istanbulZone());  // Friday noon: 08.10.2020 is due
  server_.serve("/kurlar/today.xml",
                HttpAnswer{200, test_support::updateTestData("today-2020-10-08.xml"), {}, HttpAnswer::Delivery::Whole});
  // The day chosen below is Sunday 06.12.2015, so the walk takes three requests to reach this
  // Friday. The automatic update's request is the fourth, which is what the second wait counts to.
  server_.serve("/kurlar/201512/04122015.xml",
                HttpAnswer{200, test_support::updateTestData("today-2015-12-04.xml"), {}, HttpAnswer::Delivery::Whole});
  ModalScript script;
  script.expectDialog(kMainCaption)
      .chooseMenuItem(ids::kMenuDatedRates)
      .waitUntil([&] { return !window_->updateRunning(); }, 15000)
      .run([&](Dialog& d) { EXPECT_EQ(d.ControlText(ids::kUpdateDate), cp("04 ARALIK 2015")); })
      .chooseMenuItem(ids::kMenuAutoUpdate)
      .waitUntil([&] { return server_.requests().size() == 4 && !window_->updateRunning(); }, 15000)
      .run([&](Dialog& d) {
        EXPECT_EQ(server_.requests().back().path, "/kurlar/today.xml");
        // The new page is on disk while the window still shows 2015; it takes both checks to tell
        // storing a bulletin from putting it in use.
        EXPECT_NE(readFileBytes(folder_ / kStoredPageFile).value_or("").find(cp("08 EKİM 2020")), std::string::npos);
        EXPECT_EQ(d.ControlText(ids::kUpdateDate), cp("04 ARALIK 2015"));
        EXPECT_EQ(d.ControlText(ids::kSourceGroup), cp("T.C.M.B. 04.12.2015 Bülteni"));
        EXPECT_EQ(typedInArea(*window_, "1U="), "1USD=2.8901TRL");  // EFEKTİF ALIŞ of 04.12.2015
      })
      .chooseMenuItem(ids::kMenuCentralBank)
      .run([&](Dialog& d) { EXPECT_EQ(d.ControlText(ids::kUpdateDate), cp("08 EKİM 2020")); })
      .closeBox();
  chooseDay(script, QDate(2015, 12, 6), QDate(2020, 10, 9));
  EXPECT_EQ(runApp(), 0);
  // Just the note on the walk back: the automatic update has stored its bulletin without a box.
  EXPECT_EQ(boxes_.texts(), std::vector<std::string>{cp("06.12.2015 için bülten yok; 04.12.2015 bülteni kullanıldı.")});
}

}  // namespace
}  // namespace zelvo
