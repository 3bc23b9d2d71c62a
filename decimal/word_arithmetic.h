#pragma once
// Word-level helpers of the limb arithmetic: 128-bit integers, division of a two-word
// number by a fixed divisor, and reading eight digits at once.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "decimal/limbs.h"

namespace zelvo::decimal::detail {

__extension__ typedef unsigned __int128 u128;
__extension__ typedef __int128 i128;

// Divides a two-word binary number by a fixed 64-bit divisor with a precomputed
// reciprocal (the 2/1 division of Moeller and Granlund, "Improved division by
// invariant integers"): two multiplications instead of a hardware division.
class Divisor {
 public:
  explicit Divisor(std::uint64_t d)
      : shift_(std::countl_zero(d)), d_(d << shift_),
        inv_(static_cast<std::uint64_t>(((static_cast<u128>(~d_) << 64) | ~std::uint64_t{0}) / d_)) {}

  // (hi * 2^64 + lo) / d; requires hi < d. The remainder goes to rem.
  std::uint64_t divide(std::uint64_t hi, std::uint64_t lo, std::uint64_t& rem) const {
    if (shift_ != 0) {
      hi = (hi << shift_) | (lo >> (64 - shift_));
      lo <<= shift_;
    }
    u128 q = static_cast<u128>(inv_) * hi;
    q += (static_cast<u128>(hi) << 64) | lo;
    std::uint64_t q1 = static_cast<std::uint64_t>(q >> 64) + 1;
    const std::uint64_t q0 = static_cast<std::uint64_t>(q);
    std::uint64_t r = lo - q1 * d_;
    if (r > q0) {
      --q1;
      r += d_;
    }
    if (r >= d_) {
      ++q1;
      r -= d_;
    }
    rem = r >> shift_;
    return q1;
  }

 private:
  int shift_;
  std::uint64_t d_;
  std::uint64_t inv_;
};

// The same division by kBase with every constant known to the compiler. kBase needs
// a shift of 4 to have its top bit set.
inline constexpr int kBaseShift = 4;
inline constexpr std::uint64_t kBaseNorm = kBase << kBaseShift;
inline constexpr std::uint64_t kBaseInv =
    static_cast<std::uint64_t>(((static_cast<u128>(~kBaseNorm) << 64) | ~std::uint64_t{0}) / kBaseNorm);
static_assert(kBaseNorm >> 63 == 1);

// x / kBase for x < kBase * 2^64; the remainder goes to rem.
inline std::uint64_t split_base(u128 x, std::uint64_t& rem) {
  std::uint64_t hi = static_cast<std::uint64_t>(x >> 64);
  std::uint64_t lo = static_cast<std::uint64_t>(x);
  hi = (hi << kBaseShift) | (lo >> (64 - kBaseShift));
  lo <<= kBaseShift;
  u128 q = static_cast<u128>(kBaseInv) * hi;
  q += (static_cast<u128>(hi) << 64) | lo;
  std::uint64_t q1 = static_cast<std::uint64_t>(q >> 64) + 1;
  std::uint64_t r = lo - q1 * kBaseNorm;
  const std::uint64_t too_far = -static_cast<std::uint64_t>(r > static_cast<std::uint64_t>(q));
  q1 += too_far;
  r += too_far & kBaseNorm;
  if (r >= kBaseNorm) [[unlikely]] {
    ++q1;
    r -= kBaseNorm;
  }
  rem = r >> kBaseShift;
  return q1;
}

inline void trim(Limbs& v) {
  while (!v.empty() && v.back() == 0) v.pop_back();
}

// Eight ASCII digits, loaded little-endian into one word (the first digit in the
// lowest byte), to their value.
inline std::uint64_t parse8_word(std::uint64_t v) {
  v -= 0x3030303030303030ULL;
  v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFULL;
  v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFULL;
  return (v * 10000 + (v >> 32)) & 0xFFFFFFFFULL;
}

// Eight ASCII digits to their value, eight bytes at a time.
inline std::uint64_t parse8(const char* p) {
  if constexpr (std::endian::native == std::endian::little) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return parse8_word(v);
  } else {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = v * 10 + static_cast<std::uint64_t>(p[i] - '0');
    return v;
  }
}

// The first t (1 to 7) of the eight ASCII digits at p: the others are shifted out and
// "0" bytes shifted in before them.
inline std::uint64_t parse_head(const char* p, std::size_t t) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  return parse8_word(v << (8 * (8 - t)) | 0x3030303030303030ULL >> (8 * t));
}

// The value of n < 8 ASCII digits at p, read four, two and one at a time without
// reading past them.
inline std::uint64_t parse_short(const char* p, std::size_t n) {
  std::uint64_t v = 0;
  if constexpr (std::endian::native == std::endian::little) {
    if (n & 4) {
      std::uint32_t x;
      std::memcpy(&x, p, 4);
      x -= 0x30303030u;
      x = (x * 10 + (x >> 8)) & 0x00FF00FFu;
      v = (x * 100 + (x >> 16)) & 0xFFFFu;
      p += 4;
    }
    if (n & 2) {
      v = v * 100 + static_cast<std::uint64_t>(p[0] - '0') * 10 + static_cast<std::uint64_t>(p[1] - '0');
      p += 2;
    }
    if (n & 1) v = v * 10 + static_cast<std::uint64_t>(p[0] - '0');
  } else {
    for (std::size_t i = 0; i < n; ++i) v = v * 10 + static_cast<std::uint64_t>(p[i] - '0');
  }
  return v;
}

// Values of at most 38 digits fit in one 128-bit word (10^38 < 2^128), where a
// product or a quotient is a single operation.
inline constexpr std::size_t kWordDigits = 38;

// 10^k for k <= 19, the powers that fit in 64 bits.
inline constexpr auto kPow10 = [] {
  std::array<std::uint64_t, 20> t{};
  t[0] = 1;
  for (std::size_t k = 1; k < t.size(); ++k) t[k] = t[k - 1] * 10;
  return t;
}();

// The value of the pieces' digits followed by `zeros` zeros; at most kWordDigits
// digits may remain after the leading zeros (which leave the word at zero, so they
// need no skipping). A piece of eight digits or more is read eight at a time, its
// first size % 8 digits from one load of eight.
inline u128 digits_to_word(std::initializer_list<std::string_view> pieces, std::size_t zeros) {
  u128 w = 0;
  for (std::string_view p : pieces) {
    if (p.size() < 8) {
      w = w * kPow10[p.size()] + parse_short(p.data(), p.size());
    } else if constexpr (std::endian::native == std::endian::little) {
      std::size_t i = p.size() % 8;
      if (i != 0) w = w * kPow10[i] + parse_head(p.data(), i);
      for (; i < p.size(); i += 8) w = w * 100000000 + parse8(p.data() + i);
    } else {
      for (char c : p) w = w * 10 + static_cast<unsigned>(c - '0');
    }
  }
  while (zeros > 0) {
    const std::size_t k = std::min<std::size_t>(zeros, 19);
    w *= kPow10[k];
    zeros -= k;
  }
  return w;
}

// Writes w into out[0, width), right-aligned with leading zeros; w must fit in width.
void word_to_digits(u128 w, char* out, std::size_t width);

// The limbs of w, least significant first, into out[0, 3) (2^128 < kBase^3); returns
// how many there are, no high zero limbs.
inline std::size_t split_word(u128 w, Limb* out) {
  std::size_t n = 0;
  for (; w != 0; ++n) {
    const std::uint64_t hi = static_cast<std::uint64_t>(w >> 64);
    const std::uint64_t low_q = split_base((static_cast<u128>(hi % kBase) << 64) | static_cast<std::uint64_t>(w), out[n]);
    w = (static_cast<u128>(hi / kBase) << 64) | low_q;
  }
  return n;
}

// w as limbs, no high zero limbs.
inline Limbs word_to_limbs(u128 w) {
  Limb limbs[3];
  const std::size_t n = split_word(w, limbs);
  Limbs v(n);
  std::copy(limbs, limbs + n, v.begin());
  return v;
}

}  // namespace zelvo::decimal::detail
