#pragma once
// What the archive manager does with the index's entries, without its window: sorting
// by a column, deleting one entry and deleting all. The dialog shows the entries in the
// order these leave them and acts on the one the user has selected.

#include <filesystem>
#include <vector>

#include "archive/archive_index.h"
#include "archive/archive_files.h"
#include "archive/archive_lock.h"

namespace zelvo::archive {

enum class SortColumn { Date = 0, Source = 1, File = 2 };

// Column Date: later dates first, the text read as dd/mm/yyyy (a date that is not in
// that form counts as older than any); the other columns: ascending text order, letters
// compared without case (Turkish letters included). Always the same direction; entries
// that compare equal keep their order.
void sortEntries(std::vector<IndexEntry>& entries, SortColumn column);

// How "Sil" or "Tümünü Sil" ended (its texts: archive_texts.h).
struct EntryDeletion {
  enum class Ending {
    Removed,            // the lines are out of the index; `files` tells each file's end
    NoSuchRow,          // no entry of that row: nothing done
    LockRefused,        // the archive lock was not taken (`lock`): nothing done
    IndexNotRewritten,  // "Sil": the index could not be read or written: nothing done
    IndexNotEmptied,    // "Tümünü Sil": the index could not be emptied: nothing done
  };
  Ending ending = Ending::Removed;
  LockFailure lock;
  std::vector<FileDeletion> files;  // in the order tried; an entry without a file has none
  explicit operator bool() const { return ending == Ending::Removed; }
};

// Deletes entry `row`: its index lines (every line equal to the entry's) go first, so
// that a failure to rewrite the index changes nothing; then its file, if it is there and
// may be touched (deleteArchiveFile). When Removed every entry with the same line leaves
// `entries` with it.
EntryDeletion deleteEntry(const std::filesystem::path& workingFolder, std::vector<IndexEntry>& entries,
                          std::size_t row);

// Empties the index first (nothing changed when it cannot), then deletes every entry's
// file in list order and clears `entries`.
EntryDeletion deleteAllEntries(const std::filesystem::path& workingFolder, std::vector<IndexEntry>& entries);

}  // namespace zelvo::archive
