#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "window/window_main.h"

// The entry point of the window module, which the executable loads only when the
// window is wanted: command-line uses then start without loading Qt.
extern "C" __attribute__((visibility("default"))) int zelvoRunWindow(int argc, char** argv) {
  std::set_new_handler([] { std::_Exit(1); });  // out of memory: status 1, no message
  const std::vector<std::string> args(argv + 1, argv + argc);
  return zelvo::runWindow(argc, argv, args);
}
