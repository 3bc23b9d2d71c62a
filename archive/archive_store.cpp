#include "archive/archive_store.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "archive/archive_index.h"
#include "rates/cp1254.h"
#include "rates/file_io.h"
#include "rates/rate_file.h"
#include "rates/startup_load.h"

namespace zelvo::archive {
namespace {

void warn(MessageSink& messages, const char* utf8) {
  messages.show({utf8ToCp1254(utf8), utf8ToCp1254("Uyarı"), MessageIcon::Warning});
}

void error(MessageSink& messages, const std::string& cp1254) {
  messages.show({cp1254, "", MessageIcon::Error});
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Anything at all under the name, even a dangling link.
bool nameTaken(const std::filesystem::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

// Creates the folder and, when it is new, its empty index. False after the message.
bool prepareArchiveFolder(const std::filesystem::path& workingFolder, MessageSink& messages) {
  const std::filesystem::path folder = archiveFolder(workingFolder);
  std::error_code failure;
  const bool created = std::filesystem::create_directory(folder, failure);
  if (!created) {
    if (std::filesystem::is_directory(folder, failure)) return true;
    warn(messages, "Dosya oluşturulamadı.Dosya izinlerini kontrol ediniz.");
    return false;
  }
  if (clearIndex(workingFolder)) return true;
  warn(messages, "Dosya oluşturulamadı.Dosya izinlerini kontrol ediniz.");
  return false;
}

}  // namespace

ArchiveSubject archiveSubjectOf(const RateSet& current) {
  const std::string manualSource = "El ile";
  if (current.dateText.starts_with(manualSource)) {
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

std::optional<std::string> BuildArchiveName(const std::filesystem::path& workingFolder,
                                            ArchiveKind kind, std::string_view date) {
  std::string digits;
  for (const char c : date)
    if (c != '/') digits += c;
  for (int number = 1; number <= kMaxArchiveNumber; ++number) {
    const std::string name = archiveFileName(kind, digits, number);
    if (!nameTaken(archiveFolder(workingFolder) / name)) return indexPathOf(name);
  }
  return std::nullopt;
}

std::optional<std::string> archiveContent(const std::filesystem::path& workingFolder,
                                          const ArchiveSubject& subject, const RateSet& current,
                                          MessageSink& messages) {
  const bool manual = subject.kind == ArchiveKind::Manual;
  const std::filesystem::path base = workingFolder / (manual ? kManualRateFile : kRateFile);
  FileContent content = readTextFile(base);
  if (content.status == ReadStatus::Missing) {
    error(messages, utf8ToCp1254("Hata:Taban Dosyası bulunamadı."));
    return std::nullopt;
  }
  if (content.status == ReadStatus::Unreadable) {
    error(messages, unreadableFileMessage(base, content.reason));
    return std::nullopt;
  }
  std::string bytes = std::move(content.bytes);
  if (manual) return bytes;
  if (!bytes.empty() && bytes.back() != '\n') bytes += "\r\n";
  return bytes + formatCentralBankLastLine(current);
}

bool WriteArchiveFile(const std::filesystem::path& workingFolder, std::string_view file,
                      std::string_view content, MessageSink& messages) {
  const std::optional<std::filesystem::path> path = fileSystemPathOf(workingFolder, file);
  std::string reason;
  if (path && writeFileAtomically(*path, content, &reason)) return true;
  error(messages, std::string(file) + ": " + reason);
  error(messages, utf8ToCp1254("Hata:Dosya ya yazılamıyor.Dizin izin ayarlarını kontrol ediniz."));
  return false;
}

bool AppendIndexLine(const std::filesystem::path& workingFolder, const ArchiveSubject& subject,
                     std::string_view file, MessageSink& messages) {
  if (appendToIndex(workingFolder, formatIndexLine(subject.source, subject.date, file)))
    return true;
  error(messages, utf8ToCp1254("Dosya açılamıyor"));
  return false;
}

std::optional<std::string> ArchiveCurrentRates(const std::filesystem::path& workingFolder,
                                               const RateSet& current, MessageSink& messages) {
  if (current.source == RateSource::Archive) {
    // sonuc.ini and elsonuc.ini hold other rates than an opened archive: storing either
    // under the archive's date texts would label one set with another's date.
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
  const std::optional<std::string> file =
      BuildArchiveName(workingFolder, subject.kind, subject.date);
  if (!file) {
    error(messages, utf8ToCp1254("Bir günde 100 den fazla Arşiv dosyası oluşturamasınız"));
    return std::nullopt;
  }
  const std::optional<std::string> content =
      archiveContent(workingFolder, subject, current, messages);
  if (!content) return std::nullopt;
  if (!WriteArchiveFile(workingFolder, *file, *content, messages)) return std::nullopt;
  if (!AppendIndexLine(workingFolder, subject, *file, messages)) {
    ::unlink(fileSystemPathOf(workingFolder, *file)->c_str());
    return std::nullopt;
  }
  messages.show({utf8ToCp1254("Bilgiler Arşivlendi."), "", MessageIcon::Information});
  return file;
}

}  // namespace zelvo::archive
