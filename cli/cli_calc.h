#pragma once
// `zelvo calc`: evaluates calculation texts against the current rates, one given on the
// command line or one per line of standard input.

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace zelvo {

int runCalcCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err);

}  // namespace zelvo
