#pragma once
// `zelvo history CODE [--kind K] --from YYYY-MM-DD --to YYYY-MM-DD [--fetch|--refetch]
// [--csv FILE|-] [--png FILE] [--host H] [--workdir DIR]`: the options (the command is
// cli/cli_history.h).

#include <optional>
#include <string>
#include <vector>

#include "time/date.h"
#include "rates/rate_set.h"

namespace zelvo {

extern const char* const kHistoryUsage;

struct HistoryOptions {
  // In capitals: one of the 18, or any other three-letter code, which the command then
  // looks for in the cached bulletins of the range.
  std::string code = "USD";
  RateType kind = RateType::EfektifAlis;  // the window's starting kind
  Date from, to;
  bool fetch = false;
  bool refetch = false;  // --refetch: forget the range's "no bulletin" marks, then fetch
  std::optional<std::string> csv;  // "-": standard output
  std::optional<std::string> png;
  std::optional<std::string> host;
  std::optional<std::string> workdir;
  std::string error;  // UTF-8; set when the arguments cannot be used
};

// The arguments after "history". Without --csv and --png the CSV goes to standard output.
HistoryOptions parseHistoryOptions(const std::vector<std::string>& args);

}  // namespace zelvo
