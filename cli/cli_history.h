#pragma once
// `zelvo history`: one currency's rate history from the cache and the archive as CSV
// and/or a PNG chart, after fetching the missing days with --fetch (history/range_fetch.h
// on Zelvo's one HTTP client), without Qt. Only the PNG is drawn by the window module
// (command/chart_png_entry.h), through the renderer the executable hands in.
//
// The progress of a fetch goes to err as one line rewritten in place. A fetch that stops
// (no connection, the deadline, a server error) keeps what it got, still writes the
// series, and ends with status 1. Malformed options: the usage and status 2.

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "history/rate_series.h"
#include "time/clock.h"

namespace zelvo {

struct ChartPngRequest {
  std::vector<history::SeriesPoint> points;
  Date from, to;
  std::string title;  // UTF-8
};
// The PNG's bytes, or nothing after saying why on err.
using ChartPngRenderer = std::function<std::optional<std::string>(const ChartPngRequest&, std::ostream& err)>;

// `args`: the arguments after "history"; `clock` says which day is today in Istanbul
// for --fetch.
int runHistoryCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                      const Clock& clock, const ChartPngRenderer& renderPng);

}  // namespace zelvo
