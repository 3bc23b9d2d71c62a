#pragma once
// The ground every application test stands on: a fresh working folder of its own, and
// the terms already accepted.

#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>

#include "window/main_dialog.h"
#include "window/zelvo_app.h"
#include "calc/qt/calc_edit.h"
#include "platform/dialog.h"
#include "platform/settings_store.h"
#include "platform/testing/message_box_recorder.h"
#include "rates/cp1254.h"
#include "rates/default_page.h"
#include "rates/file_io.h"
#include "tests/support/test_folder.h"
#include "time/clock.h"

namespace zelvo {

// The instant the process's zone shows as `local` (date, hour and minute): a window
// clock set to it displays and stamps exactly those fields.
inline Clock::TimePoint instantShowing(std::tm local) {
  local.tm_isdst = -1;
  return Clock::TimePoint(std::chrono::seconds(std::mktime(&local)));
}

// Code page 1254 of a UTF-8 literal.
inline std::string cp(const char* utf8) { return utf8ToCp1254(utf8); }

// Clicks push button `id` with the mouse, as the user does.
inline void clickButton(platform::Dialog& d, int id) {
  auto* button = d.ControlAs<QPushButton>(id);
  ASSERT_NE(button, nullptr) << id;
  QTest::mouseClick(button, Qt::LeftButton);
}

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::remove(platform::termsStore().filePath());
    platform::termsStore().writeInt(platform::kTermsValueName, 1);
  }

  test_support::TestFolder scratch_;
  const std::filesystem::path& folder_ = scratch_.path();
};

// The application with the default page as kur.raw and every message box recorded;
// runApp runs it under the test's ModalScript, whose first dialog is the main window.
class RunningWindow : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    ASSERT_TRUE(writeFileAtomically(folder_ / "kur.raw", withCrLf(defaultPage())));
  }
  int runApp() {
    CZelvoApp app(folder_);
    app.m_beforeRun = [this](CZelvoDlg& dialog) { window_ = &dialog; };
    return app.InitInstance();
  }
  CZelvoDlg& window() { return *window_; }
  calc::CCalcEdit& area() { return *window_->calcEdit(); }
  bool areaHasFocus() { return window_->Window()->focusWidget() == window_->calcEdit(); }

  CZelvoDlg* window_ = nullptr;
  platform::MessageBoxRecorder boxes_;
};

}  // namespace zelvo
