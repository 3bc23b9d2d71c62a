#pragma once
// "No rate": a currency, or one rate kind of it, for which the source gives no rate (the
// bank's XML bulletin no longer carries BGL, IRR, ROL, SYP, JOD and ILS). In a rate set
// it is an empty text. A rate file cannot hold an empty word, since its readers count
// words, so there it is the single word "-", for a value and for a unit alike; every
// reader of rate files turns that word back into an empty text. A rate of zero is no
// rate either: nothing is worth nothing, so no reader or user of rates computes with it.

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

// A word read from a rate file as the text a rate set holds: "-" becomes empty.
constexpr std::string_view fromRateFileWord(std::string_view word) {
  return word == kNoRateWord ? std::string_view() : word;
}

}  // namespace zelvo
