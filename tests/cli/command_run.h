#pragma once
// One command-line use run in the test's process, with its exit status and output.

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"

namespace zelvo {

struct CommandRun {
  int status;
  std::string out;  // UTF-8
  std::string err;  // UTF-8
};

inline CommandRun runCommand(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = runCommandLine(args, in, out, err, systemClock());
  return {status, out.str(), err.str()};
}

}  // namespace zelvo
