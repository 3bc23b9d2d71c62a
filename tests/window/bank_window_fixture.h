#pragma once
// The window with the bank on the tests' HTTP server: the default page as kur.raw, the
// bulletin feed at the server's address, a clock the test sets, and every message box
// recorded. The test serves the addresses it needs.

#include <cstdint>

#include "platform/settings_store.h"
#include "platform/testing/message_box_recorder.h"
#include "rates/startup_load.h"
#include "tests/support/http_test_server.h"
#include "tests/window/app_fixture.h"

namespace zelvo {

class BankWindowTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    ASSERT_TRUE(writeFileAtomically(folder_ / kStoredPageFile, withCrLf(defaultPage())));
    platform::termsStore().writeText(platform::kTcmbHostValueName, server_.base());
    platform::termsStore().writeText(platform::kTcmbFeedValueName, "xml");
  }
  // Runs the window until the test's modal script ends it, on the test's clock.
  int runApp() {
    CZelvoApp app(folder_);
    app.m_beforeRun = [this](CZelvoDlg& dialog) {
      window_ = &dialog;
      dialog.m_now = [this] { return now_; };
      dialog.m_updateDeadline = std::chrono::milliseconds(10000);
    };
    return app.InitInstance();
  }

  test_support::HttpTestServer server_;
  CZelvoDlg* window_ = nullptr;
  std::int64_t now_ = 0;  // Unix seconds
  platform::MessageBoxRecorder boxes_;
};

}  // namespace zelvo
