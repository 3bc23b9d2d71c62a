/*
 * Keeps what is known of each day as a file in a folder per year, such as "2026/20260928.xml" for
 * a bulletin or the same name with ".yok" for a day without one. The files are the record: states
 * lists the year folders anew at every call, missingDays builds on it to pick the days to ask for,
 * and storeBulletin or markNoBulletin writes down the answer. Where a day has both files, the
 * bulletin counts.
 */
#include "history/bulletin_cache.h"

#include <system_error>

#include "rates/cp1254.h"
#include "rates/file_io.h"
#include "rates/file_texts.h"

namespace zelvo::history {
namespace {

constexpr std::string_view kBulletinExtension = ".xml";
constexpr std::string_view kNoBulletinExtension = ".yok";

// The day named by "20260928.xml" or "20260928.yok" inside the folder of `year`, or
// nothing for any other name.
std::optional<Date> dayOfName(std::string_view name, int year) {
  // Eight digits, a dot and three letters. The extension itself is not looked at here; states
  // compares it, so "20260928.txt" gives a day and is then passed over.
  if (name.size() != 12) return std::nullopt;
  int fields[3] = {0, 0, 0};
  const int widths[3] = {4, 2, 2};
  std::size_t at = 0;
  for (int f = 0; f < 3; ++f)
    for (int i = 0; i < widths[f]; ++i, ++at) {
      const char c = name[at];
      if (c < '0' || c > '9') return std::nullopt;
      fields[f] = fields[f] * 10 + (c - '0');
    }
  // A day filed under another year's folder is ignored, because the path functions would look for
  // it elsewhere.
  if (fields[0] != year || !isCalendarDate(fields[0], fields[1], fields[2])) return std::nullopt;
  return Date{fields[0], fields[1], fields[2]};
}

bool createFolderFor(const std::filesystem::path& file, std::string* failureReason) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  if (!error) return true;
  if (failureReason != nullptr)
    *failureReason = utf8ToCp1254("klasör yaratılamadı: " + file.parent_path().string());  // the name is UTF-8
  return false;
}

// Whether the write was done; else why not, into `why` when given.
bool writtenOrWhy(const FileWrite& write, std::string* why) {
  // The text comes from the function failureReason. Methods below have a parameter of that name,
  // which hides the function, so they come here for it.
  if (!write && why != nullptr) *why = failureReason(write.failure);
  return write.written;
}

}  // namespace

std::filesystem::path cacheFolder(const std::filesystem::path& workingFolder) {
  return workingFolder / "Geçmiş";
}

BulletinCache::BulletinCache(const std::filesystem::path& workingFolder)
    : folder_(cacheFolder(workingFolder)) {}

std::filesystem::path BulletinCache::yearFolder(int year) const {
  return folder_ / std::to_string(year);
}

std::filesystem::path BulletinCache::bulletinPath(const Date& date) const {
  return yearFolder(date.year()) / (compactText(date) + std::string(kBulletinExtension));
}

std::filesystem::path BulletinCache::noBulletinPath(const Date& date) const {
  return yearFolder(date.year()) / (compactText(date) + std::string(kNoBulletinExtension));
}

// Both ends count, and entry i is the day i days after `from`: 28 to 30 September gives three
// entries. A reversed range gives none.
std::vector<DayState> BulletinCache::states(const Date& from, const Date& to) const {
  const int first = dayNumber(from);
  const int last = dayNumber(to);
  if (last < first) return {};
  std::vector<DayState> result(static_cast<std::size_t>(last - first) + 1, DayState::Unknown);
  for (int year = from.year(); year <= to.year(); ++year) {
    std::error_code error;
    std::filesystem::directory_iterator entries(yearFolder(year), error);
    if (error) continue;  // no folder yet: every day of that year is Unknown
    for (const std::filesystem::directory_entry& entry : entries) {
      std::error_code statusError;
      if (!entry.is_regular_file(statusError) || entry.is_symlink(statusError)) continue;
      const std::string name = entry.path().filename().string();
      const std::optional<Date> day = dayOfName(name, year);
      if (!day) continue;
      const int offset = dayNumber(*day) - first;
      if (offset < 0 || offset > last - first) continue;
      const std::string_view extension = std::string_view(name).substr(8);
      DayState& state = result[static_cast<std::size_t>(offset)];
      if (extension == kBulletinExtension) {
        // Set whatever stood there, while a mark fills only an Unknown day, so the result is the
        // same in whichever order the directory lists the two files.
        state = DayState::Bulletin;
      } else if (extension == kNoBulletinExtension && state == DayState::Unknown) {
        // Only a weekday's mark can be provisional; weekend marks are not read at all.
        const bool final = weekdayIndex(*day) >= 5 || markIsFinal(*day, readMark(*day).value_or(NoBulletinMark{}));
        // A provisional mark keeps its own state so that missingDays can ask markDueAgain about
        // it. A mark gone since the listing is judged as an empty one.
        state = final ? DayState::NoBulletin : DayState::NoBulletinForNow;
      }
    }
  }
  return result;
}

std::vector<Date> BulletinCache::missingDays(const Date& from, const Date& to,
                                             const Date& today) const {
  // Days after today are not asked for; when `from` itself lies after today, states returns
  // nothing and so does this.
  const Date end = to < today ? to : today;
  const std::vector<DayState> known = states(from, end);
  std::vector<Date> missing;
  const int first = dayNumber(from);
  const int todayNumber = dayNumber(today);
  for (std::size_t i = 0; i < known.size(); ++i) {
    const int day = first + static_cast<int>(i);
    // A mark for today was never written by Zelvo: its bulletin may still come.
    const bool marked = known[i] == DayState::NoBulletin || known[i] == DayState::NoBulletinForNow;
    // The range ends at today at the latest, so the second test can hold for today alone. The last
    // one reads the mark file again, and only for a provisional day.
    if (known[i] == DayState::Unknown || (marked && day >= todayNumber) ||
        (known[i] == DayState::NoBulletinForNow && markDueAgain(dateOfDayNumber(day), today)))
      missing.push_back(dateOfDayNumber(day));
  }
  return missing;
}

bool BulletinCache::storeBulletin(const Date& date, std::string_view bytes,
                                  std::string* failureReason) const {
  const std::filesystem::path path = bulletinPath(date);
  if (!createFolderFor(path, failureReason)) return false;
  // The bulletin is written before the mark goes, so a failed write does not cost the day its
  // mark.
  if (!writtenOrWhy(writeFileAtomically(path, bytes), failureReason)) return false;
  std::error_code ignored;  // a mark left behind is outranked by the bulletin anyway
  std::filesystem::remove(noBulletinPath(date), ignored);
  return true;
}

bool BulletinCache::dropBulletin(const Date& date, std::string* failureReason) const {
  std::error_code error;
  // Removing a file that is not there sets no error, so dropping an absent bulletin succeeds too.
  std::filesystem::remove(bulletinPath(date), error);
  if (!error) return true;
  if (failureReason != nullptr)
    *failureReason = utf8ToCp1254("silinemedi: ") + bulletinPath(date).string();
  return false;
}

std::optional<NoBulletinMark> BulletinCache::readMark(const Date& date) const {
  const FileContent content = readTextFile(noBulletinPath(date), 4096);
  if (content.status == ReadStatus::Missing) return std::nullopt;
  return parseNoBulletinMark(content.bytes);  // unreadable: as an empty mark
}

bool BulletinCache::markDueAgain(const Date& date, const Date& today) const {
  const std::optional<NoBulletinMark> mark = readMark(date);
  return mark && markDue(date, *mark, today);
}

bool BulletinCache::markNoBulletin(const Date& date, const Date& today,
                                   std::string* failureReason) const {
  if (!(date < today)) {
    if (failureReason != nullptr)
      *failureReason = utf8ToCp1254("bugün ve sonrası için \"bülten yok\" işareti konmaz");
    return false;
  }
  if (fileReadable(bulletinPath(date))) {
    if (failureReason != nullptr) *failureReason = utf8ToCp1254("bu günün bülteni zaten var");
    return false;
  }
  const std::filesystem::path path = noBulletinPath(date);
  // The old mark is read before the write replaces it, since the new one is worked out from it;
  // the first time there is none.
  const NoBulletinMark mark = markAfterNotFound(date, readMark(date), today);
  return createFolderFor(path, failureReason) &&
         writtenOrWhy(writeFileAtomically(path, noBulletinMarkText(mark)), failureReason);
}

// Gives 0 if the range has no marks, and nothing when a removal fails; marks removed before the
// failure stay removed. A mark beside a bulletin is left alone, since states reports that day as
// Bulletin.
std::optional<int> BulletinCache::forgetMarks(const Date& from, const Date& to, std::string* failureReason) const {
  const std::vector<DayState> known = states(from, to);
  int forgotten = 0;
  for (std::size_t i = 0; i < known.size(); ++i) {
    if (known[i] != DayState::NoBulletin && known[i] != DayState::NoBulletinForNow) continue;
    const std::filesystem::path path = noBulletinPath(dateOfDayNumber(dayNumber(from) + static_cast<int>(i)));
    std::error_code error;
    // remove also returns false for a file already gone; only a set error is a failure.
    if (!std::filesystem::remove(path, error) && error) {
      if (failureReason != nullptr)
        *failureReason = utf8ToCp1254("silinemedi: " + path.string() + ": ") + errorReason(error.value());
      return std::nullopt;
    }
    ++forgotten;
  }
  return forgotten;
}

void BulletinCache::removeLeftoverTemporaries(const Date& from, const Date& to) const {
  // Cleans whole year folders, not just the days asked for. The qualified name is needed because
  // the method hides the function it calls.
  for (int year = from.year(); year <= to.year(); ++year) zelvo::removeLeftoverTemporaries(yearFolder(year));
}

}  // namespace zelvo::history
