/*
 * Rebuilds the text a decimal routine should return, so that its value comes from GMP and only its
 * layout is computed here. Operand texts are split into sign, integer digits and fraction digits,
 * and both are scaled by one power of ten so that all arithmetic is on integers. The result is
 * then padded with zeros to the width the operation prescribes and given its point and sign again.
 * Widths depend on the operand texts, so leading zeros can matter as much as the value does.
 */
#include "tests/decimal/gmp_model.h"

#include <algorithm>

namespace zelvo::decimal::test {
namespace {

struct Parts {
  bool negative = false;
  bool point = false;
  std::string int_digits;
  std::string frac_digits;  // "0" for an integer, as the fractional routines read it
};

// Without a point, dot is npos and substr(0, npos) takes the whole body. "-12" gives "12" and "0";
// "-.5" gives an empty integer part and "5".
Parts split(const std::string& s) {
  Parts p;
  p.negative = !s.empty() && s[0] == '-';
  const std::string body = p.negative ? s.substr(1) : s;
  const std::size_t dot = body.find('.');
  p.point = dot != std::string::npos;
  p.int_digits = body.substr(0, dot);
  p.frac_digits = p.point ? body.substr(dot + 1) : "0";
  return p;
}

Parts magnitude(Parts p) {
  p.negative = false;
  return p;
}

// Base 10 is spelled out because mpz_class otherwise reads a leading zero as an octal prefix, and
// operands such as "010" occur. An empty text would make the constructor throw, so it counts as
// zero.
mpz_class value(const std::string& digits) { return mpz_class(digits.empty() ? "0" : digits, 10); }

mpz_class pow10(std::size_t n) {
  mpz_class r;
  mpz_ui_pow_ui(r.get_mpz_t(), 10, n);
  return r;
}

// |x| * 10^n as an integer; n is at least the fraction length.
mpz_class scaled(const Parts& x, std::size_t n) {
  // Joining the digits already multiplies by 10 per fraction digit; the power supplies the rest.
  // "1.25" with n = 3 gives 125 * 10 = 1250. The subtraction is unsigned, so a smaller n would
  // wrap around.
  return value(x.int_digits + x.frac_digits) * pow10(n - x.frac_digits.size());
}

// Length without leading zeros, with one digit left for zero: "0050" gives 2, "000" gives 1.
std::size_t normalised_length(const std::string& digits) {
  const std::size_t i = digits.find_first_not_of('0');
  return i == std::string::npos ? 1 : digits.size() - i;
}

// |v| right-aligned in width digits.
std::string padded(const mpz_class& v, std::size_t width) {
  // The sign is dropped first so that a minus never takes up a column. Numbers longer than width
  // are not cut.
  std::string s = mpz_class(abs(v)).get_str();
  if (s.size() < width) s.insert(0, width - s.size(), '0');
  return s;
}

// Needs at least n digits: "00375" with n = 2 becomes "003.75".
std::string with_point(std::string digits, std::size_t n) {
  digits.insert(digits.size() - n, 1, '.');
  return digits;
}

std::string trimmed(std::string f) {
  while (f.size() > 1 && f.back() == '0') f.pop_back();
  return f;
}

// Additions of two non-negative operands with a point: integer part two digits
// longer than the longer one, fraction as long as the longer one.
std::string fraction_sum(const Parts& a, const Parts& b) {
  // "1.5" + "2.25": n = 2 and width = 3, so 150 + 225 = 375 is padded to "00375" and printed as
  // "003.75".
  const std::size_t n = std::max(a.frac_digits.size(), b.frac_digits.size());
  const std::size_t width = std::max(a.int_digits.size(), b.int_digits.size()) + 2;
  return with_point(padded(scaled(a, n) + scaled(b, n), width + n), n);
}

// Subtraction of two non-negative operands with a point: "0" for equal values,
// otherwise the integer part as long as the longer normalised one.
std::string fraction_difference(const Parts& a, const Parts& b) {
  const std::size_t n = std::max(a.frac_digits.size(), b.frac_digits.size());
  // Unlike the sum, leading zeros of the operands do not widen the result. "1.5" - "2.25" gives d
  // = -75, padded to "075" and printed as "-0.75".
  const std::size_t width = std::max(normalised_length(a.int_digits), normalised_length(b.int_digits));
  const mpz_class d = scaled(a, n) - scaled(b, n);
  if (d == 0) return "0";
  return (d < 0 ? "-" : "") + with_point(padded(d, width + n), n);
}

std::string fraction_product(const Parts& a, const Parts& b) {
  const std::string fa = trimmed(a.frac_digits), fb = trimmed(b.frac_digits);
  const bool c = value(a.int_digits) != 0, d = value(b.int_digits) != 0;
  const bool both = a.point == b.point;
  const mpz_class product = scaled(a, a.frac_digits.size()) * scaled(b, b.frac_digits.size());
  const std::size_t raw_scale = a.frac_digits.size() + b.frac_digits.size();
  // Two pure fractions keep their trailing zeros, unlike the other cases: "0.5" * "0.2" is 10 with
  // m = 2, so "0.10". Dividing by the power of ten is exact because only trimmed zeros are taken
  // off.
  if (both && !c && !d) {
    if (product == 0) return "0";
    const std::size_t m = fa.size() + fb.size();
    return "0." + padded(product / pow10(raw_scale - m), m);
  }
  // The lengths of the two digit texts multiplied and the fraction digits m they
  // carry, by the table of the multiplication.
  std::size_t lx, ly, m;
  const std::size_t lia = a.int_digits.size(), lib = b.int_digits.size();
  if (both) {
    m = fa.size() + fb.size();
    // A zero integer part adds nothing to the length: only the fraction digits of that operand
    // count.
    if (c && !d) lx = lia + fa.size(), ly = fb.size();
    else if (c) lx = lia + fa.size(), ly = lib + fb.size();
    else lx = lib + fb.size(), ly = fa.size();
  } else if (a.point && d) {
    lx = lia + fa.size(), ly = lib, m = fa.size();
  } else {
    // Also reached when a has the point and b is an integer zero. Then fb is "0" and m is 1, so
    // "1.5" * "0" is padded to "0000" and ends as "000".
    lx = lib + fb.size(), ly = lia, m = fb.size();
  }
  // The product of the values times 10^m is an integer: m covers every non-zero
  // fraction digit.
  const mpz_class p = m >= raw_scale ? mpz_class(product * pow10(m - raw_scale)) : mpz_class(product / pow10(raw_scale - m));
  // "12.5" * "2.50": lx = 3, ly = 2, m = 2 and p = 3125, padded to six digits as "003125". The cut
  // before the last two gives "0031.25".
  const std::string digits = padded(p, lx + ly + 1);
  const std::string int_part = digits.substr(0, digits.size() - m);
  std::string frac = digits.substr(digits.size() - m);
  while (!frac.empty() && frac.back() == '0') frac.pop_back();
  return frac.empty() ? int_part : int_part + "." + frac;
}

}  // namespace

std::string expected_sum(const std::string& a_text, const std::string& b_text) {
  const Parts a = split(a_text), b = split(b_text);
  const bool points = a.point || b.point;
  if (!a.negative && !b.negative) {
    if (points) return fraction_sum(a, b);
    // Leading zeros count here: "007" + "3" is one longer than three digits, "0010".
    return padded(value(a.int_digits) + value(b.int_digits), std::max(a.int_digits.size(), b.int_digits.size()) + 1);
  }
  if (points) {
    if (a.negative && b.negative) return "-" + fraction_sum(magnitude(a), magnitude(b));
    return a.negative ? fraction_difference(b, magnitude(a)) : fraction_difference(a, magnitude(b));
  }
  // With a minus on either integer, the width comes from the normalised lengths: "12" + "-012"
  // gives "00", not "000".
  const std::size_t width = std::max(normalised_length(a.int_digits), normalised_length(b.int_digits));
  // The minus stays even on a zero sum: "-0" + "-0" gives "-00".
  if (a.negative && b.negative) return "-" + padded(value(a.int_digits) + value(b.int_digits), width + 1);
  const mpz_class d = a.negative ? value(b.int_digits) - value(a.int_digits) : value(a.int_digits) - value(b.int_digits);
  return (d < 0 ? "-" : "") + padded(d, width);
}

std::string expected_difference(const std::string& a_text, const std::string& b_text) {
  const Parts a = split(a_text), b = split(b_text);
  const bool points = a.point || b.point;
  if (!a.negative && !b.negative) {
    if (points) return fraction_difference(a, b);
    const mpz_class d = value(a.int_digits) - value(b.int_digits);
    return (d < 0 ? "-" : "") + padded(d, std::max(a.int_digits.size(), b.int_digits.size()));
  }
  if (points) {
    if (!a.negative) return fraction_sum(a, magnitude(b));
    if (!b.negative) return "-" + fraction_sum(magnitude(a), b);
    // -|a| - -|b| equals |b| - |a|, hence the swapped order.
    return fraction_difference(magnitude(b), magnitude(a));
  }
  const std::size_t width = std::max(normalised_length(a.int_digits), normalised_length(b.int_digits));
  // Opposite signs add the magnitudes and take the sign of a: "-3" - "5" gives "-08", "5" - "-5"
  // gives "10".
  if (a.negative != b.negative)
    return (a.negative ? "-" : "") + padded(value(a.int_digits) + value(b.int_digits), width + 1);
  const mpz_class d = value(b.int_digits) - value(a.int_digits);  // -|a| - -|b|
  return (d < 0 ? "-" : "") + padded(d, width);
}

std::string expected_product(const std::string& a_text, const std::string& b_text) {
  const Parts a = split(a_text), b = split(b_text);
  std::string r;
  if (a.point || b.point) {
    r = fraction_product(magnitude(a), magnitude(b));
  } else {
    r = padded(value(a.int_digits) * value(b.int_digits), a.int_digits.size() + b.int_digits.size() + 1);
  }
  // A zero product has no point by now, so a text of zeros only is exactly the zero case. It loses
  // its sign but keeps its padding.
  const bool zero = r.find_first_not_of("0") == std::string::npos;
  return (a.negative != b.negative && !zero ? "-" : "") + r;
}

std::string expected_quotient(const std::string& a_text, const std::string& b_text, bool& zero_divisor) {
  const Parts a = split(a_text), b = split(b_text);
  const std::string sign = a.negative != b.negative ? "-" : "";
  const std::size_t n = std::max(a.frac_digits.size(), b.frac_digits.size());
  const mpz_class x = scaled(a, n), y = scaled(b, n);
  zero_divisor = y == 0;
  // Returns before the division, which GMP cannot do by zero. The sign is kept: "-5" by "0" gives
  // "-0".
  if (zero_divisor) return sign + "0";
  const mpz_class q = x * pow10(17) / y;  // truncated, both are positive
  // Eighteen digits leave at least one before the 17 fraction digits. For "1" by "4", q has 17
  // digits, so the added zero becomes the integer part of "0.25".
  std::string digits = padded(q, 18);
  const std::string int_part = digits.substr(0, digits.size() - 17);
  // The remainder decides whether a fraction is printed, not the digits. An inexact quotient whose
  // 17 digits are all zero still ends in ".0".
  if (x % y == 0) return sign + int_part;
  return sign + int_part + "." + trimmed(digits.substr(digits.size() - 17));
}

// b is at least 1, so the quotient always fits the width. "1" by "3" gives a zero followed by 17
// threes.
std::string expected_fraction_digits(const std::string& r, const std::string& b) {
  return padded(value(r) * pow10(17) / value(b), r.size() + 17);
}

}  // namespace zelvo::decimal::test
