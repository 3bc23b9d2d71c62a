#pragma once
// The central bank page that ships with the program, so that rates show from the very
// first start, before any download.

#include <filesystem>
#include <string>
#include <string_view>

#include "rates/message_sink.h"
#include "rates/rate_set.h"

namespace zelvo {

// The built-in page of 27 August 2004 in code page 1254, LF line ends.
const std::string& defaultPage();

// The rates and dates of the built-in page, as loading it gives them.
RateSet defaultPageRates();

// text with every LF written as CR LF, as a text-mode write on the original platform
// stores it.
std::string withCrLf(std::string_view text);

// "Kur Taban Dosyası bulunamadı\nDosya varsayılan eski değerlerle yaratılıyor".
const std::string& storedPageMissingText();

// When the stored page cannot be opened, says so (caption "Hata", warning icon) and
// writes the built-in page there with CR LF line ends. Returns false only when the page
// was missing and could not be written; the following load then reports it.
bool ensureStoredPage(const std::filesystem::path& pagePath, MessageSink& messages);

}  // namespace zelvo
