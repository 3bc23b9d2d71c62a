/*
 * Turns a range of cached bulletin files into digest lines and feeds them, in day order, to a
 * callback such as one that fills a series. A scan first lists the days and loads each year's
 * digest, then reads the files on several threads while the digests stay unchanged, and last, on
 * the calling thread alone, reports the lines and stores the new ones. The scan's lists of refused
 * and misdated files then tell daysToFetch what to ask for besides the missing days.
 */
#include "history/cached_series.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <thread>

#include "rates/file_io.h"

namespace zelvo::history {
namespace {

// Below this many files a day per thread, a second thread costs more than it saves.
constexpr std::size_t kDaysPerThread = 64;
// The calling thread counts among these: at most seven helpers are started.
constexpr unsigned kMaxThreads = 8;

// A year folder held open, so that each day's file is opened by its name alone.
class OpenFolder {
 public:
  explicit OpenFolder(const std::filesystem::path& folder)
      : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
  // When the folder could not be opened fd_ is -1; openat then fails for each name in it, and
  // those days end up refused.
  ~OpenFolder() {
    if (fd_ >= 0) ::close(fd_);
  }
  // A copy would close the same descriptor twice.
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// The whole of the regular file `name` in the folder, as rates/file_io.h reads it (never
// a link, a FIFO or more than kMaxTextFileBytes), with the fewest calls: ten years are
// 2,600 files, and the calls cost more than the bytes.
std::optional<std::string> readDayFile(int folder, const char* name) {
  // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; the fstat below then rejects
  // it, as it does anything else that is not a regular file.
  const int fd = ::openat(folder, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> result;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
      static_cast<std::uintmax_t>(info.st_size) <= kMaxTextFileBytes) {
    // One byte more than the size: a short read then proves the end of the file.
    std::string bytes(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t have = 0;
    for (;;) {
      // A file of 4000 bytes gets a buffer of 4001: one read may take all 4000, and the next
      // returns 0 and ends the loop. If the file has grown and fills the 4001, the buffer goes to
      // 8002.
      const ssize_t got = ::read(fd, bytes.data() + have, bytes.size() - have);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        // Only a read that reached the end gives a result; after an error the part already read is
        // dropped.
        if (got == 0) result = std::move(bytes.erase(have));
        break;
      }
      have += static_cast<std::size_t>(got);
      if (have == bytes.size()) {  // the file grew while it was read
        if (bytes.size() > kMaxTextFileBytes) break;
        bytes.resize(std::min(bytes.size() * 2, kMaxTextFileBytes + 1));
      }
    }
  }
  ::close(fd);
  return result;
}

// The folder is held through a pointer because OpenFolder can be neither copied nor moved, while
// the vector of years must move its elements as it grows.
struct CachedYear {
  std::filesystem::path folder;
  YearDigest digest;
  std::unique_ptr<OpenFolder> open;
};

// After readDays a day has exactly one outcome: line set, made filled, or refused true.
struct CachedDay {
  Date date;
  std::size_t year = 0;             // index into the years
  const std::string* line = nullptr;  // the digest's line, when it still holds
  std::string made;                 // else the line made from the bulletin
  bool refused = false;
};

// Reads each day's file and finds or makes its line; the digests are only looked at.
void readDays(const std::vector<CachedYear>& years,
              std::vector<CachedDay>& days, const BulletinDigester& digester) {
  // Each index is handed out once, so a thread writes only to its own CachedDay and needs no lock.
  // The digester, however, runs on several threads at once and must allow that.
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i = next++; i < days.size(); i = next++) {
      CachedDay& day = days[i];
      const std::string name = compactText(day.date) + ".xml";
      const std::optional<std::string> bytes = readDayFile(years[day.year].open->fd(), name.c_str());
      if (!bytes) {
        day.refused = true;
        continue;
      }
      // The key comes from the bytes just read, so the line found or made belongs to those bytes
      // even if the file is replaced meanwhile.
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
  // 200 days give 200 / 64 = 3 threads, the caller included, if there are that many cores; fewer
  // than 128 days stay on the calling thread.
  const std::size_t threads = std::min<std::size_t>(cores, std::max<std::size_t>(1, days.size() / kDaysPerThread));
  // Declared after next and work, so the helpers are joined before what they use is destroyed.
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
  for (int year = from.year(); year <= to.year(); ++year) {
    // A range from 30 December 2025 to 2 January 2026 is scanned as 30 to 31 December, then 1 to 2
    // January, each against its own year's folder.
    const Date first = std::max(from, Date{year, 1, 1});
    const Date last = std::min(to, Date{year, 12, 31});
    const std::vector<DayState> states = cache.states(first, last);
    if (std::find(states.begin(), states.end(), DayState::Bulletin) == states.end()) continue;
    const std::filesystem::path folder = cache.bulletinPath(first).parent_path();
    years.push_back({folder, YearDigest::read(folder), std::make_unique<OpenFolder>(folder)});
    const int firstDay = dayNumber(first);
    for (std::size_t i = 0; i < states.size(); ++i)
      if (states[i] == DayState::Bulletin)
        days.push_back({dateOfDayNumber(firstDay + static_cast<int>(i)), years.size() - 1, nullptr, {}, false});
  }

  readDays(years, days, digester);

  for (CachedDay& day : days) {
    // A refused file gets no digest line, so each later scan reads and parses it again while it
    // remains.
    if (day.refused) {
      scan.refused.push_back(day.date);
      continue;
    }
    ++scan.bulletinsRead;
    const std::string& line = day.line != nullptr ? *day.line : day.made;
    // A bulletin dated otherwise than its file is noted, yet its line is still passed on and
    // counted as read.
    if (const std::optional<Date> date = digestBulletinDate(line); date && *date != day.date)
      scan.otherDay.push_back(day.date);
    // Must come before the put below, which moves day.made away while line may still refer to it.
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
  // Values are offered under the bulletin's own date, not the day of the file name. The callback
  // runs on the calling thread, so the builder needs no lock.
  return scanCachedBulletins(cache, series.from(), series.to(), digester, [&](const std::string& line) {
    if (const std::optional<DigestValue> value = digestValue(line, currency, kind))
      series.offer(value->bulletinDate, value->value, value->unit, PointSource::Bulletin);
  });
}

CacheScan offerCachedValues(const BulletinCache& cache, std::string_view code, RateType kind,
                            SeriesBuilder& series, const BulletinDigester& digester) {
  int carrying = 0;
  CacheScan scan = scanCachedBulletins(cache, series.from(), series.to(), digester, [&](const std::string& line) {
    if (const std::optional<DigestValue> value = digestValue(line, code, kind)) {
      // Counts bulletins that have the code, even when the value itself is empty or "?".
      ++carrying;
      series.offer(value->bulletinDate, value->value, value->unit, PointSource::Bulletin);
    }
  });
  scan.carryingCode = carrying;
  return scan;
}

std::vector<std::string> furtherCodesInDigests(const BulletinCache& cache) {
  std::vector<std::string> codes;
  std::error_code error;
  // An error, such as a missing cache folder, ends the walk, and the codes gathered so far are
  // returned.
  for (std::filesystem::directory_iterator entry(cache.folder(), error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (name.size() != 4 || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    const YearDigest digest = YearDigest::read(entry->path());
    // No bulletin is opened here, so the check of a line is not verified and bulletins without a
    // digest line add no codes.
    for (const auto& [day, line] : digest.lines())
      for (std::string& code : digestFurtherCodes(line)) codes.push_back(std::move(code));
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  }
  return codes;
}

std::vector<Date> daysToFetch(const BulletinCache& cache, const Date& from, const Date& to,
                              const Date& today, const CacheScan& scan) {
  std::vector<Date> days = cache.missingDays(from, to, today);
  const Date end = std::min(to, today);
  // The scan may have covered a wider range than the one asked for, so its days are cut to
  // from..end.
  for (const std::vector<Date>* bad : {&scan.refused, &scan.otherDay})
    for (const Date& day : *bad)
      if (!(day < from) && !(end < day)) days.push_back(day);
  std::sort(days.begin(), days.end());
  days.erase(std::unique(days.begin(), days.end()), days.end());
  return days;
}

void addDigestLines(const BulletinCache& cache, const std::vector<std::pair<Date, std::string>>& lines) {
  // Grouping by year lets each digest be read and written once. The pointers refer into lines and
  // keep its order, so of two lines for one day the later stays.
  std::map<int, std::vector<const std::pair<Date, std::string>*>> byYear;
  for (const auto& line : lines) byYear[line.first.year()].push_back(&line);
  for (const auto& [year, yearLines] : byYear) {
    const std::filesystem::path folder = cache.bulletinPath(Date{year, 1, 1}).parent_path();
    YearDigest digest = YearDigest::read(folder);
    for (const auto* line : yearLines) digest.put(line->first, line->second);
    digest.write(folder);
  }
}

}  // namespace zelvo::history
