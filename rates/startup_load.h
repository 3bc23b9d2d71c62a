#pragma once
// Loading the current rates the way start-up does: make sure the stored page exists,
// read its rates (which rewrites the rate file), then its dates.

#include <filesystem>
#include <string>

#include "rates/message_sink.h"
#include "rates/page_parser.h"
#include "rates/rate_set.h"

namespace zelvo {

inline constexpr const char* kStoredPageFile = "kur.raw";
inline constexpr const char* kRateFile = "sonuc.ini";
inline constexpr const char* kManualRateFile = "elsonuc.ini";

// "Sayfada okunamayan kurlar: BGL, IRR" (code page 1254), or empty for a complete page.
std::string unreadableCurrenciesText(const PageReport& report);

// Loads <folder>/kur.raw into `rates` (values, units and dates, from one read),
// rewrites <folder>/sonuc.ini and marks the set as the bank's. Currencies the page does not carry are named in one
// warning (caption "Uyarı"). CannotOpen changes nothing; its `problem` says why.
LoadResult loadCentralBankRates(const std::filesystem::path& folder, MessageSink& messages,
                                RateSet& rates);

// Fills `rates` from <folder>/kur.raw, writing the built-in page first when it does
// not exist (with its warning) and <folder>/sonuc.ini afterwards. Currencies the page
// does not carry are named in one warning (caption "Uyarı"). CannotOpen means the page
// exists but cannot be read, or could not be created: nothing was written, and the
// caller shows the result's `problem` and ends.
LoadResult loadRatesAtStartup(const std::filesystem::path& folder, MessageSink& messages,
                              RateSet& rates);

}  // namespace zelvo
