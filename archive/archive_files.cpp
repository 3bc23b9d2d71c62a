#include "archive/archive_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "archive/archive_paths.h"
#include "rates/file_io.h"
#include "rates/page_parser.h"
#include "rates/rate_file.h"
#include "rates/words.h"

namespace zelvo::archive {
namespace {

int wordsIn(std::string_view text) {
  WordCursor words(text);
  int count = 0;
  while (words.next()) ++count;
  return count;
}

// Whether every currency line starts with its code. A line is its code, its unit, the
// words of its name, then its values; a value missing or split in two shifts every
// later word, which this catches.
bool linesStartWithTheirCodes(std::string_view bytes) {
  WordCursor words(bytes);
  int number = 0;
  for (Currency c = 0; c < kCurrencyCount; ++c) {
    const CurrencyInfo& info = currencyInfo(c);
    const int lineStart = valueWordNumber(c, 0) - 2 - wordsIn(info.name);
    std::optional<std::string_view> word;
    while (number <= lineStart && (word = words.next())) ++number;
    if (!word || *word != info.code) return false;
  }
  return true;
}

}  // namespace

ArchiveFileState archiveFileState(const std::filesystem::path& workingFolder,
                                  std::string_view indexPath) {
  const std::optional<std::filesystem::path> path = fileSystemPathOf(workingFolder, indexPath);
  if (!path) return ArchiveFileState::NotArchiveName;
  struct stat info {};
  if (::lstat(path->c_str(), &info) != 0)
    return errno == ENOENT ? ArchiveFileState::Missing : ArchiveFileState::NotRegular;
  return S_ISREG(info.st_mode) ? ArchiveFileState::Regular : ArchiveFileState::NotRegular;
}

ArchiveRead readArchive(const std::filesystem::path& workingFolder, std::string_view indexPath) {
  ArchiveRead read;
  read.file = std::string(indexPath);
  auto ended = [&](ArchiveRead::Ending ending) {
    read.ending = ending;
    return read;
  };
  const ArchiveFileState state = archiveFileState(workingFolder, indexPath);
  if (state == ArchiveFileState::NotArchiveName) return ended(ArchiveRead::Ending::NotArchiveName);
  if (state == ArchiveFileState::NotRegular) return ended(ArchiveRead::Ending::NotRegular);
  const std::filesystem::path path = *fileSystemPathOf(workingFolder, indexPath);
  const FileContent content = readTextFile(path);
  if (content.status == ReadStatus::Missing) return ended(ArchiveRead::Ending::Missing);
  if (content.status == ReadStatus::Unreadable) {
    read.failure = content.failure;
    return ended(ArchiveRead::Ending::Unreadable);
  }
  RateSet& archived = read.rates;
  const WordReadResult values = readValueWords(content.bytes, archived);
  const PageReport units = parseUnitsByKeyword(content.bytes, archived, false);
  const LastLine last = splitLastLine(content.bytes);
  // The last line follows the 133 words of the currency lines.
  if (!values.complete() || !units.complete() || wordsIn(content.bytes) <= kRateFileWords ||
      !linesStartWithTheirCodes(content.bytes)) {
    read.rates = RateSet();
    return ended(ArchiveRead::Ending::Damaged);
  }
  // elsonuc.ini writes "1" for every unit although the rates were entered per the units
  // of manual entry (100 JPY): a manual archive is read with those units, as the manual
  // rates themselves are.
  const bool typedByHand = last.dateText.starts_with("El ile");
  if (typedByHand)
    for (Currency c = 0; c < kCurrencyCount; ++c) archived.setUnit(c, currencyInfo(c).manualUnit);
  archived.dateText = last.dateText;
  archived.timeText = last.timeText;
  archived.source = RateSource::archive(std::string(indexPath), typedByHand);
  return ended(ArchiveRead::Ending::Read);
}

RateSet archivedRatesOver(const RateSet& current, const RateSet& archived) {
  RateSet next = current;
  next.copyValuesFrom(archived);
  next.copyUnitsFrom(archived);
  next.dateText = archived.dateText;
  next.timeText = archived.timeText;
  next.source = archived.source;
  // An archive holds the 18 only: the further currencies and number of the rates it
  // replaces are not its own.
  next.clearFurther();
  next.bulletinNumber.clear();
  return next;
}

FileDeletion deleteArchiveFile(const std::filesystem::path& workingFolder, std::string_view indexPath) {
  FileDeletion deletion{FileDeletion::Ending::Deleted, std::string(indexPath), 0};
  switch (archiveFileState(workingFolder, indexPath)) {
    case ArchiveFileState::NotArchiveName:
      deletion.ending = FileDeletion::Ending::NotArchiveName;
      return deletion;
    case ArchiveFileState::NotRegular:
      deletion.ending = FileDeletion::Ending::NotRegular;
      return deletion;
    case ArchiveFileState::Missing:
      deletion.ending = FileDeletion::Ending::AlreadyGone;
      return deletion;
    case ArchiveFileState::Regular:
      break;
  }
  if (::unlink(fileSystemPathOf(workingFolder, indexPath)->c_str()) != 0) {
    deletion.ending = FileDeletion::Ending::Failed;
    deletion.error = errno;
  }
  return deletion;
}

}  // namespace zelvo::archive
