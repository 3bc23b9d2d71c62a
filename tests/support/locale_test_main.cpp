// The main of test programs without widgets. It takes the locale of the environment,
// as the window does when Qt starts, so a suite run under LC_ALL=tr_TR.UTF-8 meets the
// same process locale as a user on a Turkish desktop.

#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
