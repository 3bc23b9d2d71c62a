#pragma once
// The archive's Turkish texts (code page 1254), written from the outcomes of its core:
// the one place where "Arşive Kaydet", "Arşiv İdare", "Aç", "Sil", "Tümünü Sil" and
// `zelvo archive` find what to say, so the window and the command line say the same.
// Most texts are those of Zelvo 1.07b and stay as they are, spelling included.
//
// Each `tell` shows an outcome's messages in order; an outcome that needs no word (a
// file read or deleted as asked) shows none.

#include <string>

#include "archive/archive_files.h"
#include "archive/archive_index.h"
#include "archive/archive_lock.h"
#include "archive/archive_manager.h"
#include "archive/archive_store.h"
#include "rates/message_sink.h"

namespace zelvo::archive {

// "Arşiv şu anda başka bir Zelvo işlemi tarafından kullanılıyor; biraz sonra yeniden
// deneyiniz.", "Arşiv kilidi (Arşiv\index.lock) açılamıyor: <reason>.", "Arşiv
// kilitlenemiyor: <reason>.".
std::string lockFailureText(const LockFailure& failure);

// "Bilgiler Arşivlendi." when saved; otherwise why not, e.g. "Arşiv\T27082004-1.ars:
// diskte yer yok" then "Hata:Dosya ya yazılamıyor.Dizin izin ayarlarını kontrol
// ediniz.", or why the index could not be read or written then "Dosya açılamıyor".
void tell(const SaveOutcome& outcome, MessageSink& messages);

// Why an archive could not be opened: a refused name, a missing file ("Hata:Dosya ya
// yazılamıyor.Dizin izin ayarlarını kontrol ediniz."), an unreadable one
// ("Arşiv\T27082004-1.ars okunamıyor: dosya çok büyük (en çok 1024 KB)."), a damaged one.
void tell(const ArchiveRead& read, MessageSink& messages);

// A refused name, "<file> isimli dosya zaten yok." (caption "Uyarı") or "<file>
// silinemedi; dosya izinlerini kontrol ediniz.".
void tell(const FileDeletion& deletion, MessageSink& messages);

// The lock, "Dosya okunamıyor.Dosya izinlerini Kontrol ediniz." ("Sil"), "Dosya
// oluşturalamıyor.Dosya izinlerini Kontrol ediniz." ("Tümünü Sil"), or each file's.
void tell(const EntryDeletion& deletion, MessageSink& messages);

// "Hata:index.dat dosyası bulunamadı." or "index.dat okunamıyor: <reason>." for an index
// that was not read; nothing for one that was.
void tell(const IndexContent& index, MessageSink& messages);

}  // namespace zelvo::archive
