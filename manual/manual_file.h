#pragma once
// elsonuc.ini, the manual rate file: how the "Yeni Değer Belirle" dialog creates, reads
// and rewrites it, and how the stored manual rates become a current rate set.
//
// The file has the rate file layout (18 currency lines with unit "1", then the manual
// last line "El ile 27/08/2004  15:30"). The dialog creates it on its first opening as a
// copy of sonuc.ini, so it starts with the bank's rates. The dialog asks for JPY, IRR and
// ROL per 100 units and the rates are used so, so a copy of a page that gives them per
// 1 unit has their rates brought to 100 units (13,599 for 1 JPY becomes 1,359,900);
// otherwise the copy is byte for byte. Every write goes through the file layer: a
// failed write leaves the old file whole and is reported.
//
// Reading for the dialog is the plain positional read (what the file holds goes into
// the edits, where the user can see and correct it). Reading for use as current rates
// (the menu command and `zelvo ... --source manual`) is checked: a file that does not
// have its 133 words and its last line, or a value word that is not a rate, is refused
// as damaged and nothing is loaded. The system never writes such a file.

#include <ctime>
#include <filesystem>
#include <string>

#include "rates/message_sink.h"
#include "rates/rate_file.h"
#include "rates/rate_set.h"

namespace zelvo::manual {

// "Hata:Taban Dosyası bulunamadı." and "Hata:Dosya ya yazılamıyor.Dizin izin ayarlarını
// kontrol ediniz." (code page 1254), both shown with the application's name as caption.
std::string baseFileMissingText();
std::string cannotWriteText();

// "El ile 27/08/2004  15:30" with LF alone: the last line of a freshly created file.
std::string manualLastLineLf(const std::tm& localTime);

// Creates <folder>/elsonuc.ini from <folder>/sonuc.ini (with the rates for the manual
// units, as above) and the manual last line, unless elsonuc.ini exists. A file that exists but cannot be read is left
// alone (the read that follows reports it). Returns false after its one message when
// sonuc.ini cannot be read or elsonuc.ini cannot be written.
bool ensureManualRateFile(const std::filesystem::path& folder, const std::tm& localTime,
                          MessageSink& messages);

// Reads the values of <folder>/elsonuc.ini into `working` by word number. When the file
// cannot be read, shows cannotWriteText() and leaves `working` as it was.
bool readWorkingSet(const std::filesystem::path& folder, RateSet& working, MessageSink& messages);

// Rewrites <folder>/elsonuc.ini from the working set's values with the manual last line
// for `localTime`. A failed write shows cannotWriteText() and keeps the old file.
bool writeWorkingSet(const std::filesystem::path& folder, const RateSet& working,
                     const std::tm& localTime, MessageSink& messages);

// The current set after manual entry: `current` with the values of `values`, the units
// after manual entry ("100" for JPY, IRR and ROL, "1" for the others), the date and time
// texts of `lastLine` and the source Manual.
RateSet manualRateSet(const RateSet& current, const RateSet& values, const LastLine& lastLine);

enum class StoredStatus { Loaded, Missing, Unreadable, Damaged };

struct StoredManualRates {
  StoredStatus status = StoredStatus::Missing;
  RateSet values;     // when Loaded: the 18 currencies' values (nothing else)
  LastLine lastLine;  // when Loaded
  // Why it was not loaded, in Turkish (code page 1254): "elsonuc.ini bulunamadı: henüz el ile değer belirlenmedi",
  // "elsonuc.ini okunamıyor: erişim izni yok.", "elsonuc.ini bozuk: USD için geçersiz
  // değer: abc", "elsonuc.ini eksik: ILS değerleri yok".
  std::string problem;
};

// Reads and checks a stored manual rate file.
StoredManualRates readStoredManualRates(const std::filesystem::path& file);

}  // namespace zelvo::manual
