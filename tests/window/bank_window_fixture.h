#pragma once
// The window with the bank on the tests' HTTP server: the default page as kur.raw, the
// bulletin feed at the server's address, a clock the test may set, and every message box
// recorded. The test serves the addresses it needs.

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/settings_store.h"
#include "platform/testing/message_box_recorder.h"
#include "rates/startup_load.h"
#include "resources/resource_ids.h"
#include "tests/support/http_test_server.h"
#include "tests/window/app_fixture.h"

namespace zelvo {

// What the calculation area shows after `text` is typed into it, key by key, from empty.
inline std::string typedInArea(CZelvoDlg& d, const char* text) {
  d.SetControlText(ids::kCalcArea, "");
  for (const char* c = text; *c; ++c) d.calcEdit()->sendChar(static_cast<unsigned char>(*c));
  return d.calcEdit()->cp1254Text();
}

class BankWindowTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    ASSERT_TRUE(writeFileAtomically(folder_ / kStoredPageFile, withCrLf(defaultPage())));
    platform::termsStore().writeText(platform::kTcmbHostValueName, server_.base());
    platform::termsStore().writeText(platform::kTcmbFeedValueName, "xml");
  }
  // Runs the window until the test's modal script ends it, on the test's clock if set.
  int runApp() {
    CZelvoApp app(folder_);
    app.m_beforeRun = [this](CZelvoDlg& dialog) {
      window_ = &dialog;
      if (now_ != 0) dialog.m_clock = Clock([this] { return Clock::TimePoint(std::chrono::seconds(now_)); });
      dialog.m_updateDeadline = deadline_;
    };
    return app.InitInstance();
  }
  CZelvoDlg& window() { return *window_; }

  test_support::HttpTestServer server_;
  CZelvoDlg* window_ = nullptr;
  std::int64_t now_ = 0;  // Unix seconds; 0: the system clock
  std::chrono::milliseconds deadline_ = std::chrono::milliseconds(10000);
  platform::MessageBoxRecorder boxes_;
};

}  // namespace zelvo
