// bolm and its forms: quotients truncated after 17 fraction digits; divide tells a zero
// divisor.
#include <algorithm>

#include "decimal/decimal.h"
#include "decimal/digit_text.h"
#include "decimal/limbs.h"
#include "decimal/number_ops.h"

namespace zelvo::decimal {
namespace {

// Quotients are computed as whole numbers scaled by 10^17, so digits past the 17th place are cut,
// not rounded.
constexpr std::size_t kFractionDigits = 17;

// The text of a quotient already multiplied by 10^17: the integer part without
// leading zeros, then, unless the quotient is exact, "." and the 17 fraction digits
// without trailing zeros (at least one digit stays).
std::string quotient_text(const detail::Quotient& q) {
  // At least 18 digits, so that a quotient below one keeps an integer digit: 1 / 8 scaled is
  // 12500000000000000, 17 digits, which padded to 18 splits into "0" and a fraction trimmed to
  // "125".
  const std::size_t width = std::max(detail::significant_digits(q.quotient), kFractionDigits + 1);
  char short_digits[64];
  std::string long_digits;
  char* digits = short_digits;
  // The stack buffer holds quotients of up to 47 integer digits; longer ones use the string.
  if (width > sizeof short_digits) {
    long_digits.resize(width);
    digits = long_digits.data();
  }
  detail::limbs_to_digits(q.quotient, digits, width);
  const std::size_t int_len = width - kFractionDigits;
  const std::string_view frac = detail::trim_fraction(std::string_view(digits + int_len, kFractionDigits));
  std::string r;
  // A zero fraction alone does not prove the quotient whole: 6 / 3 is exact and gives "2", while 1
  // / 10^18 leaves a remainder and gives "0.0".
  if (q.exact && frac == "0") {
    r.assign(digits, int_len);
  } else {
    r.reserve(int_len + 1 + frac.size());
    r.append(digits, int_len).append(1, '.').append(frac);
  }
  return r;
}

}  // namespace

namespace detail {

std::string bolm(const Number& a, const Number& b) {
  // The point is tested first because the integer path below reads int_digits alone; an operand
  // with both a point and a sign goes on to fl_neg_gercek_bolm from there.
  if (a.has_point || b.has_point) return fl_gercek_bolm(a, b);
  if (a.negative || b.negative) return neg_bolm(a, b);
  if (!has_nonzero_digit(b.int_digits)) return "0";
  return quotient_text(divide_digits({a.int_digits}, kFractionDigits, {b.int_digits}, 0));
}

Division divide(const Number& a, const Number& b) {
  // bolm gives "0" for a zero divisor as for a zero dividend, so the divisor itself is examined,
  // both digit groups, as 0.05 is not zero.
  const bool zero = !has_nonzero_digit(b.int_digits) && !has_nonzero_digit(fraction_of(b));
  return {bolm(a, b), zero};
}

std::string neg_bolm(const Number& a, const Number& b) {
  return signed_text(a.negative != b.negative, bolm(a.magnitude(), b.magnitude()));
}

// Both operands are scaled by 10^k, k the longer trimmed fraction, and divided as
// integers; only the values matter.
std::string fl_gercek_bolm(const Number& a, const Number& b) {
  if (a.negative || b.negative) return fl_neg_gercek_bolm(a, b);
  const std::string_view fa = trim_fraction(fraction_of(a));
  const std::string_view fb = trim_fraction(fraction_of(b));
  if (!has_nonzero_digit(b.int_digits) && !has_nonzero_digit(fb)) return "0";
  // For 1.5 / 0.25, k is 2: the dividend 15 gets one zero besides the 17, the divisor 025 none,
  // and 150 / 25 gives "6".
  const std::size_t k = std::max(fa.size(), fb.size());
  return quotient_text(
      divide_digits({a.int_digits, fa}, k - fa.size() + kFractionDigits, {b.int_digits, fb}, k - fb.size()));
}

std::string fl_neg_gercek_bolm(const Number& a, const Number& b) {
  return signed_text(a.negative != b.negative, fl_gercek_bolm(a.magnitude(), b.magnitude()));
}

}  // namespace detail

std::string bolm(std::string_view a, std::string_view b) {
  const detail::Operand x(a), y(b);
  return detail::bolm(x.number(), y.number());
}

Division divide(std::string_view a, std::string_view b) {
  const detail::Operand x(a), y(b);
  return detail::divide(x.number(), y.number());
}

std::string neg_bolm(std::string_view a, std::string_view b) {
  const detail::Operand x(a), y(b);
  return detail::neg_bolm(x.number(), y.number());
}

std::string fl_gercek_bolm(std::string_view a, std::string_view b) {
  const detail::Operand x(a), y(b);
  return detail::fl_gercek_bolm(x.number(), y.number());
}

std::string fl_neg_gercek_bolm(std::string_view a, std::string_view b) {
  const detail::Operand x(a), y(b);
  return detail::fl_neg_gercek_bolm(x.number(), y.number());
}

std::string fl_bolm(std::string_view r, std::string_view b) {
  std::string rd(r), bd(b);
  for (char& c : rd) c = digit_char(digit_value(c));
  for (char& c : bd) c = digit_char(digit_value(c));
  // A non-zero whole divisor is at least 1, so the scaled quotient has at most len(r) + 17 digits
  // and fits.
  const std::size_t width = rd.size() + kFractionDigits;
  std::string q(width, '0');
  if (!detail::has_nonzero_digit(bd)) return q;
  const detail::Quotient quotient = detail::divide_digits({rd}, kFractionDigits, {bd}, 0);
  detail::limbs_to_digits(quotient.quotient, q.data(), width);
  return q;
}


}  // namespace zelvo::decimal
