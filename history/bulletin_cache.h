#pragma once
// The cache of the bank's dated bulletins in the working folder: one file per day,
// "Geçmiş/2026/20260928.xml" holding the bulletin exactly as the bank sent it, or
// "Geçmiş/2026/20260928.yok", a mark that the bank answered "no bulletin" (404) for
// that day, provisional or final (history/no_bulletin_mark.h). The folder names are
// UTF-8 on disk.
//
// The cache adds files, each written atomically, and drops only a bulletin file found
// to be no bulletin of its day when the bank has none for it; it never touches kur.raw,
// the rate files or the archive. It does not read or check bulletins: whoever stores one
// has validated it first. A "no bulletin" mark is refused for today and later days,
// whose bulletin may still come. "Today" is always the day in Istanbul, the bank's
// clock (time/clock.h: Clock::istanbulToday), never the machine's own zone.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "time/date.h"
#include "history/no_bulletin_mark.h"

namespace zelvo::history {

// "Geçmiş" in UTF-8, inside the working folder.
std::filesystem::path cacheFolder(const std::filesystem::path& workingFolder);

enum class DayState {
  Unknown,     // nothing cached: the day has still to be fetched
  Bulletin,    // a bulletin is cached (wins over a mark left beside it)
  NoBulletin,  // the bank had no bulletin for that past day: a final mark
  NoBulletinForNow,  // one 404 on a weekday: no bulletin for now, asked again on a later day
};

class BulletinCache {
 public:
  explicit BulletinCache(const std::filesystem::path& workingFolder);

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path bulletinPath(const Date& date) const;
  std::filesystem::path noBulletinPath(const Date& date) const;

  // The state of every day from `from` to `to` (both included), element i for the day
  // dayNumber(from) + i; empty when `to` is before `from`. One folder listing per year,
  // however long the range: only regular files of the exact name form count. The marks
  // of weekdays are read to tell final from provisional ones.
  std::vector<DayState> states(const Date& from, const Date& to) const;

  // The Unknown days from `from` to the earlier of `to` and `today`, oldest first: the
  // days a fetch of the range asks the bank for. Later days have nothing to fetch yet.
  // A "no bulletin" mark for today counts as Unknown: Zelvo never writes one. A
  // provisional mark due again on `today` (markDue) is asked for too.
  std::vector<Date> missingDays(const Date& from, const Date& to, const Date& today) const;

  // The mark of `date`, or nothing when there is none (an unreadable mark reads as an
  // empty one).
  std::optional<NoBulletinMark> readMark(const Date& date) const;
  // Whether `date` carries a provisional mark that an online run on `today` asks again.
  bool markDueAgain(const Date& date, const Date& today) const;

  // Keeps a validated bulletin, then drops a mark the day may carry. false (with
  // `failureReason`, Turkish, code page 1254) when it cannot be written.
  bool storeBulletin(const Date& date, std::string_view bytes,
                     std::string* failureReason = nullptr) const;

  // Removes the bulletin file of `date` (one that is not a bulletin of that day); true
  // when none is left.
  bool dropBulletin(const Date& date, std::string* failureReason = nullptr) const;

  // Remembers that the bank answered 404 for `date` on `today` (markAfterNotFound: final
  // on a weekend or at a second 404 on a later day, else provisional). Refused (false,
  // nothing written) for `today` and later days, and when a bulletin for the day is
  // already kept.
  bool markNoBulletin(const Date& date, const Date& today,
                      std::string* failureReason = nullptr) const;

  // Forgets every "no bulletin" mark from `from` to `to`, final or not, so that the
  // next fetch asks the bank for those days again. The number of marks removed, or
  // nothing (with `failureReason`, code page 1254) when one could not be removed.
  std::optional<int> forgetMarks(const Date& from, const Date& to, std::string* failureReason = nullptr) const;

  // Removes what a killed writer left in the year folders of `from` to `to`: the
  // temporary files of the atomic file layer (rates/file_io.h:
  // removeLeftoverTemporaries). A fetch calls it before it writes.
  void removeLeftoverTemporaries(const Date& from, const Date& to) const;

 private:
  std::filesystem::path yearFolder(int year) const;

  std::filesystem::path folder_;
};

}  // namespace zelvo::history
