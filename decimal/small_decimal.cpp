#include "decimal/small_decimal.h"

#include <algorithm>
#include <array>

#include "decimal/number_ops.h"
#include "decimal/word_arithmetic.h"

namespace zelvo::decimal {
namespace {

using detail::u128;

constexpr std::size_t kFractionDigits = 17;  // of every quotient, as bolm

// 10^k for k <= 38, the powers that fit in 128 bits.
constexpr auto kPow10 = [] {
  std::array<u128, 39> t{};
  t[0] = 1;
  for (std::size_t k = 1; k < t.size(); ++k) t[k] = t[k - 1] * 10;
  return t;
}();
constexpr u128 kLimit = kPow10[kSmallDigits];

std::optional<SmallDecimal> fitted(u128 digits, std::size_t fraction) {
  if (digits >= kLimit || fraction > kSmallDigits) return std::nullopt;
  return SmallDecimal{digits, static_cast<unsigned>(fraction)};
}

// x * 10^k, or false when it does not fit in 128 bits.
bool scaled(u128 x, std::size_t k, u128& out) {
  if (x == 0) {
    out = 0;
    return true;
  }
  return k < kPow10.size() && !__builtin_mul_overflow(x, kPow10[k], &out);
}

// Trailing zero digits of x != 0.
unsigned trailing_zeros(u128 x) {
  unsigned t = 0;
  for (; x % 10 == 0; x /= 10) ++t;
  return t;
}

std::size_t digit_count(u128 x) {
  std::size_t n = 1;
  while (n < kPow10.size() && x >= kPow10[n]) ++n;
  return n;
}

// What products and quotients read of an operand: its integer digits followed by its
// fraction without trailing zeros (one "0" for an integer or a zero fraction), as one
// number, and that fraction's length.
struct Joined {
  u128 value;
  std::size_t fraction;
  bool int_nonzero;
};

Joined joined(const SmallDecimal& x) {
  if (x.fraction == 0) return {x.digits * 10, 1, x.digits != 0};
  const bool int_nonzero = x.digits >= kPow10[x.fraction];
  const unsigned t = x.digits == 0 ? x.fraction : std::min(trailing_zeros(x.digits), x.fraction);
  if (t == x.fraction) return {x.digits / kPow10[x.fraction] * 10, 1, int_nonzero};
  return {x.digits / kPow10[t], x.fraction - t, int_nonzero};
}

// Both operands at n fraction digits, n the longer fraction (an integer counts as
// having one), as sums and differences line them up.
bool aligned(const SmallDecimal& a, const SmallDecimal& b, u128& x, u128& y, std::size_t& n) {
  n = std::max({a.fraction, b.fraction, 1u});
  return scaled(a.digits, n - a.fraction, x) && scaled(b.digits, n - b.fraction, y);
}

// A product p with m fraction digits, trailing fraction zeros removed and a zero
// fraction dropped.
std::optional<SmallDecimal> product(u128 p, std::size_t m) {
  if (p == 0) return SmallDecimal{};
  const unsigned t = trailing_zeros(p);  // below 39, so m is a valid power when t >= m
  if (t >= m) return fitted(p / kPow10[m], 0);
  return fitted(p / kPow10[t], m - t);
}

// A number of up to five 64-bit limbs, least significant first.
struct Wide {
  std::array<std::uint64_t, 5> limb{};

  // x * 10^e; false when that needs more limbs.
  bool set(u128 x, std::size_t e) {
    limb = {static_cast<std::uint64_t>(x), static_cast<std::uint64_t>(x >> 64), 0, 0, 0};
    while (e > 0) {
      const std::size_t k = std::min<std::size_t>(e, 19);
      e -= k;
      u128 carry = 0;
      for (std::uint64_t& l : limb) {
        const u128 t = static_cast<u128>(l) * detail::kPow10[k] + carry;
        l = static_cast<std::uint64_t>(t);
        carry = t >> 64;
      }
      if (carry != 0) return false;
    }
    return true;
  }
  bool fits_word() const { return limb[2] == 0 && limb[3] == 0 && limb[4] == 0; }
  u128 word() const { return static_cast<u128>(limb[1]) << 64 | limb[0]; }
};

}  // namespace

std::optional<SmallDecimal> small_from_text(std::string_view text) {
  if (text.empty() || text[0] == '-') return std::nullopt;
  if (text.size() < 20) {
    // At most 19 digits: one pass in a 64-bit word.
    std::uint64_t value = 0;
    std::size_t fraction = 0;
    bool point = false;
    for (const char c : text) {
      if (c == '.') {
        point = true;
        continue;
      }
      value = value * 10 + static_cast<std::uint64_t>(c - '0');
      fraction += point;
    }
    return SmallDecimal{value, static_cast<unsigned>(fraction)};
  }
  const std::size_t point = text.find('.');
  std::string_view int_digits = text.substr(0, point);
  const std::string_view frac = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  while (!int_digits.empty() && int_digits[0] == '0') int_digits.remove_prefix(1);
  if (int_digits.size() + frac.size() > kSmallDigits) return std::nullopt;
  return SmallDecimal{detail::digits_to_word({int_digits, frac}, 0), static_cast<unsigned>(frac.size())};
}

std::string small_to_text(const SmallDecimal& x) {
  const std::size_t width = std::max(digit_count(x.digits), std::size_t{x.fraction} + 1);
  std::string text(width + (x.fraction > 0 ? 1 : 0), '0');
  detail::word_to_digits(x.digits, text.data(), width);
  if (x.fraction > 0) {
    std::copy_backward(text.begin() + static_cast<std::ptrdiff_t>(width - x.fraction),
                       text.begin() + static_cast<std::ptrdiff_t>(width), text.end());
    text[width - x.fraction] = '.';
  }
  return text;
}

std::optional<SmallDecimal> small_topla(const SmallDecimal& a, const SmallDecimal& b) {
  if (a.fraction == 0 && b.fraction == 0) return fitted(a.digits + b.digits, 0);
  u128 x, y, sum;
  std::size_t n;
  if (!aligned(a, b, x, y, n) || __builtin_add_overflow(x, y, &sum)) return std::nullopt;
  return fitted(sum, n);
}

std::optional<SmallDecimal> small_cikar(const SmallDecimal& a, const SmallDecimal& b) {
  if (a.fraction == 0 && b.fraction == 0) {
    if (a.digits < b.digits) return std::nullopt;
    return fitted(a.digits - b.digits, 0);
  }
  u128 x, y;
  std::size_t n;
  if (!aligned(a, b, x, y, n) || x < y) return std::nullopt;
  if (x == y) return SmallDecimal{};  // equal values give "0", not "0.00"
  return fitted(x - y, n);
}

std::optional<SmallDecimal> small_carp(const SmallDecimal& a, const SmallDecimal& b) {
  u128 p;
  if (a.fraction == 0 && b.fraction == 0) {
    if (__builtin_mul_overflow(a.digits, b.digits, &p)) return std::nullopt;
    return fitted(p, 0);
  }
  if (a.fraction > 0 && b.fraction == 0) {  // the integer's digits times the other's
    if (b.digits == 0) return SmallDecimal{};
    const Joined x = joined(a);
    if (__builtin_mul_overflow(x.value, b.digits, &p)) return std::nullopt;
    return product(p, x.fraction);
  }
  if (a.fraction == 0) {
    const Joined y = joined(b);
    if (__builtin_mul_overflow(y.value, a.digits, &p)) return std::nullopt;
    return product(p, y.fraction);
  }
  const Joined x = joined(a), y = joined(b);
  if (__builtin_mul_overflow(x.value, y.value, &p)) return std::nullopt;
  if (!x.int_nonzero && !y.int_nonzero) {
    // Both below one: every fraction digit of the product stays.
    if (p == 0) return SmallDecimal{};
    return fitted(p, x.fraction + y.fraction);
  }
  return product(p, x.fraction + y.fraction);
}

std::optional<SmallDecimal> small_bolm(const SmallDecimal& a, const SmallDecimal& b) {
  if (b.digits == 0) return std::nullopt;
  // n / d with kFractionDigits more digits, read as bolm reads the texts.
  Wide n;
  u128 d;
  if (a.fraction == 0 && b.fraction == 0) {
    if (!n.set(a.digits, kFractionDigits)) return std::nullopt;
    d = b.digits;
  } else {
    // Both are read at the longer fraction k; the powers of ten they share go.
    const Joined x = joined(a), y = joined(b);
    const std::size_t k = std::max(x.fraction, y.fraction);
    const std::size_t n_zeros = k - x.fraction + kFractionDigits, d_zeros = k - y.fraction;
    const std::size_t common = std::min(n_zeros, d_zeros);
    if (!n.set(x.value, n_zeros - common) || !scaled(y.value, d_zeros - common, d)) return std::nullopt;
  }
  u128 q;
  bool exact;
  if (d >> 64 == 0) {
    const detail::Divisor divisor(static_cast<std::uint64_t>(d));
    Wide quotient;
    std::uint64_t r = 0;
    for (std::size_t i = n.limb.size(); i-- > 0;) quotient.limb[i] = divisor.divide(r, n.limb[i], r);
    if (!quotient.fits_word()) return std::nullopt;
    q = quotient.word();
    exact = r == 0;
  } else {
    if (!n.fits_word()) return std::nullopt;
    q = n.word() / d;
    exact = q * d == n.word();
  }
  const u128 fraction = q % kPow10[kFractionDigits];
  if (fraction == 0) {
    // An exact whole quotient has no point; an inexact one keeps ".0".
    if (exact) return fitted(q / kPow10[kFractionDigits], 0);
    u128 whole;
    if (!scaled(q / kPow10[kFractionDigits], 1, whole)) return std::nullopt;
    return fitted(whole, 1);
  }
  const unsigned t = trailing_zeros(fraction);
  return fitted(q / kPow10[t], kFractionDigits - t);
}

}  // namespace zelvo::decimal
