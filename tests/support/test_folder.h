#pragma once
// Scratch folders for tests. CTest runs the cases of one program in parallel processes,
// so a folder is named after the running test (or suite) and the process.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace zelvo::test_support {

// A fresh, empty folder for the running test (or, outside a test, for the suite being
// set up), removed by ~TestFolder.
class TestFolder {
 public:
  TestFolder() : TestFolder(currentName()) {}
  explicit TestFolder(const std::string& name)
      : path_(std::filesystem::temp_directory_path() /
              ("zelvo_" + name + "_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TestFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  operator const std::filesystem::path&() const { return path_; }

 private:
  static std::string currentName() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (test != nullptr) return std::string(test->test_suite_name()) + "_" + test->name();
    const ::testing::TestSuite* suite = ::testing::UnitTest::GetInstance()->current_test_suite();
    return suite != nullptr ? suite->name() : "suite";
  }

  std::filesystem::path path_;
};

}  // namespace zelvo::test_support
