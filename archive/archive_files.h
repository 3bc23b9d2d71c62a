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

#include "rates/message_sink.h"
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

// The rates an archive file holds: values and units (units as the word before each
// currency's keyword; for a manual archive, whose last line begins with "El ile", the
// units of manual entry, "100" for JPY, IRR and ROL), dateText and timeText from its
// last line, source Archive with the index path and whether it holds manual rates.
// Nothing, after a message, when the file is refused, missing ("Hata:Dosya ya
// yazılamıyor.Dizin izin ayarlarını kontrol ediniz.") or there but unreadable
// ("Arşiv\T27082004-1.ars okunamıyor: dosya çok büyük (en çok 1024 KB).").
std::optional<RateSet> readArchive(const std::filesystem::path& workingFolder,
                                   std::string_view indexPath, MessageSink& messages);

// The set to install after opening an archive: the current set with the archive's
// values, units, date and time texts and source (its file included). The bulletin date of the last page
// loaded stays.
RateSet archivedRatesOver(const RateSet& current, const RateSet& archived);

enum class DeleteOutcome { Deleted, AlreadyGone, Refused, Failed };

// Deletes the archive file; "%s isimli dosya zaten yok." (caption "Uyarı") when it is
// gone, a refusal for a name that may not be touched, a message when unlink fails.
DeleteOutcome deleteArchiveFile(const std::filesystem::path& workingFolder,
                                std::string_view indexPath, MessageSink& messages);

}  // namespace zelvo::archive
