#pragma once
// The cached bulletins as a source of history. Each year's bulletins are read through
// that year's digest (history/cache_digest.h); a bulletin the digest does not cover
// yet is read whole by the caller's digester (the XML reader lives in the Qt layer)
// and its line added, and the digest is rewritten when it changed.
//
// A point is dated by the bulletin's own date, not by the file's name: a server that
// answers a day with another day's bulletin adds nothing new for that day.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "history/bulletin_cache.h"
#include "history/cache_digest.h"
#include "history/rate_series.h"

namespace zelvo::history {

// The bulletin in a cached file's bytes, or nothing when they are not one.
using BulletinDigester = std::function<std::optional<DigestedBulletin>(const std::string& bytes)>;

struct CacheScan {
  int bulletinsRead = 0;             // bulletins of the range (digested or read)
  int bulletinsParsed = 0;           // of those, read whole because the digest lacked them
  std::vector<Date> refused;         // cached files that could not be read as a bulletin
};

CacheScan offerCachedValues(const BulletinCache& cache, Currency currency, RateType kind,
                            SeriesBuilder& series, const BulletinDigester& digester);

}  // namespace zelvo::history
