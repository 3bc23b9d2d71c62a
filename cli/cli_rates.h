#pragma once
// `zelvo rates`: loads the rates as start-up does and prints them as a table.

#include <ostream>
#include <string>
#include <vector>

#include "time/clock.h"

namespace zelvo {

// `clock`: today for --date, and the age of the stored bulletin.
int runRatesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    const Clock& clock);

}  // namespace zelvo
