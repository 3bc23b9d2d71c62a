#pragma once
// The cached bulletins as a source of history. Each year's bulletins are read through
// that year's digest (history/cache_digest.h): every cached file's bytes are read and
// checked against its digest line, and a bulletin the digest does not cover (or no
// longer matches) is read whole by the caller's digester (history/bulletin_digest_xml.h
// in the program, a stand-in in tests) and its line added; the digest is rewritten when it changed. The files are
// read on all cores; the series is built in day order whatever the threads did.
//
// A point is dated by the bulletin's own date, not by the file's name: a server that
// answers a day with another day's bulletin adds nothing new for that day, and the day
// is fetched again (daysToFetch).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "history/bulletin_cache.h"
#include "history/cache_digest.h"
#include "history/rate_series.h"

namespace zelvo::history {

// The bulletin in a cached file's bytes, or nothing when they are not one. Called from
// several threads at once.
using BulletinDigester = std::function<std::optional<DigestedBulletin>(const std::string& bytes)>;

struct CacheScan {
  int bulletinsRead = 0;             // bulletins of the range (digested or read)
  int bulletinsParsed = 0;           // of those, read whole because the digest lacked them
  std::vector<Date> refused;         // cached files that could not be read as a bulletin
  std::vector<Date> otherDay;        // cached bulletins dated another day than their file
  int carryingCode = 0;              // bulletins read that carry the code asked for (offerCachedValues)
};

// Reads the cached bulletins from `from` to `to` and hands each one's digest line to
// `eachLine`, in day order, on the calling thread.
CacheScan scanCachedBulletins(const BulletinCache& cache, const Date& from, const Date& to,
                              const BulletinDigester& digester,
                              const std::function<void(const std::string& line)>& eachLine);

CacheScan offerCachedValues(const BulletinCache& cache, Currency currency, RateType kind,
                            SeriesBuilder& series, const BulletinDigester& digester);
// The same for any code: one of the 18, or a further currency of the bulletins ("RUB",
// "DEM" in 1996 bulletins).
CacheScan offerCachedValues(const BulletinCache& cache, std::string_view code, RateType kind,
                            SeriesBuilder& series, const BulletinDigester& digester);

// The further currencies' codes found in the cache's digests (every year's, as they
// stand, without reading a bulletin), sorted.
std::vector<std::string> furtherCodesInDigests(const BulletinCache& cache);

// The days a fetch of `from`..`to` asks the bank for, oldest first: those the cache does
// not know (BulletinCache::missingDays) and those up to `today` whose cached file `scan`
// (of a range covering them) found to be no bulletin, or the bulletin of another day.
std::vector<Date> daysToFetch(const BulletinCache& cache, const Date& from, const Date& to,
                              const Date& today, const CacheScan& scan);

// Adds digest lines made elsewhere (the range fetcher's, one reading per fetched day)
// to the digests of their years. A failed write only costs a later reading.
void addDigestLines(const BulletinCache& cache, const std::vector<std::pair<Date, std::string>>& lines);

}  // namespace zelvo::history
