#pragma once
// One currency's history of one kind from everything the working folder holds: the
// cached bulletins and the archive files, best source per day (history/rate_series.h).
// Reads only; the network is the range fetcher's business.

#include <filesystem>
#include <string>
#include <vector>

#include "history/archive_series.h"
#include "history/cached_series.h"
#include "history/rate_series.h"

namespace zelvo::history {

struct LoadedSeries {
  std::vector<SeriesPoint> points;
  CacheScan cache;
  ArchiveScan archive;
  // The code is one of the 18, or a cached bulletin of the range carries it.
  bool codeKnown = true;
};

LoadedSeries loadSeries(const std::filesystem::path& workingFolder, Currency currency,
                        RateType kind, const Date& from, const Date& to);
// Any code: one of the 18 as above, or a further currency of the cached bulletins
// ("RUB"; "DEM" in 1996), read from the cache only, since the archive's rate files hold
// the 18 alone.
LoadedSeries loadSeries(const std::filesystem::path& workingFolder, const std::string& code,
                        RateType kind, const Date& from, const Date& to);

// The days a fetch of `from`..`to` asks for (history/cached_series.h: daysToFetch),
// after reading the range's cached bulletins.
std::vector<Date> daysToFetch(const std::filesystem::path& workingFolder, const Date& from,
                              const Date& to, const Date& today);

// What the window's status line and the command line say about a load, in UTF-8:
// "12 gün: 9 bülten, 1 arşiv dosyası. Okunamayan: Arşiv/T27082004-1.ars".
std::string describeLoad(const LoadedSeries& loaded);

}  // namespace zelvo::history
