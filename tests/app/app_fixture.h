#pragma once
// The ground every application test stands on: a fresh working folder of its own, and
// the terms already accepted.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <string>

#include "platform/dialog.h"
#include "platform/settings_store.h"
#include "rates/cp1254.h"
#include "tests/support/test_folder.h"

namespace zelvo {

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

}  // namespace zelvo
