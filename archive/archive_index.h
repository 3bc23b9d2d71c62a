#pragma once
// The archive's index, "Arşiv\index.dat": one line per archive file, oldest first,
// "T.C.M.B 27/08/2004 Arşiv\T27082004-1.ars" or "El ile 14/10/2005 Arşiv\E14102005-2.ars"
// (source, date, file; code page 1254; CR LF on disk, LF alone read the same).
//
// Reading never refuses a line: a line that cannot be parsed becomes an entry with
// empty texts, so the manager shows it as an empty row and can still remove it. Every
// change writes a whole new index through writeFileAtomically: the old index stays
// whole until the new one has replaced it, and lines that are not changed keep their
// bytes. Every change is made while holding the archive lock (archive_lock.h), which
// the changing functions ask for, so concurrent changes never lose one another's lines.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive_lock.h"
#include "rates/file_io.h"

namespace zelvo::archive {

// Longest texts an entry holds; a longer field makes the line unparseable.
inline constexpr std::size_t kSourceField = 9;
inline constexpr std::size_t kDateField = 10;
inline constexpr std::size_t kFileField = 29;

struct IndexEntry {
  std::string source;  // "T.C.M.B" or "El ile"
  std::string date;    // "27/08/2004"
  std::string file;    // "Arşiv\T27082004-1.ars", the index's form
  std::string line;    // the whole line as stored, without its line end
  bool operator==(const IndexEntry&) const = default;
};

// Parsing by the first character: "T" takes the source up to the first blank, "E" up to
// the second ("El ile"); then the date up to the next blank and the file up to the
// next blank or the end. Any other first character, a missing field or a field longer
// than its limit gives empty texts.
IndexEntry parseIndexLine(std::string_view line);

// Every line of the text, in order; the line ends (LF, CR LF, CR CR LF) are dropped.
std::vector<IndexEntry> parseIndex(std::string_view bytes);

// "<source> <date> <file>" followed by CR LF.
std::string formatIndexLine(std::string_view source, std::string_view date, std::string_view file);

struct IndexContent {
  ReadStatus status = ReadStatus::Missing;
  std::vector<IndexEntry> entries;
  FileFailure failure;  // when Unreadable
};
IndexContent loadIndex(const std::filesystem::path& workingFolder);

// How a change of the index ended (its texts: archive_texts.h).
struct IndexChange {
  enum class Ending {
    Done,
    Unreadable,  // the index is there but cannot be read: it was left alone
    NotWritten,  // the new index could not be written: the old one stays whole
  };
  Ending ending = Ending::Done;
  FileFailure failure;  // why, unless Done
  explicit operator bool() const { return ending == Ending::Done; }
};

// Adds `lines` (each with its line end) at the end of the index, creating the index when
// it is missing; a last line left without its line end gets one first. The index stays
// as it was unless Done.
IndexChange appendToIndex(const std::filesystem::path& workingFolder, std::string_view lines,
                          const ArchiveLock& held);

// Writes the index again without every line equal to `line` (line ends aside). False,
// with the index as it was, when it cannot be read or written.
bool removeFromIndex(const std::filesystem::path& workingFolder, std::string_view line,
                     const ArchiveLock& held);

// Replaces the index with an empty one.
bool clearIndex(const std::filesystem::path& workingFolder, const ArchiveLock& held);

}  // namespace zelvo::archive
