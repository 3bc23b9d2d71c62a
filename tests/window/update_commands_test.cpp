// "&Güncelle" and "İ&nternet ten" on the real window against a real HTTP server on
// 127.0.0.1: the window stays responsive while the fetch runs, a good bulletin replaces
// the rates and switches menus and caption, and a bad answer changes nothing.

#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "window/main_dialog.h"
#include "window/zelvo_app.h"
#include "calc/qt/calc_edit.h"
#include "platform/settings_store.h"
#include "platform/testing/message_box_recorder.h"
#include "platform/testing/modal_script.h"
#include "rates/cp1254.h"
#include "rates/default_page.h"
#include "rates/file_io.h"
#include "rates/startup_load.h"
#include "resources/resource_ids.h"
#include "tests/window/bank_window_fixture.h"
#include "tests/update/update_test_data.h"
#include "tests/support/http_test_server.h"
#include "update/stored_update.h"

namespace zelvo {
namespace {

using platform::Dialog;
using platform::MessageBoxRecorder;
using platform::ModalScript;
using test_support::HttpAnswer;
using test_support::HttpTestServer;

std::string cp(const char* utf8) { return utf8ToCp1254(utf8); }

const std::string kMainCaption = "Zelvo 1.07b+";

QByteArray bulletin2020() { return test_support::updateTestData("today-2020-10-08.xml"); }

// What the user sees of the current rates and their provenance.
struct WindowState {
  std::string efAlis, updateDate, sourceCaption;
  bool centralBankItem, storedManualItem;
  RateSet rates;
  bool operator==(const WindowState& o) const {
    return efAlis == o.efAlis && updateDate == o.updateDate && sourceCaption == o.sourceCaption &&
           centralBankItem == o.centralBankItem && storedManualItem == o.storedManualItem &&
           rates.value(0, 2) == o.rates.value(0, 2) && rates.dateText == o.rates.dateText &&
           rates.source == o.rates.source;
  }
};

WindowState stateOf(CZelvoDlg& d) {
  return {d.ControlText(ids::kEfAlis), d.ControlText(ids::kUpdateDate), d.ControlText(ids::kSourceGroup),
          d.IsMenuItemEnabled(ids::kMenuCentralBank), d.IsMenuItemEnabled(ids::kMenuStoredManual), d.currentRates()};
}

class UpdateCommands : public BankWindowTest {};

TEST_F(UpdateCommands, GuncelleInstallsTheBulletinAndSwitchesMenusAndCaption) {
  server_.serve("/kurlar/today.xml", HttpAnswer{200, bulletin2020(), {}, HttpAnswer::Delivery::Whole});
  ModalScript script;
  script.expectDialog(kMainCaption)
      .run([&](Dialog& d) {
        // As after manual rates, and without elsonuc.ini.
        d.EnableMenuItem(ids::kMenuCentralBank, true);
        d.EnableMenuItem(ids::kMenuStoredManual, false);
        EXPECT_EQ(d.ControlText(ids::kSourceGroup), cp("T.C.M.B. Güncelleme Tarihi"));
        QTest::mouseClick(d.ControlAs<QPushButton>(ids::kUpdateButton), Qt::LeftButton);
        EXPECT_TRUE(window().updateRunning());
      })
      .waitUntil([&] { return !window().updateRunning(); }, 15000)
      .run([&](Dialog& d) {
        EXPECT_EQ(d.ControlText(ids::kEfAlis), "7.8876");
        EXPECT_EQ(d.ControlText(ids::kAlis), "7.8931");
        EXPECT_EQ(d.ControlText(ids::kUpdateDate), cp("08 EKİM 2020"));
        EXPECT_EQ(d.ControlText(ids::kSourceGroup), cp("T.C.M.B Güncelleme Tarihi"));
        EXPECT_FALSE(d.IsMenuItemEnabled(ids::kMenuCentralBank));
        EXPECT_TRUE(d.IsMenuItemEnabled(ids::kMenuStoredManual));
        EXPECT_TRUE(d.IsControlEnabled(ids::kUpdateButton));
        EXPECT_TRUE(d.IsMenuItemEnabled(ids::kMenuInternet));
        EXPECT_EQ(typedInArea(window(), "2U="), "2USD=15.7752TRL");  // EFEKTİF ALIŞ
        // BGL is not in today's bulletin: no rate, shown empty, no warning at all.
        EXPECT_EQ(window().currentRates().value(12, 0), "");
      })
      .closeBox();
  EXPECT_EQ(runApp(), 0);
  EXPECT_TRUE(boxes_.boxes().empty()) << cp1254ToUtf8(boxes_.texts().front());
  EXPECT_EQ(readFileBytes(folder_ / kBulletinFile), bulletin2020().toStdString());
}

// While the update runs, "İptal" stands where the button was; pressing it ends the fetch
// at once (long before the deadline) without a box, and nothing has changed.
TEST_F(UpdateCommands, IptalEndsARunningUpdateAndChangesNothing) {
  server_.serve("/kurlar/today.xml", HttpAnswer{200, bulletin2020(), {}, HttpAnswer::Delivery::Stalled});
  deadline_ = std::chrono::milliseconds(60000);
  std::optional<WindowState> before;
  std::map<std::string, std::optional<std::string>> filesBefore;
  QPushButton* cancel = nullptr;
  ModalScript script;
  script.expectDialog(kMainCaption)
      .run([&](Dialog& d) {
        before = stateOf(window());
        filesBefore = test_support::storedUpdateFiles(folder_);
        QTest::mouseClick(d.ControlAs<QPushButton>(ids::kUpdateButton), Qt::LeftButton);
      })
      .waitUntil([&] { return !server_.requests().empty(); })
      .run([&](Dialog& d) {
        cancel = d.Window()->findChild<QPushButton*>(QStringLiteral("cancelUpdate"));
        ASSERT_NE(cancel, nullptr);
        EXPECT_TRUE(cancel->isVisible());
        EXPECT_EQ(cancel->text(), QStringLiteral("İptal"));
        EXPECT_FALSE(d.Control(ids::kUpdateButton)->isVisible());
        QTest::mouseClick(cancel, Qt::LeftButton);
      })
      .waitUntil([&] { return !window().updateRunning(); }, 5000)
      .run([&](Dialog& d) {
        EXPECT_TRUE(boxes_.boxes().empty());
        EXPECT_EQ(stateOf(window()), *before);
        EXPECT_EQ(test_support::storedUpdateFiles(folder_), filesBefore);
        EXPECT_FALSE(cancel->isVisible());
        EXPECT_TRUE(d.Control(ids::kUpdateButton)->isVisible());
        EXPECT_TRUE(d.IsControlEnabled(ids::kUpdateButton));
      })
      .closeBox();
  EXPECT_EQ(runApp(), 0);
}

// While the bank is slow the window works as ever: the update's own commands are
// disabled, the cursor is busy, the calculation area evaluates; when the deadline
// passes one box says so and nothing has changed.
TEST_F(UpdateCommands, WindowStaysResponsiveAndTheDeadlineChangesNothing) {
  server_.serve("/kurlar/today.xml", HttpAnswer{200, bulletin2020(), {}, HttpAnswer::Delivery::Stalled});
  deadline_ = std::chrono::milliseconds(800);
  std::optional<WindowState> before;
  std::map<std::string, std::optional<std::string>> filesBefore;
  ModalScript script;
  script.expectDialog(kMainCaption)
      .run([&](Dialog&) {
        before = stateOf(window());
        filesBefore = test_support::storedUpdateFiles(folder_);
      })
      .chooseMenuItem(ids::kMenuInternet)
      .waitUntil([&] { return !server_.requests().empty(); })
      .run([&](Dialog& d) {
        ASSERT_TRUE(window().updateRunning());
        EXPECT_FALSE(d.IsControlEnabled(ids::kUpdateButton));
        EXPECT_FALSE(d.IsMenuItemEnabled(ids::kMenuInternet));
        EXPECT_FALSE(d.IsMenuItemEnabled(ids::kMenuManual));
        EXPECT_EQ(d.Window()->cursor().shape(), Qt::BusyCursor);
        EXPECT_EQ(typedInArea(window(), "2U="), "2USD=2,992,288TRL");
        d.SendCommand(ids::kMenuInternet);  // a second update does not start
        EXPECT_EQ(server_.requests().size(), 1u);
      })
      .waitUntil([&] { return !window().updateRunning(); }, 10000)
      .run([&](Dialog& d) {
        EXPECT_EQ(stateOf(window()), *before);
        EXPECT_EQ(test_support::storedUpdateFiles(folder_), filesBefore);
        EXPECT_TRUE(d.IsControlEnabled(ids::kUpdateButton));
        EXPECT_TRUE(d.IsMenuItemEnabled(ids::kMenuInternet));
        EXPECT_TRUE(d.IsMenuItemEnabled(ids::kMenuManual));
        EXPECT_NE(d.Window()->cursor().shape(), Qt::BusyCursor);
      })
      .closeBox();
  EXPECT_EQ(runApp(), 0);
  // The server took the connection: it was slow, and the box says so.
  EXPECT_EQ(boxes_.texts(),
            std::vector<std::string>{server_.base() + cp(" 800 ms içinde yanıt vermedi.\nKurlar değiştirilmedi.")});
  EXPECT_EQ(boxes_.captions(), std::vector<std::string>{cp("Uyarı")});
}

TEST_F(UpdateCommands, ABadAnswerShowsOneMessageAndChangesNothing) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    const char* message;  // UTF-8 start of the one box
  };
  const Case cases[] = {
      {"not_found", [&] { server_.serve("/kurlar/today.xml", HttpAnswer{404, "<html/>", {}, HttpAnswer::Delivery::Whole}); },
       "(Merkez Bankası sitesi) HTTP 404 yanıtı verdi."},
      {"html_with_200",
       [&] { server_.serve("/kurlar/today.xml", HttpAnswer{200, "<html><body>x</body></html>", {}, HttpAnswer::Delivery::Whole}); },
       "adresinden gelen yanıt bir kur bülteni değil: kök öğe Tarih_Date değil."},
      {"truncated", [&] { server_.serve("/kurlar/today.xml", HttpAnswer{200, bulletin2020().left(3000), {}, HttpAnswer::Delivery::NoLength}); },
       "adresinden gelen yanıt bir kur bülteni değil: XML belgesi yarıda kesilmiş"},
      {"refused", [&] { platform::termsStore().writeText(platform::kTcmbHostValueName, HttpTestServer::refusingBase()); },
       "Internet Bağlantısı Sağlanamadı"},
      {"bad_feed_setting", [&] { platform::termsStore().writeText(platform::kTcmbFeedValueName, "html"); },
       "tcmbFeed ayarı \"xml\" ya da \"page\" olmalı: html"},
  };
  for (const Case& c : cases) {
    platform::termsStore().writeText(platform::kTcmbHostValueName, server_.base());
    platform::termsStore().writeText(platform::kTcmbFeedValueName, "xml");
    c.arrange();
    boxes_.clear();
    std::optional<WindowState> before;
    std::map<std::string, std::optional<std::string>> filesBefore;
    ModalScript script;
    script.expectDialog(kMainCaption)
        .run([&](Dialog& d) {
          // As after manual rates: menus and caption are not the start's.
          d.EnableMenuItem(ids::kMenuCentralBank, true);
          d.EnableMenuItem(ids::kMenuStoredManual, false);
          window().ShowSourceCaption(RateSource::Manual);
          before = stateOf(window());
          filesBefore = test_support::storedUpdateFiles(folder_);
          QTest::mouseClick(d.ControlAs<QPushButton>(ids::kUpdateButton), Qt::LeftButton);
        })
        .waitUntil([&] { return !window().updateRunning(); }, 15000)
        .run([&](Dialog&) {
          EXPECT_EQ(stateOf(window()), *before) << c.name;
          EXPECT_EQ(test_support::storedUpdateFiles(folder_), filesBefore) << c.name;
        })
        .closeBox();
    EXPECT_EQ(runApp(), 0) << c.name;
    ASSERT_EQ(boxes_.texts().size(), 1u) << c.name;
    EXPECT_NE(cp1254ToUtf8(boxes_.texts()[0]).find(c.message), std::string::npos)
        << c.name << ": " << cp1254ToUtf8(boxes_.texts()[0]);
  }
}

// The socket client stays dormant until a test starts its lookup; a completed exchange
// then installs its page with the units, and leaves the two menu items as they were.
TEST_F(UpdateCommands, SocketClientInstallsItsPageAndLeavesTheMenus) {
  std::string page = defaultPage();
  page.replace(page.find("JPY      1 "), 11, "JPY      100 ");
  page.replace(page.find("1,496,144"), 9, "1,555,555");
  server_.serve("/kurlar/today.php", HttpAnswer{200, QByteArray::fromStdString(page), {}, HttpAnswer::Delivery::Whole});
  const std::string host = server_.base().substr(std::string("http://").size());
  ModalScript script;
  script.expectDialog(kMainCaption)
      .run([&](Dialog& d) {
        EXPECT_FALSE(window().StartRateServiceLookup());  // no rateServiceHost: inert
        EXPECT_TRUE(boxes_.boxes().empty());
        window().m_socketModuleFolder = ZELVO_SOCKET_MODULE_FOLDER;
        platform::termsStore().writeText(platform::kRateServiceHostValueName, host);
        d.EnableMenuItem(ids::kMenuCentralBank, true);  // as after manual rates
        d.EnableMenuItem(ids::kMenuStoredManual, false);
        EXPECT_TRUE(window().StartRateServiceLookup());
      })
      .waitUntil([&] { return window().currentRates().value(0, 2) == "1,555,555"; }, 15000)
      .run([&](Dialog& d) {
        EXPECT_EQ(d.ControlText(ids::kEfAlis), "1,555,555");
        EXPECT_EQ(d.ControlText(ids::kSourceGroup), cp("T.C.M.B Güncelleme Tarihi"));
        EXPECT_TRUE(d.IsMenuItemEnabled(ids::kMenuCentralBank));
        EXPECT_FALSE(d.IsMenuItemEnabled(ids::kMenuStoredManual));
        EXPECT_EQ(typedInArea(window(), "100JP="), "100JPY=13,599TRL");  // per 100: the units were given
      })
      .closeBox();
  EXPECT_EQ(runApp(), 0);
  ASSERT_GE(boxes_.texts().size(), 4u);
  EXPECT_EQ(boxes_.texts()[0], "baglandi");
  EXPECT_EQ(boxes_.texts()[1], "Veri Gonderiliyor");
  EXPECT_EQ(server_.requests().back().path, "/kurlar/today.php");
  EXPECT_EQ(server_.requests().back().headers.value("host").toStdString(), host);
}

// Without its module the socket client cannot start: one box says why, and the window
// goes on as it was.
TEST_F(UpdateCommands, SocketClientWithoutItsModuleSaysWhy) {
  ModalScript script;
  script.expectDialog(kMainCaption)
      .run([&](Dialog&) {
        platform::termsStore().writeText(platform::kRateServiceHostValueName, "127.0.0.1");
        window().m_socketModuleFolder = folder_;  // no module here
        EXPECT_FALSE(window().StartRateServiceLookup());
      })
      .closeBox();
  EXPECT_EQ(runApp(), 0);
  ASSERT_EQ(boxes_.texts().size(), 1u);
  EXPECT_EQ(cp1254ToUtf8(boxes_.texts()[0]).rfind("Kur servisi istemcisi yüklenemedi: ", 0), 0u)
      << cp1254ToUtf8(boxes_.texts()[0]);
  EXPECT_TRUE(server_.requests().empty());
}

}  // namespace
}  // namespace zelvo
