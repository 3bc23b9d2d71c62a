#pragma once
// `zelvo update`: the rate update without a window and without Qt (update/update_run.h
// on Zelvo's one HTTP client). It prints what `zelvo rates` prints afterwards; a failure
// goes to err as the window's box would say it, with exit status 1 and nothing changed.
// Malformed options: the usage (cli/update_options.h) and status 2.

#include <ostream>
#include <string>
#include <vector>

#include "time/clock.h"

namespace zelvo {

// `args`: the arguments after "update"; `clock` says when it is (--if-stale, --date, the
// bulletin's age and the latest day a bulletin may carry).
int runUpdateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const Clock& clock);

}  // namespace zelvo
