/*
 * Orders the manager's list of entries and deletes archives from index, disk and list together.
 * Sorting touches only the list. Both deletions take the archive lock, change the index, and only
 * then delete files and drop entries, so a refused lock or a failed index change ends them before
 * any file or entry is touched. The lock is a local object and is held until the function returns.
 */
#include "archive/archive_manager.h"

#include <algorithm>
#include <string_view>
#include <tuple>


namespace zelvo::archive {
namespace {

// Year, month, day of a dd/mm/yyyy text; (-1, -1, -1) for any other text.
std::tuple<int, int, int> dateKey(std::string_view date) {
  // Reads a fixed stretch of digits without a bounds check, so it may run only after the length
  // test below; a character that is not a digit gives -1.
  auto number = [&](std::size_t from, std::size_t length) {
    int value = 0;
    for (std::size_t i = from; i < from + length; ++i) {
      if (date[i] < '0' || date[i] > '9') return -1;
      value = value * 10 + (date[i] - '0');
    }
    return value;
  };
  if (date.size() != 10 || date[2] != '/' || date[5] != '/') return {-1, -1, -1};
  const int day = number(0, 2), month = number(3, 2), year = number(6, 4);
  if (day < 0 || month < 0 || year < 0) return {-1, -1, -1};
  // With the year first, comparing tuples compares dates: 27/08/2004 gives (2004, 8, 27), above
  // 31/12/2003 with (2003, 12, 31).
  return {year, month, day};
}

// Code page 1254 letters in upper case: a-z and the Turkish small letters (ı and i
// both to I, so that "İ" and "I" sort together as a Turkish reader expects).
unsigned char foldCase(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
  switch (c) {
    case 0xE7:
      return 0xC7;  // ç
    case 0xF0:
      return 0xD0;  // ğ
    case 0xF6:
      return 0xD6;  // ö
    case 0xFE:
      return 0xDE;  // ş
    case 0xFC:
      return 0xDC;  // ü
    case 0xFD:
      return 'I';  // ı
    case 0xDD:
      return 'I';  // İ
    default:
      return c;
  }
}

bool textLess(std::string_view a, std::string_view b) {
  // The casts keep letters above 0x7F from turning negative where char is signed, which would miss
  // their cases in foldCase.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return foldCase(static_cast<unsigned char>(x)) < foldCase(static_cast<unsigned char>(y));
  });
}

}  // namespace

void sortEntries(std::vector<IndexEntry>& entries, SortColumn column) {
  switch (column) {
    case SortColumn::Date:
      std::stable_sort(entries.begin(), entries.end(),
                       [](const IndexEntry& a, const IndexEntry& b) {
                         // Greater-than puts the newest date first and the (-1, -1, -1) keys last.
                         return dateKey(a.date) > dateKey(b.date);
                       });
      break;
    case SortColumn::Source:
      std::stable_sort(
          entries.begin(), entries.end(),
          [](const IndexEntry& a, const IndexEntry& b) { return textLess(a.source, b.source); });
      break;
    case SortColumn::File:
      std::stable_sort(
          entries.begin(), entries.end(),
          [](const IndexEntry& a, const IndexEntry& b) { return textLess(a.file, b.file); });
      break;
  }
}

EntryDeletion deleteEntry(const std::filesystem::path& workingFolder, std::vector<IndexEntry>& entries,
                          std::size_t row) {
  EntryDeletion deletion;
  if (row >= entries.size()) {
    deletion.ending = EntryDeletion::Ending::NoSuchRow;
    return deletion;
  }
  // A copy, not a reference: the erase_if below moves elements of the vector while it still
  // compares with this line.
  const IndexEntry entry = entries[row];
  // The file goes under the lock too: a save that found it without its line would
  // index it again.
  const std::optional<ArchiveLock> lock = ArchiveLock::acquire(workingFolder, deletion.lock);
  if (!lock) {
    deletion.ending = EntryDeletion::Ending::LockRefused;
    return deletion;
  }
  if (!removeFromIndex(workingFolder, entry.line, *lock)) {
    deletion.ending = EntryDeletion::Ending::IndexNotRewritten;
    return deletion;
  }
  // An entry from a line that could not be parsed has no file text, so only its index line goes.
  if (!entry.file.empty()) deletion.files.push_back(deleteArchiveFile(workingFolder, entry.file));
  // Matches removeFromIndex, which drops every equal line: two identical rows vanish together, and
  // their file is tried once.
  std::erase_if(entries, [&](const IndexEntry& other) { return other.line == entry.line; });
  return deletion;
}

EntryDeletion deleteAllEntries(const std::filesystem::path& workingFolder, std::vector<IndexEntry>& entries) {
  EntryDeletion deletion;
  const std::optional<ArchiveLock> lock = ArchiveLock::acquire(workingFolder, deletion.lock);
  if (!lock) {
    deletion.ending = EntryDeletion::Ending::LockRefused;
    return deletion;
  }
  if (!clearIndex(workingFolder, *lock)) {
    deletion.ending = EntryDeletion::Ending::IndexNotEmptied;
    return deletion;
  }
  // The outcome for each file is recorded and the loop goes on, so one file that stays does not
  // keep the others from being tried.
  for (const IndexEntry& entry : entries)
    if (!entry.file.empty()) deletion.files.push_back(deleteArchiveFile(workingFolder, entry.file));
  entries.clear();
  return deletion;
}

}  // namespace zelvo::archive
