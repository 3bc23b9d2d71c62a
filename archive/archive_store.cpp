#include "archive/archive_store.h"

#include <unistd.h>

#include <system_error>
#include <variant>

#include "archive/archive_orphans.h"
#include "archive/staged_file.h"
#include "rates/ascii.h"
#include "rates/file_io.h"
#include "rates/rate_file.h"

namespace zelvo::archive {
namespace {

using ascii::isDigit;

// Creates the folder and, when it is new, its empty index. The index is given its name
// only if that name is free, never replaced: a process that found the folder already
// made may have added its line in the meantime. (Not a staged archive file: this runs
// before the lock, whose holder removes those.)
bool prepareArchiveFolder(const std::filesystem::path& workingFolder) {
  const std::filesystem::path folder = archiveFolder(workingFolder);
  std::error_code failure;
  if (!std::filesystem::create_directory(folder, failure)) return std::filesystem::is_directory(folder, failure);
  const std::filesystem::path index = indexFilePath(workingFolder);
  const std::variant<TemporaryFile, FileFailure> empty = writeTemporary(folder, temporaryNamesFor(index), "");
  if (!std::holds_alternative<TemporaryFile>(empty)) return false;
  const std::filesystem::path& temporary = std::get<TemporaryFile>(empty).path;
  FileFailure ignored;
  const Publication published = publishWithoutReplacing(temporary, index, ignored);
  if (published != Publication::Done) ::unlink(temporary.c_str());
  return published != Publication::Failed;
}

SaveOutcome ended(SaveOutcome::Ending ending) {
  SaveOutcome outcome;
  outcome.ending = ending;
  return outcome;
}

}  // namespace

ArchiveSubject archiveSubjectOf(const RateSet& current) {
  const std::string manualSource = "El ile";
  if (current.source == RateSource::Manual) {
    // "El ile 27/08/2004 ": the date follows the source and one blank.
    const std::string date = current.dateText.size() > manualSource.size() + 1
                                 ? current.dateText.substr(manualSource.size() + 1, 10)
                                 : "";
    return {ArchiveKind::Manual, manualSource, date};
  }
  return {ArchiveKind::CentralBank, "T.C.M.B", current.pageDate};
}

bool isIndexDate(std::string_view date) {
  if (date.size() != 10 || date[2] != '/' || date[5] != '/') return false;
  for (std::size_t i : {0, 1, 3, 4, 6, 7, 8, 9})
    if (!isDigit(date[i])) return false;
  return true;
}

std::string archiveContent(const ArchiveSubject& subject, const RateSet& current) {
  if (subject.kind == ArchiveKind::Manual)
    return formatRateLines(current, UnitColumn::AllOnes) + current.dateText + " " + current.timeText +
           "\r\n";
  return formatRateLines(current, UnitColumn::FromSet) + formatCentralBankLastLine(current);
}

SaveOutcome ArchiveCurrentRates(const std::filesystem::path& workingFolder, const RateSet& current) {
  using Ending = SaveOutcome::Ending;
  // Archived again, the opened archive's last line would become "T.C.M.B T.C.M.B 27
  // AĞUSTOS 2004" under the date of another page; it is in the archive already.
  if (current.source == RateSource::Archive) return ended(Ending::OpenedFromArchive);
  if (!prepareArchiveFolder(workingFolder)) return ended(Ending::FolderNotCreated);

  const ArchiveSubject subject = archiveSubjectOf(current);
  if (!isIndexDate(subject.date)) {
    SaveOutcome outcome = ended(Ending::DateNotIndexForm);
    outcome.date = subject.date;
    return outcome;
  }

  SaveOutcome outcome;
  const std::optional<ArchiveLock> lock = ArchiveLock::acquire(workingFolder, outcome.lock);
  if (!lock) {
    outcome.ending = Ending::LockRefused;
    return outcome;
  }
  const std::filesystem::path folder = archiveFolder(workingFolder);
  removeStaleStagedFiles(folder);
  indexOrphanArchives(workingFolder, *lock);

  std::string digits;
  for (const char c : subject.date)
    if (c != '/') digits += c;
  std::variant<StagedFile, FileFailure> staging = StagedFile::write(folder, archiveContent(subject, current));
  if (const FileFailure* failure = std::get_if<FileFailure>(&staging)) {
    // The outcome names the file the save was making: the first free name of the day.
    int number = 1;
    while (number < kMaxArchiveNumber &&
           fileReadable(folder / archiveFileName(subject.kind, digits, number)))
      ++number;
    outcome.ending = Ending::FileNotWritten;
    outcome.file = indexPathOf(archiveFileName(subject.kind, digits, number));
    outcome.failure = *failure;
    return outcome;
  }
  StagedFile& staged = std::get<StagedFile>(staging);
  for (int number = 1; number <= kMaxArchiveNumber; ++number) {
    const std::string name = archiveFileName(subject.kind, digits, number);
    outcome.file = indexPathOf(name);
    switch (staged.publishAs(folder / name, outcome.failure)) {
      case Publication::NameTaken:
        continue;
      case Publication::Failed:
        outcome.ending = Ending::FileNotWritten;
        return outcome;
      case Publication::Done:
        break;
    }
    outcome.index = appendToIndex(workingFolder, formatIndexLine(subject.source, subject.date, outcome.file), *lock);
    if (!outcome.index) {
      staged.withdraw(folder / name);
      outcome.ending = Ending::IndexNotWritten;
      return outcome;
    }
    outcome.ending = Ending::Saved;
    return outcome;
  }
  return ended(Ending::DayFull);
}

}  // namespace zelvo::archive
