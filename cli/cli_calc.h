#pragma once
// `zelvo calc`: evaluates calculation texts against the current rates, one given on the
// command line or one per line of standard input.

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace zelvo {

int runCalcCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err);

// The rate kind named by "0".."3" or a kind name ("EFEKTİF ALIŞ", "efektif-alis",
// "SATIS", ...), or nothing.
std::optional<int> parseRateKind(const std::string& utf8);

// The result-currency index of "TRL" (0) or one of the 18 codes (1..18), in any case.
std::optional<int> parseResultCurrency(const std::string& utf8);

}  // namespace zelvo
