#include <iostream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/window_main.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (zelvo::wantsWindow(args)) return zelvo::runWindow(argc, argv, args);
  std::ios::sync_with_stdio(false);  // thousands of lines through `zelvo calc`
  return zelvo::runCommandLine(args, std::cin, std::cout, std::cerr);
}
