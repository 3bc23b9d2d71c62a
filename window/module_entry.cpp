/*
 * Copies the command's own arguments out of argv and returns the command's result as the status.
 */
#include "window/module_entry.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace zelvo {

int startModuleCommand(int argc, char** argv, int wordsBefore, ModuleCommand command) {
  std::set_new_handler([] { std::_Exit(1); });
  // With argc 1 and wordsBefore 2, min stops at argv + 1, so args is empty.
  const std::vector<std::string> args(argv + std::min(argc, wordsBefore), argv + argc);
  return command(argc, argv, args);
}

}  // namespace zelvo
