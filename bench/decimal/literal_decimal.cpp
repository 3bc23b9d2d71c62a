// Literal reference: every routine follows its documented steps on private copies
// of its operands, one character per digit.
#include "bench/decimal/literal_decimal.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace zelvo::decimal::literal {
namespace {

// Set by bolm and fl_bolm on a zero divisor, one flag per thread. Only clear_zero_divisor_flag
// resets it, so it stays set through later divisions that succeed.
thread_local bool zero_divisor = false;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Sign and first point kept, any other non-digit read as "0".
std::string loose(std::string_view s) {
  std::string out(s);
  bool point = false;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const char c = out[i];
    if (i == 0 && c == '-') continue;
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (!is_digit(c)) out[i] = '0';
  }
  return out;
}

// As loose, and a missing digit group becomes "0": every result is a DecimalString.
std::string canonical(std::string_view s) {
  const std::string l = loose(s);
  std::string out;
  std::size_t i = 0;
  if (!l.empty() && l[0] == '-') {
    out += '-';
    i = 1;
  }
  const std::size_t p = l.find('.', i);
  const std::string_view lv(l);
  // An empty integer part gets its "0" here and an empty fraction below: "-.5" becomes "-0.5",
  // "5." becomes "5.0" and "" becomes "0". Leading zeros stay.
  const std::string_view ip = lv.substr(i, p == std::string::npos ? std::string::npos : p - i);
  out += ip.empty() ? std::string_view("0") : ip;
  if (p != std::string::npos) {
    out += '.';
    const std::string_view fp = lv.substr(p + 1);
    out += fp.empty() ? std::string_view("0") : fp;
  }
  return out;
}

bool negative(std::string_view s) { return !s.empty() && s[0] == '-'; }
std::string magnitude(std::string_view s) { return std::string(negative(s) ? s.substr(1) : s); }

// The column loop of topla on two unsigned integers.
std::string add_columns(const std::string& a, const std::string& b) {
  const std::size_t la = a.size(), lb = b.size(), n = std::max(la, lb);
  std::string rev;
  char carry = '0';
  // One column past the longer operand takes the last carry, so the sum has n + 1 digits even if
  // that carry is 0: 5 + 3 gives "08". fl_top and multiply_rows count on this width.
  for (std::size_t k = 0; k <= n; ++k) {
    const int da = k < la ? digit_value(a[la - 1 - k]) : 0;
    const int db = k < lb ? digit_value(b[lb - 1 - k]) : 0;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d\t", da + db + digit_value(carry));
    // The tab makes a one-digit sum two characters long, so the length shows whether there is a
    // carry: 12 prints three characters, writes 2 and carries 1.
    if (std::strlen(buf) == 2) {
      rev += buf[0];
      carry = '0';
    } else {
      rev += buf[1];
      carry = buf[0];
    }
  }
  return std::string(rev.rbegin(), rev.rend());
}

// The column loop of cikar on two unsigned integers, a >= b.
std::string subtract_columns(const std::string& a, const std::string& b) {
  const std::size_t la = a.size(), lb = b.size(), n = std::max(la, lb);
  std::string rev;
  int borrow = 0;
  for (std::size_t k = 0; k < n; ++k) {
    // The borrow is taken off before the comparison, so x can be -1. In 100 - 1 the columns give
    // 9, then -1 - 0 + 10 = 9, then 0: "099", as wide as the longer operand. With a < b the last
    // borrow would be lost.
    const int x = k < la ? digit_value(a[la - 1 - k]) - borrow : 0;
    const int y = k < lb ? digit_value(b[lb - 1 - k]) : 0;
    int d;
    if (x >= y) {
      d = x - y;
      borrow = 0;
    } else {
      d = x - y + 10;
      borrow = 1;
    }
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d\t", d);
    rev += buf[0];
  }
  return std::string(rev.rbegin(), rev.rend());
}

// Adds one row of la + 1 digits per digit of b, shifted by k zeros. The extra round at k == lb
// adds a row of zeros, and as topla widens the sum by a digit, acc ends with la + lb + 2 digits. A
// product needs at most la + lb, so the first digit is 0 and can go: 12 * 34 gives "00408".
std::string multiply_rows(const std::string& a, const std::string& b) {
  const std::size_t la = a.size(), lb = b.size();
  std::string acc = "0";
  for (std::size_t k = 0; k <= lb; ++k) {
    const int m = k < lb ? digit_value(b[lb - 1 - k]) : 0;
    std::string rev;
    int carry = 0;
    for (std::size_t col = 0; col <= la; ++col) {
      const int da = col < la ? digit_value(a[la - 1 - col]) : 0;
      char buf[16];
      std::snprintf(buf, sizeof buf, "%d", da * m + carry);
      if (std::strlen(buf) == 1) {
        rev += buf[0];
        carry = 0;
      } else {
        rev += buf[1];
        carry = digit_value(buf[0]);
      }
    }
    std::string row(rev.rbegin(), rev.rend());
    if (k == 0) {
      acc = row;
    } else {
      append_zeros(row, static_cast<std::ptrdiff_t>(k));
      acc = topla(acc, row);
    }
  }
  return acc.substr(1);
}

struct LongDivision {
  std::string quotient;
  std::string remainder;
};

// Digit-by-digit long division of the digit text d by the non-zero integer s.
LongDivision long_division(std::string_view d, std::string s) {
  std::string r = "0";
  std::string q;
  for (std::size_t i = 0; i < d.size(); ++i) {
    // Before this step r is below s, so s fits at most nine times into the extended r and one
    // quotient digit is enough. For 17 / 5, r = 1 gives 0, then 17, 12, 7, 2 counts k up to 3:
    // quotient "03", remainder "2".
    append_digits(r, d, static_cast<std::ptrdiff_t>(i), 1);
    const int cmp = compare_signed(r, s);
    if (cmp == 2) {
      q += '0';
    } else if (cmp == 1) {
      int k = 0;
      while (compare_signed(r, s) != 2) {
        r = cikar(r, s);
        ++k;
      }
      q += digit_char(k);
    } else {
      q += '1';
      r = "0";
    }
  }
  return {q, r};
}

// Fractions of the fractional routines: an operand without a point has fraction "0".
void split_both(std::string& x, std::string& y, std::string& fx, std::string& fy) {
  fx = "0";
  fy = "0";
  split_fraction(x, y, fx, fy, point_class(x, y));
}

void pad_fractions(std::string& fx, std::string& fy) {
  // Fractions line up at the point, so the shorter one grows on the right: 5 and 25 become 50 and
  // 25.
  const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(std::max(fx.size(), fy.size()));
  append_zeros(fx, n - static_cast<std::ptrdiff_t>(fx.size()));
  append_zeros(fy, n - static_cast<std::ptrdiff_t>(fy.size()));
}

}  // namespace

// ---- Entry points ------------------------------------------------------------

std::string topla(std::string_view a_in, std::string_view b_in) {
  const std::string a = canonical(a_in), b = canonical(b_in);
  if (sign_class(a, b) != 0) return neg_top(a, b);
  if (point_class(a, b) != 0) return fl_top(a, b);
  return add_columns(a, b);
}

std::string cikar(std::string_view a_in, std::string_view b_in) {
  const std::string a = canonical(a_in), b = canonical(b_in);
  if (sign_class(a, b) != 0) return neg_cik(a, b);
  if (point_class(a, b) != 0) return fl_cikar(a, b);
  // compare_signed strips leading zeros from its arguments. Copies let the operands keep the width
  // that subtract_columns gives the result: "007" - "3" is "004".
  std::string ca = a, cb = b;
  if (compare_signed(ca, cb) == 2) return "-" + subtract_columns(b, a);
  return subtract_columns(a, b);
}

std::string carp(std::string_view a_in, std::string_view b_in) {
  const std::string a = canonical(a_in), b = canonical(b_in);
  if (point_class(a, b) != 0) return fl_carp(a, b);
  if (sign_class(a, b) != 0) return neg_carp(a, b);
  return multiply_rows(a, b);
}

// Takes the integer quotient first, then 17 fraction digits from the remainder, cut off and not
// rounded. A zero divisor returns "0" and raises the flag. Operands with a point come back here
// from fl_gercek_bolm as scaled integers.
std::string bolm(std::string_view a_in, std::string_view b_in) {
  const std::string a = canonical(a_in), b = canonical(b_in);
  if (point_class(a, b) != 0) return fl_gercek_bolm(a, b);
  if (sign_class(a, b) != 0) return neg_bolm(a, b);
  if (!is_nonzero(b)) {
    zero_divisor = true;
    return "0";
  }
  const LongDivision ld = long_division(a, b);
  if (!is_nonzero(ld.remainder)) return ayik(ld.quotient);
  std::string f = fl_bolm(ld.remainder, b);
  // fl_bolm returns 17 digits more than the remainder has, and those in front are zeros because
  // the remainder is below b. For 7 / 8 the text starts "0875"; without its first digit it is the
  // fraction of "0.875".
  if (f.size() > 17) f = f.substr(f.size() - 17);
  return trim_trailing_zeros(ayik(ld.quotient) + "." + f);
}

// Removes leading zeros but keeps one in front of a point: "007" gives "7", "000.5" gives "0.5",
// while ".5" stays as it is. An integer zero loses its sign, so "-00" gives "0". Equal integers
// thus end up as equal texts, which compare_signed and is_nonzero rely on.
std::string ayik(std::string_view s_in) {
  const std::string s = loose(s_in);
  const bool neg = negative(s);
  const bool point = s.find('.') != std::string::npos;
  if (!neg && !point) {
    const std::size_t i = s.find_first_not_of('0');
    return i == std::string::npos ? "0" : s.substr(i);
  }
  if (!neg) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == '0') ++i;
    if (i > 0 && i < s.size() && s[i] == '.') return s.substr(i - 1);
    return s.substr(i);
  }
  if (point) {
    std::size_t i = 1;
    while (i < s.size() && s[i] == '0') ++i;
    // With no zero passed, s[i - 1] is the sign itself; the test keeps "-.5" from getting its "-"
    // twice.
    if (i < s.size() && s[i] == '.' && s[i - 1] == '0') return "-" + s.substr(i - 1);
    return "-" + s.substr(i);
  }
  if (s.size() <= 2) return s == "-0" ? "0" : s;
  const std::size_t i = s.find_first_not_of('0', 1);
  return i == std::string::npos ? "0" : "-" + s.substr(i);
}

// One bit per operand: 1 for a, 2 for b, so 3 means both and 0 neither. point_class uses the same
// code, and split_fraction takes it as kind.
int sign_class(std::string_view a, std::string_view b) {
  return (negative(a) ? 1 : 0) | (negative(b) ? 2 : 0);
}

int point_class(std::string_view a, std::string_view b) {
  return (a.find('.') != std::string_view::npos ? 1 : 0) |
         (b.find('.') != std::string_view::npos ? 2 : 0);
}

bool zero_divisor_flag() { return zero_divisor; }
void clear_zero_divisor_flag() { zero_divisor = false; }

// ---- Signed integers -------------------------------------------------------------

std::string neg_top(std::string_view a_in, std::string_view b_in) {
  const std::string a = canonical(a_in), b = canonical(b_in);
  if (point_class(a, b) != 0) return fl_neg_top(a, b);
  const bool na = negative(a), nb = negative(b);
  if (!na && !nb) return topla(a, b);
  // From here on x and y are magnitudes; the signs live on in na and nb. With mixed signs the
  // larger magnitude goes first, so cikar adds no sign of its own: -7 + 12 is cikar("12", "7"),
  // which gives "05".
  std::string x = ayik(a), y = ayik(b);
  strip_signs(x, y);
  const int cmp = compare_signed(x, y);
  if (na && nb) return "-" + topla(x, y);
  if (nb) return cmp != 2 ? cikar(x, y) : "-" + cikar(y, x);
  return cmp != 1 ? cikar(y, x) : "-" + cikar(x, y);
}

std::string neg_cik(std::string_view a_in, std::string_view b_in) {
  const std::string a = canonical(a_in), b = canonical(b_in);
  if (point_class(a, b) != 0) return fl_neg_cik(a, b);
  const bool na = negative(a), nb = negative(b);
  if (!na && !nb) return cikar(a, b);
  std::string x = ayik(a), y = ayik(b);
  strip_signs(x, y);
  const int cmp = compare_signed(x, y);
  // Operands of unlike sign add their magnitudes. Two negatives leave |b| - |a|: -3 - (-8) is 8 -
  // 3 = "5".
  if (!na) return topla(x, y);
  if (!nb) return "-" + topla(x, y);
  if (cmp == 2) return cikar(y, x);
  if (cmp == 1) return "-" + cikar(x, y);
  return cikar(x, y);
}

std::string neg_carp(std::string_view a_in, std::string_view b_in) {
  std::string x = canonical(a_in), y = canonical(b_in);
  const bool one_negative = negative(x) != negative(y);
  strip_signs(x, y);
  if (!one_negative) return carp(x, y);
  std::string r = "-" + carp(x, y);
  // A zero product carries no sign: 0 * -5 gives "000", not "-000".
  if (!is_nonzero(r)) r.erase(0, 1);
  return r;
}

// ---- Operands with a point ---------------------------------------------------------

std::string fl_top(std::string_view a_in, std::string_view b_in) {
  std::string x = canonical(a_in), y = canonical(b_in);
  if (sign_class(x, y) != 0) return fl_neg_top(x, y);
  std::string fx, fy;
  split_both(x, y, fx, fy);
  pad_fractions(fx, fy);
  std::string i = topla(x, y);
  std::string f = topla(fx, fy);
  // The first digit of f is the carry out of the fractions. For 1.75 + 2.5, 75 + 50 gives "125",
  // so 1 is added to "03" and the result is "004.25".
  i = topla(i, f.substr(0, 1));
  return i + "." + f.substr(1);
}

std::string fl_cikar(std::string_view a_in, std::string_view b_in) {
  std::string x = canonical(a_in), y = canonical(b_in);
  if (sign_class(x, y) != 0) return fl_neg_cik(x, y);
  std::string fx, fy;
  split_both(x, y, fx, fy);
  pad_fractions(fx, fy);
  const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(fx.size());
  const int e = compare_signed(x, y);
  const int f = fl_buyuk(fx, fy);
  // With both parts of x larger, no borrow crosses the point and they can be subtracted apart.
  // cikar keeps the fraction's width: 5.75 - 2.7 gives "3" and "05".
  if (e == 1 && f == 1) return cikar(x, y) + "." + cikar(fx, fy);
  if (e == 0 && f == 0) return "0";
  // Here a borrow or a minus sign may cross the point, so both parts are joined into one integer
  // and the point goes back n places from the right: 1.5 - 1.25 is 150 - 125 = "025", then "0.25".
  return insert_point(cikar(x + fx, y + fy), n);
}

std::string fl_carp(std::string_view a_in, std::string_view b_in) {
  std::string x = canonical(a_in), y = canonical(b_in);
  if (sign_class(x, y) != 0) return fl_neg_carp(x, y);
  const int kind = point_class(x, y);
  if (kind != 1) x += kind == 3 ? "" : ".0";
  if (kind != 2) y += kind == 3 ? "" : ".0";
  std::string fx, fy;
  split_fraction(x, y, fx, fy, 3);
  fx = trim_trailing_zeros(fx);
  fy = trim_trailing_zeros(fy);
  const bool c = is_nonzero(x), d = is_nonzero(y);
  const bool both_points = kind == 3 || kind == 0;
  std::string r;
  if (both_points && !c && !d) {
    // carp returns fx.size() + fy.size() + 1 digits with a 0 in front; the rest is exactly the
    // fraction: 0.5 * 0.25 turns "0125" into "0.125".
    r = "0." + carp(fx, fy).substr(1);
  } else {
    std::string product;
    std::ptrdiff_t m;
    if (both_points) {
      m = static_cast<std::ptrdiff_t>(fx.size() + fy.size());
      if (c && !d) product = carp(x + fx, fy);
      else if (c && d) product = carp(x + fx, y + fy);
      else product = carp(y + fy, fx);
    } else if (kind == 1 && d) {
      product = carp(x + fx, y);
      m = static_cast<std::ptrdiff_t>(fx.size());
    } else {
      // Also reached when only the first operand has a point and the second is zero. y + fy is
      // then all zeros, so the product is zero whatever fx held.
      product = carp(y + fy, x);
      m = static_cast<std::ptrdiff_t>(fy.size());
    }
    r = trim_trailing_zeros(insert_point(product, m));
  }
  // Gives a whole product integer form, which fl_gercek_bolm needs to get rid of the point.
  return drop_zero_fraction(r);
}

// Turns signs into a sum or difference of magnitudes. The calls pass unsigned texts, so they do
// not come back here, and fl_cikar sets the sign itself: -2.5 + 1.5 is fl_cikar("1.5", "2.5"),
// "-1.0".
std::string fl_neg_top(std::string_view a_in, std::string_view b_in) {
  const std::string a = canonical(a_in), b = canonical(b_in);
  const bool na = negative(a), nb = negative(b);
  if (na && nb) return "-" + fl_top(magnitude(a), magnitude(b));
  if (na) return fl_cikar(b, magnitude(a));
  if (nb) return fl_cikar(a, magnitude(b));
  return fl_top(a, b);
}

std::string fl_neg_cik(std::string_view a_in, std::string_view b_in) {
  const std::string a = canonical(a_in), b = canonical(b_in);
  const bool na = negative(a), nb = negative(b);
  if (!na && nb) return fl_top(a, magnitude(b));
  if (na && !nb) return "-" + fl_top(magnitude(a), b);
  if (na && nb) return fl_cikar(magnitude(b), magnitude(a));
  return fl_cikar(a, b);
}

std::string fl_neg_carp(std::string_view a_in, std::string_view b_in) {
  std::string x = canonical(a_in), y = canonical(b_in);
  const bool one_negative = negative(x) != negative(y);
  strip_signs(x, y);
  if (!one_negative) return fl_carp(x, y);
  std::string r = "-" + fl_carp(x, y);
  // fl_carp has already dropped a zero fraction, so a zero product is a plain integer that
  // is_nonzero recognises.
  if (!is_nonzero(r)) r.erase(0, 1);
  return r;
}

// ---- Division -------------------------------------------------------------------------

std::string fl_bolm(std::string_view r_in, std::string_view b_in) {
  std::string r(r_in), b(b_in);
  for (char& c : r) c = digit_char(digit_value(c));
  for (char& c : b) c = digit_char(digit_value(c));
  if (b.empty() || !is_nonzero(b)) {
    zero_divisor = true;
    return std::string(r.size() + 17, '0');
  }
  // The zeros shift the remainder 17 places to the left, so the last 17 quotient digits are
  // fraction digits. The zero-divisor case above returns a text of the same length.
  r += "00000000000000000";
  return long_division(r, b).quotient;
}

std::string neg_bolm(std::string_view a_in, std::string_view b_in) {
  std::string x = canonical(a_in), y = canonical(b_in);
  const bool one_negative = negative(x) != negative(y);
  strip_signs(x, y);
  // Dividing magnitudes cuts the quotient towards zero for either sign.
  return one_negative ? "-" + bolm(x, y) : bolm(x, y);
}

std::string fl_gercek_bolm(std::string_view a_in, std::string_view b_in) {
  const std::string a = canonical(a_in), b = canonical(b_in);
  if (sign_class(a, b) != 0) return fl_neg_gercek_bolm(a, b);
  std::string x = a, y = b;
  const int kind = point_class(x, y);
  if (kind != 1) x += kind == 3 ? "" : ".0";
  if (kind != 2) y += kind == 3 ? "" : ".0";
  std::string fx, fy;
  split_fraction(x, y, fx, fy, 3);
  fx = trim_trailing_zeros(fx);
  fy = trim_trailing_zeros(fy);
  std::string scale = "1";
  append_zeros(scale, static_cast<std::ptrdiff_t>(std::max(fx.size(), fy.size())));
  // Both operands grow by the same power of ten, which leaves the quotient unchanged: 1.5 / 0.25
  // becomes 150 / 25 = "6". The power covers the longer fraction, so no point remains and bolm
  // does not call back here.
  const std::string xs = carp(a, scale);
  const std::string ys = carp(b, scale);
  return bolm(xs, ys);
}

std::string fl_neg_gercek_bolm(std::string_view a_in, std::string_view b_in) {
  std::string x = canonical(a_in), y = canonical(b_in);
  const bool one_negative = negative(x) != negative(y);
  strip_signs(x, y);
  return one_negative ? "-" + fl_gercek_bolm(x, y) : fl_gercek_bolm(x, y);
}

// ---- Comparison ------------------------------------------------------------------------

int compare_signed(std::string& a, std::string& b) {
  // The result is 0 for equal, 1 for a greater and 2 for b greater. Both arguments are left
  // without leading zeros, and only then does the longer integer have the larger magnitude; texts
  // with a point do not fit this rule.
  a = ayik(a);
  b = ayik(b);
  const bool na = negative(a), nb = negative(b);
  if (na && !nb) return 2;
  if (!na && nb) return 1;
  int r = 0;
  if (a.size() != b.size()) {
    r = a.size() < b.size() ? 2 : 1;
  } else {
    for (std::size_t i = 0; i < a.size(); ++i) {
      const int da = digit_value(a[i]), db = digit_value(b[i]);
      if (da != db) {
        r = da > db ? 1 : 2;
        break;
      }
    }
  }
  // Two negatives compare the other way round: "-7" is shorter than "-12" and gets 2, which
  // becomes 3 - 2 = 1.
  if (na && r != 0) r = 3 - r;
  return r;
}

bool is_nonzero(std::string_view s) { return ayik(canonical(s)) != "0"; }

// Uses the result codes of compare_signed and pads the shorter fraction in place on the right: "5"
// against "25" is 50 against 25 and gives 1.
int fl_buyuk(std::string& fa, std::string& fb) {
  const std::size_t n = std::max(fa.size(), fb.size());
  fa.append(n - fa.size(), '0');
  fb.append(n - fb.size(), '0');
  for (std::size_t i = 0; i < n; ++i) {
    const int da = digit_value(fa[i]), db = digit_value(fb[i]);
    if (da != db) return da > db ? 1 : 2;
  }
  return 0;
}

// ---- Small text routines -----------------------------------------------------------------

void split_fraction(std::string& a, std::string& b, std::string& fa, std::string& fb,
                    int kind) {
  const auto cut = [](std::string& x, std::string& fx) {
    const std::size_t p = x.find('.');
    if (p == std::string::npos) {
      fx.clear();
      return;
    }
    fx = x.substr(p + 1);
    x.erase(p);
  };
  // Kind 3 cuts both; an operand without a point then gets an empty fraction. Kind 0 changes
  // nothing.
  if (kind == 1 || kind == 3) cut(a, fa);
  if (kind == 2 || kind == 3) cut(b, fb);
  if (kind == 1) fb = "0";
  if (kind == 2) fa = "0";
}

// For fraction digits or a text with a point; an integer such as "100" would shrink to "1". At
// least one digit stays: "000" gives "0" and "12.00" gives "12.0".
std::string trim_trailing_zeros(std::string_view s) {
  std::size_t end = s.size();
  while (end > 1 && s[end - 1] == '0') --end;
  std::string t(s.substr(0, end));
  if (t.empty() || t.back() == '.') t += '0';
  return t;
}

std::string drop_zero_fraction(std::string_view s) {
  const std::size_t last = s.rfind('.');
  if (last == std::string_view::npos) return std::string(s);
  if (is_nonzero(s.substr(last + 1))) return std::string(s);
  return std::string(s.substr(0, s.find('.')));
}

// Puts the point n places from the right, with n held between 0 and the length: "125" gives "12.5"
// for 1 and ".125" for 3 or more.
std::string insert_point(std::string_view s, std::ptrdiff_t n) {
  const std::ptrdiff_t len = static_cast<std::ptrdiff_t>(s.size());
  const std::size_t cut = static_cast<std::size_t>(len - std::clamp<std::ptrdiff_t>(n, 0, len));
  std::string r(s.substr(0, cut));
  r += '.';
  r += s.substr(cut);
  return r;
}

void append_zeros(std::string& s, std::ptrdiff_t n) {
  if (n > 0) s.append(static_cast<std::size_t>(n), '0');
}

void strip_signs(std::string& a, std::string& b) {
  if (negative(a)) a.erase(0, 1);
  if (negative(b)) b.erase(0, 1);
}

void yerdeg(std::string& a, std::string& b) { a.swap(b); }

// Cuts the range to what src holds: start -2 with count 5 leaves the first three characters, and a
// range wholly outside gives an empty text.
std::string copy_range(std::string_view src, std::ptrdiff_t start, std::ptrdiff_t count) {
  const std::ptrdiff_t len = static_cast<std::ptrdiff_t>(src.size());
  if (count <= 0 || start >= len) return {};
  if (start < 0) {
    if (count + start <= 0) return {};
    count += start;
    start = 0;
  }
  count = std::min(count, len - start);
  return std::string(src.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(count)));
}

void append_digits(std::string& dst, std::string_view src, std::ptrdiff_t start,
                   std::ptrdiff_t count) {
  dst += copy_range(src, start, count);
}

// A non-digit counts as 0, so compare_signed can step over the "-" that two negative texts share.
int digit_value(char c) { return is_digit(c) ? c - '0' : 0; }

char digit_char(int k) { return k >= 0 && k <= 9 ? "0123456789"[k] : '0'; }

}  // namespace zelvo::decimal::literal
