#pragma once
// The ground every application test stands on: a fresh working folder of its own, and
// the terms already accepted.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/settings_store.h"
#include "tests/support/test_folder.h"

namespace zelvo {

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
