#pragma once
// How the window entry of the module starts: the executable loads the module and calls
// `zelvoRunWindow`, a one-line call of startModuleCommand. (The module's other entry,
// the chart PNG of command/chart_png_entry.h, takes no command line.)

#include <string>
#include <vector>

namespace zelvo {

// What a module command runs: argc and argv as the process got them (Qt's application
// object takes them), `args` the arguments after the command's own words.
using ModuleCommand = int (*)(int argc, char** argv, const std::vector<std::string>& args);

// Runs `command` with the arguments after the first `wordsBefore` of argv (the program
// name, and the command's name when it has one); out of memory ends the process with
// status 1 and no message, as in the executable.
int startModuleCommand(int argc, char** argv, int wordsBefore, ModuleCommand command);

}  // namespace zelvo
