// Where the executable finds its modules: beside it in a build tree, in the installed
// module folder relative to it once installed, wherever the prefix has been moved.

#include "app/module_path.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/test_folder.h"

namespace zelvo {
namespace {

namespace fs = std::filesystem;

class ModulePath : public ::testing::Test {
 protected:
  void makeFile(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "module";
  }
  test_support::TestFolder scratch_;
  const fs::path bin_ = scratch_.path() / "prefix" / "bin";
  const fs::path installed_ = (bin_ / installedModuleFolder() / "zelvo_window.so").lexically_normal();
};

TEST_F(ModulePath, InstalledFolderLiesBesideTheExecutableFolder) {
  // bin/ and lib/zelvo/ (or lib/<arch>/zelvo/) under one prefix.
  EXPECT_TRUE(installedModuleFolder().starts_with("../")) << installedModuleFolder();
  EXPECT_TRUE(installedModuleFolder().ends_with("/zelvo")) << installedModuleFolder();
}

TEST_F(ModulePath, BuildTreeFindsTheModuleBesideTheExecutable) {
  makeFile(bin_ / "zelvo_window.so");
  EXPECT_EQ(findModule(bin_, "zelvo_window.so"), bin_ / "zelvo_window.so");
}

TEST_F(ModulePath, InstalledTreeFindsTheModuleInItsFolder) {
  makeFile(installed_);
  EXPECT_EQ(findModule(bin_, "zelvo_window.so"), installed_);
  EXPECT_EQ(findModule(bin_, "zelvo_update.so"), std::nullopt);  // each name on its own
}

TEST_F(ModulePath, MovedPrefixStillFindsItsModule) {
  makeFile(installed_);
  fs::create_directories(bin_);
  const fs::path moved = scratch_.path() / "elsewhere";
  fs::rename(scratch_.path() / "prefix", moved);
  const fs::path found = *findModule(moved / "bin", "zelvo_window.so");
  EXPECT_TRUE(fs::equivalent(found, moved / "bin" / installedModuleFolder() / "zelvo_window.so"));
}

TEST_F(ModulePath, MissingModuleOrAFolderOfItsNameIsNotFound) {
  fs::create_directories(bin_);
  EXPECT_EQ(findModule(bin_, "zelvo_window.so"), std::nullopt);
  fs::create_directories(bin_ / "zelvo_window.so");
  fs::create_directories(installed_);
  EXPECT_EQ(findModule(bin_, "zelvo_window.so"), std::nullopt);
}

TEST_F(ModulePath, RunningExecutableKnowsItsFolder) {
  const std::optional<fs::path> folder = executableFolder();
  ASSERT_TRUE(folder);
  EXPECT_TRUE(fs::exists(*folder / "cli_tests"));
}

}  // namespace
}  // namespace zelvo
