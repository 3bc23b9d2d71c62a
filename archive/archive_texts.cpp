/*
 * Turns the outcome values of saving, reading, deleting and locking into messages for a
 * MessageSink. Each tell overload switches on the outcome's ending and passes its texts on, mostly
 * through warn, error or refuse; a deletion of entries hands its file results to the overload for
 * one file, and lock failures share lockFailureText. Turkish literals are converted with
 * utf8ToCp1254 before they are joined to file names, dates and reasons, which are appended
 * unconverted as text already in code page 1254. No state is kept between calls.
 */
#include "archive/archive_texts.h"

#include "rates/cp1254.h"
#include "rates/file_texts.h"

namespace zelvo::archive {
namespace {

// Plain ASCII, the same bytes in UTF-8 and code page 1254, so it is joined to messages without
// conversion.
constexpr const char* kIndexFile = "index.dat";
// Still UTF-8: each use must pass it through utf8ToCp1254, since error expects converted text. A
// failed save and a missing archive share it.
constexpr const char* kCannotWriteUtf8 = "Hata:Dosya ya yazılamıyor.Dizin izin ayarlarını kontrol ediniz.";

// Expects its text already converted; only the caption is converted here.
void warn(MessageSink& messages, const std::string& cp1254) {
  messages.show({cp1254, utf8ToCp1254("Uyarı"), MessageIcon::Warning});
}

void error(MessageSink& messages, const std::string& cp1254) { messages.show({cp1254, "", MessageIcon::Error}); }

// A name that may not be touched: the file is left alone.
void refuse(MessageSink& messages, const std::string& file, bool notArchiveName) {
  // Both texts begin with a space because they follow the quoted file name directly.
  const char* why = notArchiveName ? " Arşiv klasöründe bir arşiv dosyası adı değil; dosyaya dokunulmadı."
                                   : " düz bir dosya değil (bağlantı ya da klasör); dosyaya dokunulmadı.";
  warn(messages, "\"" + file + "\"" + utf8ToCp1254(why));
}

}  // namespace

std::string lockFailureText(const LockFailure& failure) {
  switch (failure.kind) {
    case LockFailure::Kind::CannotOpen:
      return utf8ToCp1254("Arşiv kilidi (Arşiv\\index.lock) açılamıyor: ") + errorReason(failure.error) + ".";
    case LockFailure::Kind::CannotLock:
      return utf8ToCp1254("Arşiv kilitlenemiyor: ") + errorReason(failure.error) + ".";
    case LockFailure::Kind::Busy:
      // Busy leaves the switch for the return below it, which also gives the function a result for
      // a kind that no case names.
      break;
  }
  return utf8ToCp1254(
      "Arşiv şu anda başka bir Zelvo işlemi tarafından kullanılıyor; biraz sonra yeniden deneyiniz.");
}

void tell(const SaveOutcome& outcome, MessageSink& messages) {
  using Ending = SaveOutcome::Ending;
  switch (outcome.ending) {
    case Ending::Saved:
      messages.show({utf8ToCp1254("Bilgiler Arşivlendi."), "", MessageIcon::Information});
      return;
    case Ending::OpenedFromArchive:
      warn(messages, utf8ToCp1254("Bu kurlar arşivden açıldı ve arşivde zaten var; yeniden arşivlenmedi."));
      return;
    case Ending::FolderNotCreated:
      warn(messages, utf8ToCp1254("Dosya oluşturulamadı.Dosya izinlerini kontrol ediniz."));
      return;
    case Ending::DateNotIndexForm:
      // The date is shown between quotes exactly as the outcome holds it, so the user sees the
      // text that was refused.
      error(messages, utf8ToCp1254("Hata:Kurların tarihi (\"") + outcome.date +
                          utf8ToCp1254("\") gg/aa/yyyy biçiminde değil; arşivlenemedi."));
      return;
    case Ending::LockRefused:
      error(messages, lockFailureText(outcome.lock));
      return;
    case Ending::FileNotWritten:
      // Two messages in a fixed order: first the file with its particular reason, then the general
      // advice about permissions.
      error(messages, outcome.file + ": " + failureReason(outcome.failure));
      error(messages, utf8ToCp1254(kCannotWriteUtf8));
      return;
    case Ending::IndexNotWritten:
      // Why the index could not be read or written, as `archive list` says it, then
      // Zelvo 1.07b's own message.
      error(messages, outcome.index.ending == IndexChange::Ending::Unreadable
                          ? unreadableNamedFileMessage(kIndexFile, failureReason(outcome.index.failure))
                          : std::string(kIndexFile) + ": " + failureReason(outcome.index.failure));
      error(messages, utf8ToCp1254("Dosya açılamıyor"));
      return;
    case Ending::DayFull:
      error(messages, utf8ToCp1254("Bir günde 100 den fazla Arşiv dosyası oluşturamasınız"));
      return;
  }
}

void tell(const ArchiveRead& read, MessageSink& messages) {
  using Ending = ArchiveRead::Ending;
  switch (read.ending) {
    case Ending::Read:
      return;
    case Ending::NotArchiveName:
    case Ending::NotRegular:
      // Two endings share this branch, so the comparison tells refuse which text applies: true for
      // NotArchiveName, false for NotRegular.
      refuse(messages, read.file, read.ending == Ending::NotArchiveName);
      return;
    case Ending::Missing:
      error(messages, utf8ToCp1254(kCannotWriteUtf8));
      return;
    case Ending::Unreadable:
      // There but not readable (too large, no permission): say so, not that it cannot be
      // written.
      error(messages, unreadableNamedFileMessage(read.file, failureReason(read.failure)));
      return;
    case Ending::Damaged:
      error(messages, "\"" + read.file + "\"" +
                          utf8ToCp1254(" bir kur dosyası olarak okunamıyor (eksik ya da bozuk); "
                                       "kurlar değiştirilmedi."));
      return;
  }
}

void tell(const FileDeletion& deletion, MessageSink& messages) {
  using Ending = FileDeletion::Ending;
  switch (deletion.ending) {
    // Silent on success, so deleting many files does not bring up a message for each one.
    case Ending::Deleted:
      return;
    case Ending::NotArchiveName:
    case Ending::NotRegular:
      refuse(messages, deletion.file, deletion.ending == Ending::NotArchiveName);
      return;
    case Ending::AlreadyGone:
      warn(messages, deletion.file + utf8ToCp1254(" isimli dosya zaten yok."));
      return;
    case Ending::Failed:
      error(messages, deletion.file + utf8ToCp1254(" silinemedi; dosya izinlerini kontrol ediniz."));
      return;
  }
}

void tell(const EntryDeletion& deletion, MessageSink& messages) {
  using Ending = EntryDeletion::Ending;
  switch (deletion.ending) {
    case Ending::NoSuchRow:
      return;
    case Ending::LockRefused:
      error(messages, lockFailureText(deletion.lock));
      return;
    case Ending::IndexNotRewritten:
      error(messages, utf8ToCp1254("Dosya okunamıyor.Dosya izinlerini Kontrol ediniz."));
      return;
    case Ending::IndexNotEmptied:
      error(messages, utf8ToCp1254("Dosya oluşturalamıyor.Dosya izinlerini Kontrol ediniz."));
      return;
    case Ending::Removed:
      // Reports file by file, in the order of the list. With results Deleted, AlreadyGone and
      // Failed, the user sees one warning and then one error; if all were Deleted, nothing is
      // shown.
      for (const FileDeletion& file : deletion.files) tell(file, messages);
      return;
  }
}

void tell(const IndexContent& index, MessageSink& messages) {
  // The status holds one value, so at most one of these two messages appears.
  if (index.status == ReadStatus::Missing) error(messages, utf8ToCp1254("Hata:index.dat dosyası bulunamadı."));
  if (index.status == ReadStatus::Unreadable)
    error(messages, unreadableNamedFileMessage(kIndexFile, failureReason(index.failure)));
}

}  // namespace zelvo::archive
