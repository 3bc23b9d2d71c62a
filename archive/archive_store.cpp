#include "archive/archive_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "archive/archive_index.h"
#include "archive/archive_lock.h"
#include "archive/archive_orphans.h"
#include "archive/staged_file.h"
#include "rates/ascii.h"
#include "rates/cp1254.h"
#include "rates/file_io.h"
#include "rates/rate_file.h"

namespace zelvo::archive {
namespace {

void warn(MessageSink& messages, const char* utf8) {
  messages.show({utf8ToCp1254(utf8), utf8ToCp1254("Uyarı"), MessageIcon::Warning});
}

void error(MessageSink& messages, const std::string& cp1254) {
  messages.show({cp1254, "", MessageIcon::Error});
}

void cannotWrite(MessageSink& messages, const std::string& what, const std::string& reason) {
  error(messages, what + ": " + reason);
  error(messages, utf8ToCp1254("Hata:Dosya ya yazılamıyor.Dizin izin ayarlarını kontrol ediniz."));
}

using ascii::isDigit;

// Creates the folder and, when it is new, its empty index. The index is created only if
// it is not there, never replaced: a process that found the folder already made may
// have added its line in the meantime. False after the message.
bool prepareArchiveFolder(const std::filesystem::path& workingFolder, MessageSink& messages) {
  const std::filesystem::path folder = archiveFolder(workingFolder);
  std::error_code failure;
  const bool created = std::filesystem::create_directory(folder, failure);
  if (!created) {
    if (std::filesystem::is_directory(folder, failure)) return true;
    warn(messages, "Dosya oluşturulamadı.Dosya izinlerini kontrol ediniz.");
    return false;
  }
  const int fd = ::open(indexFilePath(workingFolder).c_str(),
                        O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd >= 0 || errno == EEXIST) {
    if (fd >= 0) ::close(fd);
    return true;
  }
  warn(messages, "Dosya oluşturulamadı.Dosya izinlerini kontrol ediniz.");
  return false;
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

std::optional<std::string> ArchiveCurrentRates(const std::filesystem::path& workingFolder,
                                               const RateSet& current, MessageSink& messages) {
  if (current.source == RateSource::Archive) {
    // Archived again, the opened archive's last line would become "T.C.M.B T.C.M.B 27
    // AĞUSTOS 2004" under the date of another page; it is in the archive already.
    warn(messages, "Bu kurlar arşivden açıldı ve arşivde zaten var; yeniden arşivlenmedi.");
    return std::nullopt;
  }
  if (!prepareArchiveFolder(workingFolder, messages)) return std::nullopt;

  const ArchiveSubject subject = archiveSubjectOf(current);
  if (!isIndexDate(subject.date)) {
    error(messages, utf8ToCp1254("Hata:Kurların tarihi (\"") + subject.date +
                        utf8ToCp1254("\") gg/aa/yyyy biçiminde değil; arşivlenemedi."));
    return std::nullopt;
  }

  std::string why;
  const std::optional<ArchiveLock> lock = ArchiveLock::acquire(workingFolder, why);
  if (!lock) {
    error(messages, why);
    return std::nullopt;
  }
  const std::filesystem::path folder = archiveFolder(workingFolder);
  removeStaleStagedFiles(folder);
  indexOrphanArchives(workingFolder, *lock);

  std::string digits;
  for (const char c : subject.date)
    if (c != '/') digits += c;
  std::optional<StagedFile> staged = StagedFile::write(folder, archiveContent(subject, current), why);
  if (!staged) {
    // The message names the file the save was making: the first free name of the day.
    int number = 1;
    while (number < kMaxArchiveNumber &&
           fileReadable(folder / archiveFileName(subject.kind, digits, number)))
      ++number;
    cannotWrite(messages, indexPathOf(archiveFileName(subject.kind, digits, number)), why);
    return std::nullopt;
  }
  for (int number = 1; number <= kMaxArchiveNumber; ++number) {
    const std::string name = archiveFileName(subject.kind, digits, number);
    const std::string file = indexPathOf(name);
    switch (staged->publishAs(folder / name, why)) {
      case StagedFile::Publish::NameTaken:
        continue;
      case StagedFile::Publish::Failed:
        cannotWrite(messages, file, why);
        return std::nullopt;
      case StagedFile::Publish::Done:
        break;
    }
    if (!appendToIndex(workingFolder, formatIndexLine(subject.source, subject.date, file), *lock, &why)) {
      staged->withdraw(folder / name);
      // Why the index could not be read or written ("index.dat okunamıyor: dosya çok
      // büyük ..."), as `archive list` says it, then Zelvo 1.07b's own message.
      if (!why.empty()) error(messages, why);
      error(messages, utf8ToCp1254("Dosya açılamıyor"));
      return std::nullopt;
    }
    messages.show({utf8ToCp1254("Bilgiler Arşivlendi."), "", MessageIcon::Information});
    return file;
  }
  error(messages, utf8ToCp1254("Bir günde 100 den fazla Arşiv dosyası oluşturamasınız"));
  return std::nullopt;
}

}  // namespace zelvo::archive
