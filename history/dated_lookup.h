#pragma once
// The rates of a chosen day from the bulletin cache alone, walking back over days
// without a bulletin (history/dated_walk.h). No Qt; history/dated_fetch.h adds the
// fetch of what the cache lacks.

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "time/date.h"
#include "rates/rate_set.h"

namespace zelvo::history {

struct DatedRates {
  // As an update from that bulletin gives them, with its number; the source names the
  // day asked for and the day of the bulletin used (RateSource::chosenDay).
  RateSet rates;
  std::string note;  // walkedBackNote when the two days differ, else empty (UTF-8)
};

// One look into the cache for `asked`: the rates found, or the day to fetch (only when
// the lookup may fetch: `fetchOn` is then today in Istanbul, which also decides which
// provisional marks are asked again), or why neither (UTF-8). `knownEmpty` and
// `unknown` are the walk's memory (nextWalkStep); a cached file that cannot be read is
// added to `unknown` once, to be fetched anew, when the lookup may fetch. Days passed
// over on a provisional mark are named in the note (provisionalNote), after the
// walked-back note or the failure, on a line of its own.
struct DatedLookup {
  std::optional<DatedRates> found;
  std::optional<Date> fetch;
  std::string failure;
};
DatedLookup lookUpDatedRates(const std::filesystem::path& workingFolder, const Date& asked,
                             const std::optional<Date>& fetchOn,
                             const std::set<Date>& knownEmpty, std::set<Date>& unknown,
                             std::set<Date>& refetched);

}  // namespace zelvo::history
