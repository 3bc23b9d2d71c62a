/*
 * Converts between a RateSet and the edit texts of one rate kind, and decides which texts may be
 * stored. entryKind is the one judge: firstRefusedEntry uses it to guard storeEntries, and
 * refusedEntryMessage uses it again to choose the wording.
 */
#include "manual/manual_entry.h"

#include "calc/number_text.h"
#include "rates/cp1254.h"
#include "rates/decimal_comma.h"
#include "rates/no_rate.h"
#include "rates/page_parser.h"

namespace zelvo::manual {

EditRows editRows(const RateSet& working, RateType type) {
  EditRows rows;
  for (Currency c = 0; c < kCurrencyCount; ++c) {
    const int position = valuePosition(c, type);
    EditRow& row = rows[static_cast<std::size_t>(c)];
    // A negative position means the currency has no such kind. A stored "0" is shown as empty, so
    // saving the kind unchanged replaces it with an empty text instead of having it refused as a
    // zero.
    if (position < 0)
      row = {"", true};
    else if (const std::string& value = working.value(c, position); isNoRate(value))
      row = {"", false};
    else
      row = {value, false};
  }
  return rows;
}

EntryKind entryKind(std::string_view text) {
  if (text.empty()) return EntryKind::NoRate;
  // The length includes the commas here. The form is tested before the zero test, so "0,000" is
  // Zero while "50,5" is Invalid.
  if (text.size() > kValueField || !isPageNumber(text) || !commasSeparateThousands(text))
    return EntryKind::Invalid;
  return isZeroRate(text) ? EntryKind::Zero : EntryKind::Rate;
}

bool isRateEntry(std::string_view text) { return entryKind(text) == EntryKind::Rate; }

std::optional<RefusedEntry> firstRefusedEntry(RateType type, const EditTexts& texts) {
  for (Currency c = 0; c < kCurrencyCount; ++c) {
    const std::string& text = texts[static_cast<std::size_t>(c)];
    if (valuePosition(c, type) < 0) continue;
    const EntryKind kind = entryKind(text);
    if (kind == EntryKind::Zero || kind == EntryKind::Invalid) return RefusedEntry{c, text};
  }
  return std::nullopt;
}

std::optional<std::string> decimalPointForm(std::string_view text) {
  std::optional<std::string> withPoint = decimalCommaAsPoint(text);
  // A form too long for the field is dropped, so the hint does not suggest an entry that would be
  // refused for its length.
  if (withPoint && withPoint->size() > kValueField) return std::nullopt;
  return withPoint;
}

Message refusedEntryMessage(const RefusedEntry& entry) {
  const std::string& code = currencyInfo(entry.currency).code;
  const std::string text =
      entryKind(entry.text) == EntryKind::Zero
          ? code + utf8ToCp1254(" için kur sıfır olamaz: ") + entry.text +
                utf8ToCp1254("\nKur yoksa kutuyu boş bırakınız.")
          : code + utf8ToCp1254(" için geçersiz değer: ") + entry.text;
  // For "50,5" the hint offers "50.5"; an entry without such a form gets the plain text.
  if (const std::optional<std::string> pointForm = decimalPointForm(entry.text))
    return {text + decimalPointHint(*pointForm), utf8ToCp1254("Uyarı"), MessageIcon::Warning};
  return {text, utf8ToCp1254("Uyarı"), MessageIcon::Warning};
}

std::optional<RefusedEntry> storeEntries(RateSet& working, RateType type, const EditTexts& texts) {
  // Every entry is checked before the first one is written, which is what keeps the store all or
  // none. An empty text passes and clears the currency's rate.
  if (std::optional<RefusedEntry> refused = firstRefusedEntry(type, texts)) return refused;
  for (Currency c = 0; c < kCurrencyCount; ++c) {
    const int position = valuePosition(c, type);
    if (position >= 0) working.setValue(c, position, texts[static_cast<std::size_t>(c)]);
  }
  return std::nullopt;
}

}  // namespace zelvo::manual
