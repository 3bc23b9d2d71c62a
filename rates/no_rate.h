#pragma once
// "No rate": a currency, or one rate kind of it, for which the source gives no rate (the
// bank's XML bulletin no longer carries BGL, IRR, ROL, SYP, JOD and ILS). In a rate set
// it is an empty text. A rate file cannot hold an empty word, since its readers count
// words, so there it is the single word "-", for a value and for a unit alike; every
// reader of rate files turns that word back into an empty text. A rate of zero is no
// rate either: nothing is worth nothing, so no reader or user of rates computes with it.

#include <algorithm>
#include <string_view>

namespace zelvo {

// The word a rate file holds in place of an empty value or unit.
inline constexpr std::string_view kNoRateWord = "-";

// Whether `text` has digits and every one of them is 0, with nothing else than the
// "," and "." of a rate ("0", "0.00", "0,000", "00"). "" and "." are not numbers at all.
constexpr bool isZeroRate(std::string_view text) {
  bool digit = false;
  for (const char ch : text) {
    if (ch == '0') digit = true;
    else if (ch != ',' && ch != '.') return false;
  }
  return digit;
}

// Whether a value or unit text of a rate set stands for no rate: empty, the rate-file
// word "-", or a zero.
constexpr bool isNoRate(std::string_view text) {
  return text.empty() || text == kNoRateWord || isZeroRate(text);
}

// Whether every "," of a number text stands where a thousands separator belongs: between
// groups of exactly three digits before the point ("1,497,192", "1,234.5"). A comma
// anywhere else ("50,5", "1,23,4", "12,34", "1.5,0") is most likely a decimal comma
// written the Turkish way; read as a separator it would give another number (505 for
// 50,5), so such a text is no rate at all. A text without a comma passes.
constexpr bool commasSeparateThousands(std::string_view text) {
  const std::size_t point = std::min(text.find('.'), text.size());
  if (text.find(',', point) != std::string_view::npos) return false;
  const std::string_view whole = text.substr(0, point);
  std::size_t comma = whole.find(',');
  if (comma == std::string_view::npos) return true;
  const auto digits = [](std::string_view group) {
    for (const char c : group)
      if (c < '0' || c > '9') return false;
    return true;
  };
  if (comma == 0 || comma > 3 || !digits(whole.substr(0, comma))) return false;
  while (comma != std::string_view::npos) {
    const std::size_t next = whole.find(',', comma + 1);
    const std::size_t end = next == std::string_view::npos ? whole.size() : next;
    if (end - comma - 1 != 3 || !digits(whole.substr(comma + 1, 3))) return false;
    comma = next;
  }
  return true;
}

// A word read from a rate file as the text a rate set holds: "-" becomes empty.
constexpr std::string_view fromRateFileWord(std::string_view word) {
  return word == kNoRateWord ? std::string_view() : word;
}

}  // namespace zelvo
