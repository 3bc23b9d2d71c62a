#pragma once
// `zelvo calc`: evaluates calculation texts against the current rates, one given on the
// command line or one per line of standard input.

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "time/clock.h"

namespace zelvo {

// `clock`: today for --date.
int runCalcCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err, const Clock& clock);

}  // namespace zelvo
