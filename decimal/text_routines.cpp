// Normalisation, comparison, the sign and point tests, and the small text routines.
#include <algorithm>

#include "decimal/decimal.h"
#include "decimal/digit_text.h"
#include "decimal/operand.h"

namespace zelvo::decimal {
namespace {

bool starts_negative(std::string_view s) { return !s.empty() && s[0] == '-'; }

}  // namespace

// with_digits_only leaves digits, at most one leading "-" and at most one point, so only leading
// zeros remain to be handled here. Trailing fraction zeros are kept, and an empty text gives "0".
std::string ayik(std::string_view text) {
  const std::string s = detail::with_digits_only(text);
  const bool negative = starts_negative(s);
  const bool point = s.find('.') != std::string::npos;
  if (!negative) {
    std::size_t i = s.find_first_not_of('0');
    if (i == std::string::npos) return "0";
    // One zero stays in front of a point when zeros were skipped ("000.5" -> "0.5").
    if (point && i > 0 && s[i] == '.') --i;
    return s.substr(i);
  }
  // The search cannot fail, since the point itself is not a zero. "-00.5" stops at the point and
  // steps back one zero to give "-0.5"; "-.5" has no zero to step back to and stays as it is. The
  // sign stays even on "-0.0".
  if (point) {
    std::size_t i = s.find_first_not_of('0', 1);  // a point stops it
    if (s[i] == '.' && s[i - 1] == '0') --i;
    return "-" + s.substr(i);
  }
  if (s.size() <= 2) return s == "-0" ? "0" : s;
  const std::size_t i = s.find_first_not_of('0', 1);
  return i == std::string::npos ? "0" : "-" + s.substr(i);
}

int sign_class(std::string_view a, std::string_view b) {
  return (starts_negative(a) ? 1 : 0) | (starts_negative(b) ? 2 : 0);
}

// Bit 1 stands for a and bit 2 for b, so the result is the kind that split_fraction takes.
int point_class(std::string_view a, std::string_view b) {
  return (a.find('.') != std::string_view::npos ? 1 : 0) | (b.find('.') != std::string_view::npos ? 2 : 0);
}

// Returns 0 for equal, 1 when a is larger, 2 when b is, and leaves both arguments normalised. With
// leading zeros gone, the longer of two whole numbers has the larger magnitude.
int compare_signed(std::string& a, std::string& b) {
  a = ayik(a);
  b = ayik(b);
  const bool na = starts_negative(a), nb = starts_negative(b);
  if (na != nb) return na ? 2 : 1;
  int r = 0;
  if (a.size() != b.size()) {
    r = a.size() < b.size() ? 2 : 1;
  } else {
    for (std::size_t i = 0; i < a.size() && r == 0; ++i) {
      const int da = digit_value(a[i]), db = digit_value(b[i]);
      if (da != db) r = da > db ? 1 : 2;
    }
  }
  // Among negatives the larger magnitude is the smaller number, so 1 and 2 trade places: "-12"
  // against "-5" gives 1 by length, then 2.
  return na && r != 0 ? 3 - r : r;
}

// A text with a point counts as nonzero whatever its digits: "0.0" gives true, "000" false.
bool is_nonzero(std::string_view s) {
  const detail::Operand x(s);
  return x.number().has_point || detail::has_nonzero_digit(x.number().int_digits);
}

// Fractions line up at the left, so the shorter is padded on the right: "5" against "45" compares
// as "50" and "45" and gives 1. The padding stays in the caller's strings.
int fl_buyuk(std::string& fa, std::string& fb) {
  const std::size_t n = std::max(fa.size(), fb.size());
  fa.resize(n, '0');
  fb.resize(n, '0');
  for (std::size_t i = 0; i < n; ++i) {
    const int da = digit_value(fa[i]), db = digit_value(fb[i]);
    if (da != db) return da > db ? 1 : 2;
  }
  return 0;
}

void split_fraction(std::string& a, std::string& b, std::string& fa, std::string& fb, int kind) {
  const auto cut = [](std::string& x, std::string& fx) {
    const std::size_t p = x.find('.');
    if (p == std::string::npos) {
      fx.clear();
      return;
    }
    fx = x.substr(p + 1);
    x.erase(p);
  };
  if (kind == 1 || kind == 3) cut(a, fa);
  if (kind == 2 || kind == 3) cut(b, fb);
  if (kind == 1) fb = "0";
  if (kind == 2) fa = "0";
}

// Zeros go whether or not there is a point, so "100" becomes "1"; "3.00" becomes "3.0".
std::string trim_trailing_zeros(std::string_view s) {
  std::size_t end = s.size();
  while (end > 1 && s[end - 1] == '0') --end;
  std::string t(s.substr(0, end));
  if (t.empty() || t.back() == '.') t += '0';
  return t;
}

std::string drop_zero_fraction(std::string_view s) {
  const std::size_t last = s.rfind('.');
  if (last == std::string_view::npos || is_nonzero(s.substr(last + 1))) return std::string(s);
  return std::string(s.substr(0, s.find('.')));
}

// n counts digits from the right: "1234" with 2 gives "12.34". Beyond the length no zeros are
// added, so "5" with 3 gives ".5".
std::string insert_point(std::string_view s, std::ptrdiff_t n) {
  const std::ptrdiff_t len = static_cast<std::ptrdiff_t>(s.size());
  const std::size_t cut = static_cast<std::size_t>(len - std::clamp<std::ptrdiff_t>(n, 0, len));
  std::string r;
  r.reserve(s.size() + 1);
  r += s.substr(0, cut);
  r += '.';
  r += s.substr(cut);
  return r;
}

void append_zeros(std::string& s, std::ptrdiff_t n) {
  if (n > 0) s.append(static_cast<std::size_t>(n), '0');
}

void strip_signs(std::string& a, std::string& b) {
  if (starts_negative(a)) a.erase(0, 1);
  if (starts_negative(b)) b.erase(0, 1);
}

void yerdeg(std::string& a, std::string& b) { a.swap(b); }

std::string copy_range(std::string_view src, std::ptrdiff_t start, std::ptrdiff_t count) {
  const std::ptrdiff_t len = static_cast<std::ptrdiff_t>(src.size());
  if (count <= 0 || start >= len) return {};
  // Positions before the text use up count: start -2 with count 4 copies the first two characters.
  if (start < 0) {
    if (count + start <= 0) return {};
    count += start;
    start = 0;
  }
  count = std::min(count, len - start);
  return std::string(src.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(count)));
}

void append_digits(std::string& dst, std::string_view src, std::ptrdiff_t start, std::ptrdiff_t count) {
  dst += copy_range(src, start, count);
}

int digit_value(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

char digit_char(int k) { return k >= 0 && k <= 9 ? "0123456789"[k] : '0'; }

}  // namespace zelvo::decimal
