#pragma once
// The command-line uses of the zelvo executable.

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cli_history.h"
#include "time/clock.h"

namespace zelvo {

// Runs `zelvo <args...>` (args without the program name), reading UTF-8 lines from in
// where a command wants them and writing UTF-8 text to out and err; returns the process
// exit status. `renderPng` draws `zelvo history --png` (the executable asks the window
// module); without it a PNG cannot be made. Every command reads the time from `clock`:
// the executable passes the system's.
int runCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err, const Clock& clock, const ChartPngRenderer& renderPng = nullptr);

// Whether these arguments ask for the window rather than a command-line use: none at
// all, or options only ("--workdir", "--screenshot", ...).
bool wantsWindow(const std::vector<std::string>& args);

}  // namespace zelvo
