#pragma once
// `zelvo rates`: loads the rates as start-up does and prints them as a table.

#include <ostream>
#include <string>
#include <vector>

namespace zelvo {

int runRatesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace zelvo
