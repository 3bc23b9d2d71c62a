#include "history/cached_series.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <thread>

#include "rates/file_io.h"

namespace zelvo::history {
namespace {

// Below this many files a day per thread, a second thread costs more than it saves.
constexpr std::size_t kDaysPerThread = 64;
constexpr unsigned kMaxThreads = 8;

struct CachedYear {
  std::filesystem::path folder;
  YearDigest digest;
};

struct CachedDay {
  Date date;
  std::size_t year = 0;             // index into the years
  const std::string* line = nullptr;  // the digest's line, when it still holds
  std::string made;                 // else the line made from the bulletin
  bool refused = false;
};

// Reads each day's file and finds or makes its line; the digests are only looked at.
void readDays(const BulletinCache& cache, const std::vector<CachedYear>& years,
              std::vector<CachedDay>& days, const BulletinDigester& digester) {
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i = next++; i < days.size(); i = next++) {
      CachedDay& day = days[i];
      const std::optional<std::string> bytes = readFileBytes(cache.bulletinPath(day.date));
      if (!bytes) {
        day.refused = true;
        continue;
      }
      const FileKey key = fileKey(*bytes);
      day.line = years[day.year].digest.find(day.date, key);
      if (day.line != nullptr) continue;
      const std::optional<DigestedBulletin> bulletin = digester(*bytes);
      if (bulletin)
        day.made = digestLine(day.date, key, *bulletin);
      else
        day.refused = true;
    }
  };
  const unsigned cores = std::max(1u, std::min(kMaxThreads, std::thread::hardware_concurrency()));
  const std::size_t threads = std::min<std::size_t>(cores, std::max<std::size_t>(1, days.size() / kDaysPerThread));
  std::vector<std::jthread> helpers;
  for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
}

}  // namespace

CacheScan scanCachedBulletins(const BulletinCache& cache, const Date& from, const Date& to,
                              const BulletinDigester& digester,
                              const std::function<void(const std::string& line)>& eachLine) {
  CacheScan scan;
  std::vector<CachedYear> years;
  std::vector<CachedDay> days;
  for (int year = from.year; year <= to.year; ++year) {
    const Date first = std::max(from, Date{year, 1, 1});
    const Date last = std::min(to, Date{year, 12, 31});
    const std::vector<DayState> states = cache.states(first, last);
    if (std::find(states.begin(), states.end(), DayState::Bulletin) == states.end()) continue;
    const std::filesystem::path folder = cache.bulletinPath(first).parent_path();
    years.push_back({folder, YearDigest::read(folder)});
    const int firstDay = dayNumber(first);
    for (std::size_t i = 0; i < states.size(); ++i)
      if (states[i] == DayState::Bulletin)
        days.push_back({dateOfDayNumber(firstDay + static_cast<int>(i)), years.size() - 1, nullptr, {}, false});
  }

  readDays(cache, years, days, digester);

  for (CachedDay& day : days) {
    if (day.refused) {
      scan.refused.push_back(day.date);
      continue;
    }
    ++scan.bulletinsRead;
    const std::string& line = day.line != nullptr ? *day.line : day.made;
    if (const std::optional<Date> date = digestBulletinDate(line); date && *date != day.date)
      scan.otherDay.push_back(day.date);
    eachLine(line);
    if (day.line == nullptr) {
      ++scan.bulletinsParsed;
      years[day.year].digest.put(day.date, std::move(day.made));
    }
  }
  for (const CachedYear& year : years)
    if (year.digest.changed()) year.digest.write(year.folder);  // derived data: a failed write only costs time
  return scan;
}

CacheScan offerCachedValues(const BulletinCache& cache, Currency currency, RateType kind,
                            SeriesBuilder& series, const BulletinDigester& digester) {
  return scanCachedBulletins(cache, series.from(), series.to(), digester, [&](const std::string& line) {
    if (const std::optional<DigestValue> value = digestValue(line, currency, kind))
      series.offer(value->bulletinDate, value->value, value->unit, PointSource::Bulletin);
  });
}

std::vector<Date> daysToFetch(const BulletinCache& cache, const Date& from, const Date& to,
                              const Date& today, const CacheScan& scan) {
  std::vector<Date> days = cache.missingDays(from, to, today);
  const Date end = std::min(to, today);
  for (const std::vector<Date>* bad : {&scan.refused, &scan.otherDay})
    for (const Date& day : *bad)
      if (!(day < from) && !(end < day)) days.push_back(day);
  std::sort(days.begin(), days.end());
  days.erase(std::unique(days.begin(), days.end()), days.end());
  return days;
}

void addDigestLines(const BulletinCache& cache, const std::vector<std::pair<Date, std::string>>& lines) {
  std::map<int, std::vector<const std::pair<Date, std::string>*>> byYear;
  for (const auto& line : lines) byYear[line.first.year].push_back(&line);
  for (const auto& [year, yearLines] : byYear) {
    const std::filesystem::path folder = cache.bulletinPath(Date{year, 1, 1}).parent_path();
    YearDigest digest = YearDigest::read(folder);
    for (const auto* line : yearLines) digest.put(line->first, line->second);
    digest.write(folder);
  }
}

}  // namespace zelvo::history
