#pragma once
// Natural numbers as little-endian vectors of base 10^18 limbs: the working form of
// multiplication and division. A limb holds 18 decimal digits, so converting from
// and to digit text is linear, and a limb product fits in 128 bits.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "decimal/limb_vector.h"

namespace zelvo::decimal::detail {

using Limbs = LimbVector;

inline constexpr Limb kBase = 1'000'000'000'000'000'000ULL;
inline constexpr std::size_t kBaseDigits = 18;

// The digit texts of pieces written one after another, then `zeros` zero digits.
// The pieces hold only the characters "0"-"9". No high zero limbs.
Limbs limbs_from_digits(std::initializer_list<std::string_view> pieces, std::size_t zeros);

// Writes v into out[0, width), right-aligned with leading zeros; v must fit in width.
void limbs_to_digits(const Limbs& v, char* out, std::size_t width);

// Number of digits of v without leading zeros; 0 for zero.
std::size_t significant_digits(const Limbs& v);

// a * b, no high zero limbs.
Limbs multiply(const Limbs& a, const Limbs& b);

struct Quotient {
  Limbs quotient;       // no high zero limbs
  bool exact = false;   // the remainder is zero
};

// n / d truncated for digit texts given as for limbs_from_digits; d must not be
// zero. Both are read with as many extra zeros as give d's top limb 18 digits, which
// the long division and the reciprocals need.
Quotient divide_digits(std::initializer_list<std::string_view> n_pieces, std::size_t n_zeros,
                       std::initializer_list<std::string_view> d_pieces, std::size_t d_zeros);

}  // namespace zelvo::decimal::detail
