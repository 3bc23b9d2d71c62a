#pragma once
// `zelvo update`: the rate update without a window and without Qt (update/update_run.h
// on Zelvo's one HTTP client). It prints what `zelvo rates` prints afterwards; a failure
// goes to err as the window's box would say it, with exit status 1 and nothing changed.
// Malformed options: the usage (cli/update_options.h) and status 2.

#include <ostream>
#include <string>
#include <vector>

namespace zelvo {

// `args`: the arguments after "update".
int runUpdateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace zelvo
