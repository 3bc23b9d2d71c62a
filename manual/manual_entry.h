#pragma once
// The manual working set as the "Yeni Değer Belirle" dialog edits it: one rate kind at a
// time for all 18 currencies, in the 18 edits of the dialog (currency order).
//
// What an edit shows for a kind: the working set's value at that kind's position, or
// an empty edit when the currency has no rate there (an empty value, or a zero from a
// file of an older Zelvo version, which wrote "0" for a missing rate). The six
// banknote-only currencies (BGL..ILS) have no ALIŞ or SATIŞ: under those kinds their
// edits are empty, read-only and never stored.
//
// What an edit may hold to be stored: a rate in the bank page's form (digits with ","
// thousands separators and at most one ".", beginning and ending with a digit, at most
// 14 characters): "1,497,192" or "48.9008". A "," is a thousands separator only between
// groups of exactly three digits before the point (commasSeparateThousands): "50,5"
// is refused, never read as 505; or nothing at all, which stores no rate for
// the currency (elsonuc.ini then holds "-" for it, rates/no_rate.h). A zero ("0",
// "0.00", "0,000") is refused: a currency worth nothing would turn every amount of it
// into 0. Anything else (a blank inside, a sign, a letter) would break the word
// numbering of elsonuc.ini, so later values would be read into the wrong currencies;
// such an entry is refused too, and nothing is stored.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "rates/message_sink.h"
#include "rates/rate_set.h"

namespace zelvo::manual {

// Characters an edit of the dialog takes.
inline constexpr int kEditLimit = 11;

struct EditRow {
  std::string text;  // code page 1254
  bool readOnly = false;
};
using EditRows = std::array<EditRow, kCurrencyCount>;
using EditTexts = std::array<std::string, kCurrencyCount>;

// What the 18 edits show for kind `type`.
EditRows editRows(const RateSet& working, RateType type);

enum class EntryKind {
  Rate,     // a rate of the page's form, not zero
  NoRate,   // an empty edit
  Zero,     // a number of the page's form whose digits are all 0
  Invalid,  // anything else
};
EntryKind entryKind(std::string_view text);

// Whether `text` is a rate: entryKind(text) == EntryKind::Rate.
bool isRateEntry(std::string_view text);

// The first refused entry among the edits that kind `type` stores, in currency order.
struct RefusedEntry {
  Currency currency = 0;
  std::string text;
};
std::optional<RefusedEntry> firstRefusedEntry(RateType type, const EditTexts& texts);

// "USD için geçersiz değer: 1 5"; for a decimal comma with the form it means,
// "USD için geçersiz değer: 50,5 (ondalık ayırıcı nokta: 50.5)"; or for a zero
// "USD için kur sıfır olamaz: 0,00" and a second line "Kur yoksa kutuyu boş bırakınız.";
// caption "Uyarı" (code page 1254).
Message refusedEntryMessage(const RefusedEntry& entry);

// "50.5" for "50,5": the entry with its one misplaced "," read as a decimal point, when
// that gives a rate of the page's form; nothing otherwise ("1,23,4", "1,234").
std::optional<std::string> decimalPointForm(std::string_view text);

// Stores the edits of kind `type` into the working set, all or none: when an entry is
// refused, the set is left as it was and the refusal is returned. Read-only edits are
// neither checked nor stored.
std::optional<RefusedEntry> storeEntries(RateSet& working, RateType type, const EditTexts& texts);

}  // namespace zelvo::manual
