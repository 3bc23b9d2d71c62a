#pragma once
// What the archive manager does with the index's entries, without its window: sorting
// by a column, deleting one entry and deleting all. The dialog shows the entries in the
// order these leave them and acts on the one the user has selected.

#include <filesystem>
#include <vector>

#include "archive/archive_index.h"
#include "rates/message_sink.h"

namespace zelvo::archive {

enum class SortColumn { Date = 0, Source = 1, File = 2 };

// Column Date: later dates first, the text read as dd/mm/yyyy (a date that is not in
// that form counts as older than any); the other columns: ascending text order, letters
// compared without case (Turkish letters included). Always the same direction; entries
// that compare equal keep their order.
void sortEntries(std::vector<IndexEntry>& entries, SortColumn column);

// Deletes entry `row`: its index lines (every line equal to the entry's) go first, so
// that a failure to rewrite the index ("Dosya okunamıyor.Dosya izinlerini Kontrol
// ediniz.") changes nothing; then its file, if it is there and may be touched (the
// messages of deleteArchiveFile). On success every entry with the same line leaves
// `entries` with it. Returns whether the entry was removed.
bool deleteEntry(const std::filesystem::path& workingFolder, std::vector<IndexEntry>& entries,
                 std::size_t row, MessageSink& messages);

// Empties the index first ("Dosya oluşturalamıyor.Dosya izinlerini Kontrol ediniz." and
// nothing changed when it cannot), then deletes every entry's file in list order and
// clears `entries`. Returns whether the index was emptied.
bool deleteAllEntries(const std::filesystem::path& workingFolder, std::vector<IndexEntry>& entries,
                      MessageSink& messages);

}  // namespace zelvo::archive
