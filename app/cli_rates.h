#pragma once
// `zelvo rates`: loads the rates as start-up does and prints them as a table.

#include <ostream>
#include <string>
#include <vector>

#include "rates/rate_set.h"

namespace zelvo {

int runRatesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The rate set as a UTF-8 table: date and time, `bulletinLine` (UTF-8) on a line of its
// own when not empty, then one line per currency with its code, unit, name and values
// in the page's column order. With `all`, the further currencies follow the 18, one
// line each.
std::string formatRateTable(const RateSet& rates, const std::string& bulletinLine = {}, bool all = false);

}  // namespace zelvo
