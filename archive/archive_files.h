#pragma once
// Opening and deleting the archive files an index names.
//
// Both act only on a regular file of the archive form directly inside "Arşiv": a name
// of another form ("..\kur.raw", an absolute path) or a symbolic link is refused with a
// message and left alone. An archive file is opened only when it reads as a whole rate
// file: 133 words with every currency line starting with its code, a unit for every
// currency (or "-", the unit of a currency without rates) and a last line; a truncated
// or hand-edited file is refused and nothing of it is used. A value or unit "-" is read
// as empty: that currency has no rate after opening the archive.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "rates/file_io.h"
#include "rates/rate_set.h"

namespace zelvo::archive {

enum class ArchiveFileState {
  Regular,         // a regular file of the archive form inside the folder
  Missing,         // nothing under that name
  NotArchiveName,  // not "Arşiv\" and a name of the archive form
  NotRegular,      // a link, a folder or anything else that is no plain file
};
ArchiveFileState archiveFileState(const std::filesystem::path& workingFolder,
                                  std::string_view indexPath);

// How opening an archive file ended (its texts: archive_texts.h).
struct ArchiveRead {
  enum class Ending {
    Read,            // `rates` holds the archive's rates
    NotArchiveName,  // refused: no name of the archive form inside "Arşiv"
    NotRegular,      // refused: a link, a folder or anything but a plain file
    Missing,         // nothing under the name
    Unreadable,      // there but cannot be read; `failure` says why
    Damaged,         // read, but not a whole rate file
  };
  Ending ending = Ending::Read;
  std::string file;  // the index path asked for
  FileFailure failure;
  RateSet rates;
};

// The rates an archive file holds: values and units (units as the word before each
// currency's keyword; for a manual archive, whose last line begins with "El ile", the
// units of manual entry, "100" for JPY, IRR and ROL), dateText and timeText from its
// last line, source Archive with the index path and whether it holds manual rates.
// Nothing of a file that is not Read is used.
ArchiveRead readArchive(const std::filesystem::path& workingFolder, std::string_view indexPath);

// The set to install after opening an archive: the current set with the archive's
// values, units, date and time texts and source (its file included). The bulletin date of the last page
// loaded stays.
RateSet archivedRatesOver(const RateSet& current, const RateSet& archived);

// How deleting an archive file ended (its texts: archive_texts.h).
struct FileDeletion {
  enum class Ending {
    Deleted,
    AlreadyGone,     // nothing under the name
    NotArchiveName,  // refused and left alone, as ArchiveRead's
    NotRegular,      // refused and left alone, as ArchiveRead's
    Failed,          // unlink failed; `error` holds the errno
  };
  Ending ending = Ending::Deleted;
  std::string file;  // the index path
  int error = 0;
  bool operator==(const FileDeletion&) const = default;
};

// Deletes the archive file, only a regular file of the archive form.
FileDeletion deleteArchiveFile(const std::filesystem::path& workingFolder, std::string_view indexPath);

}  // namespace zelvo::archive
