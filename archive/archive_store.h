#pragma once
// Storing the current rates as an archive file listed in the index ("Arşi&ve Kaydet").
//
// An archive file holds the rates shown, written from the current set in the rate-file
// layout: for the bank's rates the 18 lines of sonuc.ini followed by "T.C.M.B <dateText>
// <timeText>"; for rates entered by hand the 18 lines of elsonuc.ini (unit "1") followed
// by the "El ile" line. These are the bytes the archive of a set always had (a copy of
// the rate file the set was written to) but they cannot differ from the rates shown when
// another process has rewritten sonuc.ini or elsonuc.ini in the meantime. The file is
// named after the kind and the date of the rates with the smallest free number:
// "Arşiv\T27082004-1.ars".
//
// Several processes may save at once. Everything from choosing the number to adding the
// index line happens under the archive lock (archive_lock.h), and the number is taken
// by giving the whole, flushed file its name only if nothing stands there
// (staged_file.h): two saves never share a number, no save replaces another's file,
// nobody sees a half-written archive, and no index line is lost. If the line cannot be
// added the file is withdrawn again (only while it still is this save's file). A save
// killed between the file and its line leaves a whole archive without a line; the next
// save indexes it (archive_orphans.h). The command returns how it ended; its texts are
// written by archive_texts.h, for the window and the command line alike.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "archive/archive_index.h"
#include "archive/archive_lock.h"
#include "archive/archive_paths.h"
#include "rates/file_io.h"
#include "rates/rate_set.h"

namespace zelvo::archive {

// What the current rates are archived as: the kind, the index's source text and the
// date dd/mm/yyyy. Manual rates (RateSource::Manual) are archived as such, with the date
// that follows "El ile " in their date text; all others are the bank's, with the page's
// bulletin date.
struct ArchiveSubject {
  ArchiveKind kind = ArchiveKind::CentralBank;
  std::string source;  // "T.C.M.B" or "El ile"
  std::string date;    // "27/08/2004"
};
ArchiveSubject archiveSubjectOf(const RateSet& current);

// Whether `date` is dd/mm/yyyy in digits.
bool isIndexDate(std::string_view date);

// The archive file's whole content, from the set: formatRateLines with the set's units
// and the "T.C.M.B" last line for the bank's rates; formatRateLines with unit "1" and
// "<dateText> <timeText>" ("El ile 14/10/2005  09:05") for manual rates, which is
// elsonuc.ini byte for byte as the manual dialog writes it for that set.
std::string archiveContent(const ArchiveSubject& subject, const RateSet& current);

// How "Arşive Kaydet" ended. Every ending but Saved leaves neither a new archive file
// nor a new index line.
struct SaveOutcome {
  enum class Ending {
    Saved,              // `file` is the new archive's index path
    OpenedFromArchive,  // the rates came from the archive and are there already
    FolderNotCreated,   // the folder, or its first empty index, could not be created
    DateNotIndexForm,   // the rates' date (`date`) is not dd/mm/yyyy
    LockRefused,        // the archive lock was not taken (`lock`)
    FileNotWritten,     // the archive file (`file`) could not be written (`failure`)
    IndexNotWritten,    // its line could not be added (`index`); the file was withdrawn
    DayFull,            // all 99 numbers of the day are taken
  };
  Ending ending = Ending::Saved;
  std::string file;     // Saved: the new archive; FileNotWritten: the file being made
  std::string date;     // DateNotIndexForm
  LockFailure lock;     // LockRefused
  FileFailure failure;  // FileNotWritten
  IndexChange index;    // IndexNotWritten
};

// The whole command: folder and index on first use, the lock, orphans indexed, the file
// under the first free name, then its index line. A file that cannot be staged is named
// as the first free name of the day.
SaveOutcome ArchiveCurrentRates(const std::filesystem::path& workingFolder, const RateSet& current);

}  // namespace zelvo::archive
