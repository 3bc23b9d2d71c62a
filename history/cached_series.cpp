#include "history/cached_series.h"

#include <algorithm>

#include "rates/file_io.h"

namespace zelvo::history {

CacheScan offerCachedValues(const BulletinCache& cache, Currency currency, RateType kind,
                            SeriesBuilder& series, const BulletinDigester& digester) {
  CacheScan scan;
  const Date& from = series.from();
  const Date& to = series.to();
  for (int year = from.year; year <= to.year; ++year) {
    const Date first = std::max(from, Date{year, 1, 1});
    const Date last = std::min(to, Date{year, 12, 31});
    const std::vector<DayState> states = cache.states(first, last);
    if (std::find(states.begin(), states.end(), DayState::Bulletin) == states.end()) continue;
    const std::filesystem::path yearFolder = cache.bulletinPath(first).parent_path();
    YearDigest digest = YearDigest::read(yearFolder);
    const int firstDay = dayNumber(first);
    for (std::size_t i = 0; i < states.size(); ++i) {
      if (states[i] != DayState::Bulletin) continue;
      const Date day = dateOfDayNumber(firstDay + static_cast<int>(i));
      const std::filesystem::path file = cache.bulletinPath(day);
      const std::optional<FileStamp> stamp = fileStamp(file);
      const std::string* line = stamp ? digest.find(day, *stamp) : nullptr;
      std::string made;
      if (line == nullptr) {
        const std::optional<std::string> bytes = readFileBytes(file);
        const std::optional<DigestedBulletin> bulletin = bytes ? digester(*bytes) : std::nullopt;
        if (!stamp || !bulletin) {
          scan.refused.push_back(day);
          continue;
        }
        made = digestLine(day, *stamp, *bulletin);
        digest.put(day, made);
        line = &made;
        ++scan.bulletinsParsed;
      }
      ++scan.bulletinsRead;
      if (const std::optional<DigestValue> value = digestValue(*line, currency, kind))
        series.offer(value->bulletinDate, value->value, value->unit, PointSource::Bulletin);
    }
    if (digest.changed()) digest.write(yearFolder);  // derived data: a failed write only costs time
  }
  return scan;
}

}  // namespace zelvo::history
