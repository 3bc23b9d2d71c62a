#pragma once
// The rate table that `zelvo rates` and `zelvo update` print.

#include <string>

#include "rates/rate_set.h"

namespace zelvo {

// The rate set as a UTF-8 table: date and time, `bulletinLine` (UTF-8) on a line of its
// own when not empty, then one line per currency with its code, unit, name and values
// in the page's column order. With `all`, the further currencies follow the 18, one
// line each, their names cut to the name column (23 characters, the cut marked "…"),
// after a line saying why there are none when the stored bulletin cannot give them
// (furtherMissingText).
std::string formatRateTable(const RateSet& rates, const std::string& bulletinLine = {}, bool all = false);

}  // namespace zelvo
