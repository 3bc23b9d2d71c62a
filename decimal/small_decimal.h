#pragma once
// Short non-negative numbers held as one 128-bit integer and a count of fraction
// digits, for callers that chain many operations on short values (the calculator):
// the four operations on them give exactly the text that ayik makes of topla, cikar,
// carp or bolm on the written-out operands, without writing or reading a text between
// operations. Whatever does not fit (longer values, a negative difference, a quotient
// that needs more than these words) is left to the text routines.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zelvo::decimal {

// At most this many digits, and at most this many fraction digits.
inline constexpr std::size_t kSmallDigits = 36;

// A number as ayik writes it: "12.50" is {1250, 2}, "0.05" is {5, 2}, "7" is {7, 0};
// the text has a point exactly when fraction > 0.
struct SmallDecimal {
  __extension__ unsigned __int128 digits = 0;  // below 10^kSmallDigits
  unsigned fraction = 0;                       // at most kSmallDigits
};

// A non-negative text in the grammar of decimal.h (leading zeros allowed) as a
// SmallDecimal; nothing for a negative one or one beyond kSmallDigits digits (not
// counting leading zeros of the integer part).
std::optional<SmallDecimal> small_from_text(std::string_view text);

// The text of x: the integer part without leading zeros ("0" when it is zero), then
// "." and exactly x.fraction digits when x.fraction > 0.
std::string small_to_text(const SmallDecimal& x);

// ayik(topla(a, b)) and so on for the texts of a and b, or nothing when that result is
// negative or not a SmallDecimal, or when the short computation would not fit its
// words; callers then use the text routines. small_bolm gives nothing for a zero
// divisor too: divide tells it.
std::optional<SmallDecimal> small_topla(const SmallDecimal& a, const SmallDecimal& b);
std::optional<SmallDecimal> small_cikar(const SmallDecimal& a, const SmallDecimal& b);
std::optional<SmallDecimal> small_carp(const SmallDecimal& a, const SmallDecimal& b);
std::optional<SmallDecimal> small_bolm(const SmallDecimal& a, const SmallDecimal& b);

}  // namespace zelvo::decimal
