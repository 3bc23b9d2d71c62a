#include "manual/manual_entry.h"

#include "rates/cp1254.h"
#include "rates/page_parser.h"

namespace zelvo::manual {

EditRows editRows(const RateSet& working, RateType type) {
  EditRows rows;
  for (Currency c = 0; c < kCurrencyCount; ++c) {
    const int position = valuePosition(c, type);
    EditRow& row = rows[static_cast<std::size_t>(c)];
    if (position < 0)
      row = {"0", true};
    else
      row = {working.value(c, position), false};
  }
  return rows;
}

bool isRateEntry(std::string_view text) { return text.size() <= kValueField && isPageNumber(text); }

std::optional<RefusedEntry> firstRefusedEntry(RateType type, const EditTexts& texts) {
  for (Currency c = 0; c < kCurrencyCount; ++c) {
    const std::string& text = texts[static_cast<std::size_t>(c)];
    if (valuePosition(c, type) >= 0 && !isRateEntry(text)) return RefusedEntry{c, text};
  }
  return std::nullopt;
}

Message refusedEntryMessage(const RefusedEntry& entry) {
  return {currencyInfo(entry.currency).code + utf8ToCp1254(" için geçersiz değer: ") + entry.text,
          utf8ToCp1254("Uyarı"), MessageIcon::Warning};
}

std::optional<RefusedEntry> storeEntries(RateSet& working, RateType type, const EditTexts& texts) {
  if (std::optional<RefusedEntry> refused = firstRefusedEntry(type, texts)) return refused;
  for (Currency c = 0; c < kCurrencyCount; ++c) {
    const int position = valuePosition(c, type);
    if (position >= 0) working.setValue(c, position, texts[static_cast<std::size_t>(c)]);
  }
  return std::nullopt;
}

}  // namespace zelvo::manual
