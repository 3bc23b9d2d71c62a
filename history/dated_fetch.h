#pragma once
// The rates of a chosen day with the fetch of what the bulletin cache does not know yet
// (history/dated_lookup.h), without Qt: the cache first, then one day at a time from the
// bank (history/range_fetch.h, which checks and stores each answer) until a bulletin
// stands for the day. Nothing but the cache is ever written: kur.raw, kur.xml,
// sonuc.ini and the rates in use stay as they are. `zelvo rates|calc --date` run it
// directly; the window's history/qt/dated_rates.h runs the same steps on the event loop.

#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "time/date.h"
#include "history/dated_lookup.h"
#include "history/range_fetch.h"

namespace zelvo::history {

struct DatedOutcome {
  std::optional<DatedRates> rates;
  std::string failure;  // UTF-8, when there are no rates
};

// What one fetched day means for the walk: empty when it goes on (a day without a
// bulletin joins `knownEmpty`, the day leaves `unknown`), else why it ends (UTF-8).
std::string datedDayFetched(const Date& day, const FetchOutcome& outcome, std::set<Date>& knownEmpty,
                            std::set<Date>& unknown);

// The whole job, blocking: `asked`'s rates, `base` the bank's address (feedBase), or
// nothing to stay off the network; each fetched day ends after `deadline`.
DatedOutcome fetchDatedRates(const std::filesystem::path& workingFolder, const Date& asked,
                             const std::optional<std::string>& base, const Date& today,
                             std::chrono::milliseconds deadline = kUpdateDeadline);

}  // namespace zelvo::history
