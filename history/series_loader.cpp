/*
 * Builds a currency's series from the working folder, works out which days a fetch should ask for,
 * and words the result of a load. Both loadSeries overloads let the scans offer values to a
 * SeriesBuilder and call build() last, keeping the scan results beside the points so that
 * describeLoad can name what was refused.
 */
#include "history/series_loader.h"

#include <algorithm>

#include "history/bulletin_digest_xml.h"
#include "rates/cp1254.h"

namespace zelvo::history {

LoadedSeries loadSeries(const std::filesystem::path& workingFolder, Currency currency,
                        RateType kind, const Date& from, const Date& to) {
  LoadedSeries loaded;
  SeriesBuilder series(from, to);
  loaded.cache = offerCachedValues(BulletinCache(workingFolder), currency, kind, series,
                                   digestBulletinXml);
  loaded.archive = offerArchiveValues(workingFolder, currency, kind, series);
  loaded.points = series.build();
  return loaded;
}

LoadedSeries loadSeries(const std::filesystem::path& workingFolder, const std::string& code,
                        RateType kind, const Date& from, const Date& to) {
  const Currency currency = currencyByCode(code);
  // A negative currency means the code is not one of the fixed set; those go on to the cache
  // alone.
  if (currency >= 0) return loadSeries(workingFolder, currency, kind, from, to);
  LoadedSeries loaded;
  SeriesBuilder series(from, to);
  loaded.cache = offerCachedValues(BulletinCache(workingFolder), code, kind, series, digestBulletinXml);
  // The scan's count decides this, not the points, so an empty series does not by itself make a
  // code unknown.
  loaded.codeKnown = loaded.cache.carryingCode > 0;
  loaded.points = series.build();
  return loaded;
}

std::vector<Date> daysToFetch(const std::filesystem::path& workingFolder, const Date& from,
                              const Date& to, const Date& today) {
  const BulletinCache cache(workingFolder);
  const Date end = std::min(to, today);
  // A range that begins after today has `end` before `from`; it gets an empty scan and no bulletin
  // is read. The callback ignores its text because only the scan result matters here.
  const CacheScan scan = end < from ? CacheScan{}
                                    : scanCachedBulletins(cache, from, end, digestBulletinXml,
                                                          [](const std::string&) {});
  return daysToFetch(cache, from, to, today, scan);
}

std::string describeLoad(const LoadedSeries& loaded) {
  // Counted over the kept points, so a day covered by both a bulletin and an archive counts once,
  // as a bulletin.
  int bulletins = 0;
  int archives = 0;
  for (const SeriesPoint& point : loaded.points)
    (point.source == PointSource::Bulletin ? bulletins : archives) += 1;
  std::string text = std::to_string(loaded.points.size()) + " gün: " + std::to_string(bulletins) +
                     " bülten, " + std::to_string(archives) + " arşiv dosyası.";
  if (!loaded.cache.refused.empty() || !loaded.archive.refused.empty()) {
    text += " Okunamayan:";
    for (const Date& day : loaded.cache.refused) text += " " + compactText(day) + ".xml";
    // Archive names are in code page 1254 and must be converted before they join this UTF-8 text.
    for (const std::string& name : loaded.archive.refused) text += " " + cp1254ToUtf8(name);
  }
  return text;
}

}  // namespace zelvo::history
