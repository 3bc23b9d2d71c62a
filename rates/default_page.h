#pragma once
// The central bank page that ships with the program, so that rates show from the very
// first start, before any download.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "rates/message_sink.h"
#include "rates/rate_set.h"

namespace zelvo {

// The built-in page of 27 August 2004 in code page 1254, LF line ends.
const std::string& defaultPage();

// The rates and dates of the built-in page, as loading it gives them.
RateSet defaultPageRates();

// text with every LF written as CR LF, as the files written by Zelvo 1.07b have it.
std::string withCrLf(std::string_view text);

// "Kur Taban Dosyası bulunamadı\nDosya varsayılan eski değerlerle yaratılıyor".
const std::string& storedPageMissingText();

// When the stored page does not exist, writes the built-in page there with CR LF line
// ends and says so (storedPageMissingText, caption "Hata", warning icon). A page that
// exists but cannot be read (no permission, a folder, a FIFO, over the size cap) is
// never replaced: nothing is written or shown. Returns nothing when the page is there;
// otherwise the message to show before ending ("kur.raw okunamıyor: erişim izni yok.",
// "kur.raw yaratılamadı: diskte yer yok.", caption "Hata", error icon).
std::optional<Message> ensureStoredPage(const std::filesystem::path& pagePath,
                                        MessageSink& messages);

}  // namespace zelvo
