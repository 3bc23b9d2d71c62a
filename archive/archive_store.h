#pragma once
// Storing the current rates as an archive file listed in the index ("Arşi&ve Kaydet").
//
// An archive file is a copy of the rate file behind the rates shown: sonuc.ini followed
// by the line "T.C.M.B <dateText> <timeText>" for the bank's rates, or elsonuc.ini
// (which ends in its own "El ile" line) for rates entered by hand. It is named after
// the kind and the date of the rates with the smallest free number: "Arşiv\T27082004-1.ars".
//
// The archive file is written whole (atomically) before its index line is added, and
// if the line cannot be added the file is removed again: after any failure neither the
// file nor the line remains, so the index never names an empty or missing file. Every
// outcome is told through the message sink.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "archive/archive_paths.h"
#include "rates/message_sink.h"
#include "rates/rate_set.h"

namespace zelvo::archive {

// What the current rates are archived as: the kind, the index's source text and the
// date dd/mm/yyyy. Rates whose date text begins with "El ile" are manual, with the
// date that follows; all others are the bank's, with the page's bulletin date.
struct ArchiveSubject {
  ArchiveKind kind = ArchiveKind::CentralBank;
  std::string source;  // "T.C.M.B" or "El ile"
  std::string date;    // "27/08/2004"
};
ArchiveSubject archiveSubjectOf(const RateSet& current);

// Whether `date` is dd/mm/yyyy in digits.
bool isIndexDate(std::string_view date);

// The index path of the first free archive name of this kind and date, trying numbers
// 1 to 99; nothing when all 99 are taken. A name is taken when anything at all stands
// under it (a file, a link, a folder), so an archive never replaces one.
std::optional<std::string> BuildArchiveName(const std::filesystem::path& workingFolder,
                                            ArchiveKind kind, std::string_view date);

// The archive file's whole content, read from the base rate file; nothing (after a
// message) when the base file cannot be read.
std::optional<std::string> archiveContent(const std::filesystem::path& workingFolder,
                                          const ArchiveSubject& subject, const RateSet& current,
                                          MessageSink& messages);

// Writes the archive file of index path `file` with `content`; a message on failure.
bool WriteArchiveFile(const std::filesystem::path& workingFolder, std::string_view file,
                      std::string_view content, MessageSink& messages);

// Adds the index line of an archive; "Dosya açılamıyor" on failure.
bool AppendIndexLine(const std::filesystem::path& workingFolder, const ArchiveSubject& subject,
                     std::string_view file, MessageSink& messages);

// The whole command: folder and index on first use, name, file, index line, then
// "Bilgiler Arşivlendi.". Returns the index path of the new archive, or nothing after
// the message that says why nothing was stored.
std::optional<std::string> ArchiveCurrentRates(const std::filesystem::path& workingFolder,
                                               const RateSet& current, MessageSink& messages);

}  // namespace zelvo::archive
