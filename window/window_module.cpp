#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "window/module_entry.h"
#include "window/window_main.h"

// The entry point of the window module, which the executable loads only when the
// window is wanted: command-line uses then start without loading Qt.
extern "C" __attribute__((visibility("default"))) int zelvoRunWindow(int argc, char** argv) {
  return zelvo::startModuleCommand(argc, argv, 1, zelvo::runWindow);
}
