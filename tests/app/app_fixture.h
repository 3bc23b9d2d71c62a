#pragma once
// The ground every application test stands on: a fresh working folder named after the
// running test, and the terms already accepted.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/settings_store.h"

namespace zelvo {

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("zelvo_app_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::filesystem::remove(platform::termsStore().filePath());
    platform::termsStore().writeInt(platform::kTermsValueName, 1);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;
};

}  // namespace zelvo
