// fl_top, fl_cikar, fl_carp and their signed forms: operands with a point. An
// operand without a point takes part with the fraction "0".
#include <algorithm>
#include <cstring>

#include "decimal/decimal.h"
#include "decimal/digit_text.h"
#include "decimal/number_ops.h"
#include "decimal/word_arithmetic.h"

namespace zelvo::decimal {
namespace detail {
namespace {


// width "0" digits with room for the point that pointed() adds, so that adding it
// moves the digits without a second allocation.
std::string digits_with_room_for_point(std::size_t width) {
  std::string r;
  r.reserve(width + 1);
  r.assign(width, '0');
  return r;
}

// digits with a point before the last n of them.
std::string pointed(std::string digits, std::size_t n) {
  digits.insert(digits.size() - n, 1, '.');
  return digits;
}

}  // namespace

std::string fl_top(const Number& a, const Number& b) {
  if (a.negative || b.negative) return fl_neg_top(a, b);
  const std::string_view fa = fraction_of(a), fb = fraction_of(b);
  const std::size_t n = std::max(fa.size(), fb.size());
  // topla of the integer parts, then of that and the fraction carry: two digits more
  // than the longer integer part.
  const std::size_t width = std::max(a.int_digits.size(), b.int_digits.size()) + 2 + n;
  std::string r = digits_with_room_for_point(width);
  if (width <= kWordDigits) {
    // Both values and their sum fit in one word.
    word_to_digits(digits_to_word({a.int_digits, fa}, n - fa.size()) + digits_to_word({b.int_digits, fb}, n - fb.size()),
                   r.data(), width);
    return pointed(std::move(r), n);
  }
  const JoinedDigits x(a.int_digits, fa, n - fa.size()), y(b.int_digits, fb, n - fb.size());
  add_digits(x.view(), y.view(), r.data(), width);
  return pointed(std::move(r), n);
}

std::string fl_cikar(const Number& a, const Number& b) {
  if (a.negative || b.negative) return fl_neg_cik(a, b);
  const std::string_view fa = fraction_of(a), fb = fraction_of(b);
  const std::size_t n = std::max(fa.size(), fb.size());
  const std::string_view ia = strip_leading_zeros(a.int_digits);
  const std::string_view ib = strip_leading_zeros(b.int_digits);
  if (std::max(ia.size(), ib.size()) + n <= kWordDigits) {
    // Both values fit in one word: compared and subtracted there.
    const u128 x = digits_to_word({ia, fa}, n - fa.size()), y = digits_to_word({ib, fb}, n - fb.size());
    if (x == y) return "0";
    const std::size_t width = std::max(ia.size(), ib.size()) + n;
    std::string r = digits_with_room_for_point(width);
    word_to_digits(x > y ? x - y : y - x, r.data(), width);
    return signed_text(x < y, pointed(std::move(r), n));
  }
  int order = compare_values(ia, ib);
  if (order == 0) order = compare_fractions(fa, fb);
  if (order == 0) return "0";
  // The normalised integer parts joined with the padded fractions; the point goes
  // back before the last n digits.
  const JoinedDigits x(ia, fa, n - fa.size()), y(ib, fb, n - fb.size());
  const std::size_t width = std::max(x.size(), y.size());
  std::string r = digits_with_room_for_point(width);
  if (order > 0) subtract_digits(x.view(), y.view(), r.data(), width);
  else subtract_digits(y.view(), x.view(), r.data(), width);
  return signed_text(order < 0, pointed(std::move(r), n));
}

std::string fl_carp(const Number& a, const Number& b) {
  if (a.negative || b.negative) return fl_neg_carp(a, b);
  const std::string_view fa = trim_fraction(fraction_of(a));
  const std::string_view fb = trim_fraction(fraction_of(b));
  const bool a_int_nonzero = has_nonzero_digit(a.int_digits);
  const bool b_int_nonzero = has_nonzero_digit(b.int_digits);
  const bool both_points = a.has_point == b.has_point;

  if (both_points && !a_int_nonzero && !b_int_nonzero) {
    // Both below one: "0." and all len(fa) + len(fb) product digits, untrimmed.
    const std::size_t width = fa.size() + fb.size() + 1;
    std::string r(width + 1, '0');
    multiply_digits({fa}, {fb}, r.data() + 2, width - 1);
    if (!has_nonzero_digit(std::string_view(r).substr(2))) return "0";
    r[1] = '.';
    return r;
  }

  // The two digit texts multiplied and the number m of fraction digits they carry.
  DigitPieces x, y;
  std::size_t m;
  if (both_points) {
    m = fa.size() + fb.size();
    if (a_int_nonzero && !b_int_nonzero) {
      x = {a.int_digits, fa};
      y = {fb};
    } else if (a_int_nonzero) {
      x = {a.int_digits, fa};
      y = {b.int_digits, fb};
    } else {
      x = {b.int_digits, fb};
      y = {fa};
    }
  } else if (a.has_point && b_int_nonzero) {
    x = {a.int_digits, fa};
    y = {b.int_digits};
    m = fa.size();
  } else {
    x = {b.int_digits, fb};
    y = {a.int_digits};
    m = fb.size();
  }
  const std::size_t width = x.size() + y.size() + 1;
  std::string r(width + 1, '0');
  multiply_digits(x, y, r.data(), width);
  // Point before the last m digits; trailing fraction zeros go, a zero fraction
  // goes with its point.
  const std::size_t int_len = width - m;
  std::size_t frac_len = m;
  while (frac_len > 0 && r[int_len + frac_len - 1] == '0') --frac_len;
  if (frac_len == 0) {
    r.resize(int_len);
    return r;
  }
  std::memmove(r.data() + int_len + 1, r.data() + int_len, frac_len);
  r[int_len] = '.';
  r.resize(int_len + 1 + frac_len);
  return r;
}

std::string fl_neg_top(const Number& a, const Number& b) {
  if (a.negative && b.negative) return signed_text(true, fl_top(a.magnitude(), b.magnitude()));
  if (a.negative) return fl_cikar(b, a.magnitude());
  if (b.negative) return fl_cikar(a, b.magnitude());
  return fl_top(a, b);
}

std::string fl_neg_cik(const Number& a, const Number& b) {
  if (!a.negative && b.negative) return fl_top(a, b.magnitude());
  if (a.negative && !b.negative) return signed_text(true, fl_top(a.magnitude(), b));
  if (a.negative && b.negative) return fl_cikar(b.magnitude(), a.magnitude());
  return fl_cikar(a, b);
}

std::string fl_neg_carp(const Number& a, const Number& b) {
  std::string r = fl_carp(a.magnitude(), b.magnitude());
  const bool negative = a.negative != b.negative && result_is_nonzero(r);
  return signed_text(negative, std::move(r));
}

}  // namespace detail

std::string fl_top(std::string_view a, std::string_view b) {
  const detail::Operand x(a), y(b);
  return detail::fl_top(x.number(), y.number());
}

std::string fl_cikar(std::string_view a, std::string_view b) {
  const detail::Operand x(a), y(b);
  return detail::fl_cikar(x.number(), y.number());
}

std::string fl_carp(std::string_view a, std::string_view b) {
  const detail::Operand x(a), y(b);
  return detail::fl_carp(x.number(), y.number());
}

std::string fl_neg_top(std::string_view a, std::string_view b) {
  const detail::Operand x(a), y(b);
  return detail::fl_neg_top(x.number(), y.number());
}

std::string fl_neg_cik(std::string_view a, std::string_view b) {
  const detail::Operand x(a), y(b);
  return detail::fl_neg_cik(x.number(), y.number());
}

std::string fl_neg_carp(std::string_view a, std::string_view b) {
  const detail::Operand x(a), y(b);
  return detail::fl_neg_carp(x.number(), y.number());
}

}  // namespace zelvo::decimal
