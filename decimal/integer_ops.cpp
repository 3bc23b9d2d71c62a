// topla, cikar, carp and their signed forms.
#include <algorithm>

#include "decimal/decimal.h"
#include "decimal/digit_text.h"
#include "decimal/number_ops.h"

namespace zelvo::decimal {
namespace detail {
namespace {

// x + y in width digits.
std::string sum(std::string_view x, std::string_view y, std::size_t width) {
  std::string r(width, '0');
  add_digits(x, y, r.data(), width);
  return r;
}

// |x - y| in width digits, "-" in front when y is the larger value.
std::string difference(std::string_view x, std::string_view y, std::size_t width) {
  // Equal values take the path below, so a zero difference carries no minus. The fill supplies the
  // sign and the digits go in from index 1: 3 and 12 in width 2 give "-09".
  if (compare_values(x, y) < 0) {
    std::string r(width + 1, '-');
    subtract_digits(y, x, r.data() + 1, width);
    return r;
  }
  std::string r(width, '0');
  subtract_digits(x, y, r.data(), width);
  return r;
}

}  // namespace

bool result_is_nonzero(std::string_view text) {
  // A point settles the answer without a look at the digits. Otherwise starts_with counts as 0 or
  // 1, so substr skips just a leading minus.
  return text.find('.') != std::string_view::npos || has_nonzero_digit(text.substr(text.starts_with('-')));
}

std::string_view fraction_of(const Number& x) { return x.has_point ? x.frac_digits : "0"; }

// Puts the minus on without a check for zero; neg_carp makes that check before it calls.
std::string signed_text(bool negative, std::string text) {
  if (negative) text.insert(text.begin(), '-');
  return text;
}

std::string topla(const Number& a, const Number& b) {
  // The sign is tested before the point because neg_top sorts out points itself. It calls back
  // here only when neither operand is negative, so the two cannot loop.
  if (a.negative || b.negative) return neg_top(a, b);
  if (a.has_point || b.has_point) return fl_top(a, b);
  // The extra digit takes the carry: 99 + 1 needs three. Without a carry it stays as a leading
  // zero, so 2 + 3 gives "05".
  return sum(a.int_digits, b.int_digits, std::max(a.int_digits.size(), b.int_digits.size()) + 1);
}

std::string cikar(const Number& a, const Number& b) {
  if (a.negative || b.negative) return neg_cik(a, b);
  if (a.has_point || b.has_point) return fl_cikar(a, b);
  return difference(a.int_digits, b.int_digits, std::max(a.int_digits.size(), b.int_digits.size()));
}

std::string carp(const Number& a, const Number& b) {
  if (a.has_point || b.has_point) return fl_carp(a, b);
  if (a.negative || b.negative) return neg_carp(a, b);
  // A product has at most as many digits as both factors together: 99 * 99 = 9801 has four, and
  // width is five.
  const std::size_t width = a.int_digits.size() + b.int_digits.size() + 1;
  std::string r(width, '0');
  multiply_digits({a.int_digits}, {b.int_digits}, r.data(), width);
  return r;
}

// Signed sums and differences work on the normalised magnitudes, so their lengths
// follow the magnitudes without leading zeros.
std::string neg_top(const Number& a, const Number& b) {
  if (a.has_point || b.has_point) return fl_neg_top(a, b);
  if (!a.negative && !b.negative) return topla(a, b);
  const std::string_view x = strip_leading_zeros(a.int_digits);
  const std::string_view y = strip_leading_zeros(b.int_digits);
  const std::size_t width = std::max(x.size(), y.size());
  if (a.negative && b.negative) return signed_text(true, sum(x, y, width + 1));
  // The negative operand is the one subtracted: -12 + 5 becomes 5 - 12, "-07".
  return b.negative ? difference(x, y, width) : difference(y, x, width);
}

std::string neg_cik(const Number& a, const Number& b) {
  if (a.has_point || b.has_point) return fl_neg_cik(a, b);
  if (!a.negative && !b.negative) return cikar(a, b);
  const std::string_view x = strip_leading_zeros(a.int_digits);
  const std::string_view y = strip_leading_zeros(b.int_digits);
  const std::size_t width = std::max(x.size(), y.size());
  // Subtracting the opposite sign adds the magnitudes under a's sign: -3 - 4 gives "-07".
  if (a.negative != b.negative) return signed_text(a.negative, sum(x, y, width + 1));
  // Both are negative, so -3 - (-5) is 5 - 3.
  return difference(y, x, width);
}

std::string neg_carp(const Number& a, const Number& b) {
  // carp sends signed integers here, so it must get magnitudes or the calls would never end.
  std::string r = carp(a.magnitude(), b.magnitude());
  // A zero product gets no minus: -3 * 0 gives "000".
  const bool negative = a.negative != b.negative && result_is_nonzero(r);
  return signed_text(negative, std::move(r));
}

}  // namespace detail

std::string topla(std::string_view a, std::string_view b) {
  const detail::Operand x(a), y(b);
  return detail::topla(x.number(), y.number());
}

std::string cikar(std::string_view a, std::string_view b) {
  const detail::Operand x(a), y(b);
  return detail::cikar(x.number(), y.number());
}

std::string carp(std::string_view a, std::string_view b) {
  const detail::Operand x(a), y(b);
  return detail::carp(x.number(), y.number());
}

std::string neg_top(std::string_view a, std::string_view b) {
  const detail::Operand x(a), y(b);
  return detail::neg_top(x.number(), y.number());
}

std::string neg_cik(std::string_view a, std::string_view b) {
  const detail::Operand x(a), y(b);
  return detail::neg_cik(x.number(), y.number());
}

std::string neg_carp(std::string_view a, std::string_view b) {
  // Unlike carp, this entry also multiplies operands with a point as magnitudes and adds the sign
  // afterwards.
  const detail::Operand x(a), y(b);
  return detail::neg_carp(x.number(), y.number());
}

}  // namespace zelvo::decimal
