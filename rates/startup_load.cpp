/*
 * Start-up makes sure a stored page exists before reading it, and stops there if that fails. The
 * load then stamps the source and lists any unreadable currencies in one warning.
 */
#include "rates/startup_load.h"

#include "rates/cp1254.h"
#include "rates/default_page.h"

namespace zelvo {

std::string unreadableCurrenciesText(const PageReport& report) {
  if (report.complete()) return {};
  std::string text = "Sayfada okunamayan kurlar: ";
  for (std::size_t i = 0; i < report.unreadable.size(); ++i) {
    if (i > 0) text += ", ";
    text += currencyInfo(report.unreadable[i]).code;
  }
  return text;
}

LoadResult loadCentralBankRates(const std::filesystem::path& folder, MessageSink& messages,
                                RateSet& rates) {
  LoadResult result = loadPage(folder / kStoredPageFile, folder / kRateFile, rates);
  if (result.status != LoadStatus::Loaded) return result;
  // The kind converts to a whole new RateSource, so a chosen day or archive path left by earlier
  // rates is cleared too. A failed load has already returned and keeps the old source.
  rates.source = RateSource::TCMB;
  if (!result.report.complete())
    messages.show({unreadableCurrenciesText(result.report), utf8ToCp1254("Uyarı"),
                   MessageIcon::Warning});
  return result;
}

LoadResult loadRatesAtStartup(const std::filesystem::path& folder, MessageSink& messages,
                              RateSet& rates) {
  if (std::optional<Message> problem = ensureStoredPage(folder / kStoredPageFile, messages))
    return {LoadStatus::CannotOpen, {}, std::move(*problem)};
  return loadCentralBankRates(folder, messages, rates);
}

}  // namespace zelvo
