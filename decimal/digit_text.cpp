#include "decimal/digit_text.h"

#include <algorithm>
#include <cstring>

#include "decimal/limbs.h"
#include "decimal/word_arithmetic.h"

namespace zelvo::decimal::detail {

std::string_view strip_leading_zeros(std::string_view digits) {
  const std::size_t i = digits.find_first_not_of('0');
  if (i == std::string_view::npos) return digits.empty() ? digits : digits.substr(digits.size() - 1);
  return digits.substr(i);
}

bool has_nonzero_digit(std::string_view digits) {
  return digits.find_first_not_of('0') != std::string_view::npos;
}

int compare_values(std::string_view x, std::string_view y) {
  x = strip_leading_zeros(x);
  y = strip_leading_zeros(y);
  if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
  const int c = x.compare(y);
  return (c > 0) - (c < 0);
}

int compare_fractions(std::string_view x, std::string_view y) {
  const std::size_t common = std::min(x.size(), y.size());
  const int c = x.substr(0, common).compare(y.substr(0, common));
  if (c != 0) return c < 0 ? -1 : 1;
  if (has_nonzero_digit(x.substr(common))) return 1;
  if (has_nonzero_digit(y.substr(common))) return -1;
  return 0;
}

// The carries are computed, never tested: a compiler that turns "s >= 10" into a
// branch makes every column a coin toss for the branch predictor on random digits.
// A column sum s is at most 9 + 9 + 1 = 19, so s + 6 reaches 16 exactly when s >= 10
// and stays below 32: bit 4 is the carry.
namespace {
inline unsigned carry_of(unsigned s) { return (s + 6) >> 4; }
}  // namespace

void add_digits(std::string_view x, std::string_view y, char* out, std::size_t width) {
  if (x.size() < y.size()) std::swap(x, y);
  const std::size_t lx = x.size(), ly = y.size();
  const char* px = x.data() + lx;
  const char* py = y.data() + ly;
  char* po = out + width;
  unsigned carry = 0;
  std::size_t k = 0;
  for (; k < ly; ++k) {  // both operands have a digit in this column
    const unsigned s = static_cast<unsigned>(*--px - '0') + static_cast<unsigned>(*--py - '0') + carry;
    carry = carry_of(s);
    *--po = static_cast<char>('0' + s - 10 * carry);
  }
  for (; k < lx && k < width; ++k) {  // only x has
    const unsigned s = static_cast<unsigned>(*--px - '0') + carry;
    carry = carry_of(s);
    *--po = static_cast<char>('0' + s - 10 * carry);
  }
  if (k < width) {
    *--po = static_cast<char>('0' + carry);
    std::memset(out, '0', static_cast<std::size_t>(po - out));
  }
}

void subtract_digits(std::string_view x, std::string_view y, char* out, std::size_t width) {
  const std::size_t lx = x.size(), ly = y.size();
  const std::size_t n = std::min(width, std::max(lx, ly));
  unsigned borrow = 0;
  // -10 <= d <= 9: the sign bit is the borrow, computed like the carry above.
  const auto column = [&](std::size_t k, int dx, int dy) {
    const int d = dx - dy - static_cast<int>(borrow);
    borrow = static_cast<unsigned>(d) >> 31;
    out[width - 1 - k] = static_cast<char>('0' + d + 10 * static_cast<int>(borrow));
  };
  const std::size_t both = std::min(n, std::min(lx, ly));
  std::size_t k = 0;
  for (; k < both; ++k) column(k, x[lx - 1 - k] - '0', y[ly - 1 - k] - '0');
  for (; k < n && k < lx; ++k) column(k, x[lx - 1 - k] - '0', 0);
  for (; k < n; ++k) column(k, 0, y[ly - 1 - k] - '0');
  std::memset(out, '0', width - n);
}

void multiply_digits(DigitPieces x, DigitPieces y, char* out, std::size_t width) {
  if (x.size() + y.size() <= kWordDigits) {
    // The product is below 10^38: one multiplication of two words.
    word_to_digits(digits_to_word({x.head, x.tail}, 0) * digits_to_word({y.head, y.tail}, 0), out, width);
    return;
  }
  limbs_to_digits(multiply(limbs_from_digits({x.head, x.tail}, 0), limbs_from_digits({y.head, y.tail}, 0)), out,
                  width);
}

std::string_view trim_fraction(std::string_view fraction) {
  while (fraction.size() > 1 && fraction.back() == '0') fraction.remove_suffix(1);
  return fraction;
}

JoinedDigits::JoinedDigits(std::string_view a, std::string_view b, std::size_t zeros)
    : size_(a.size() + b.size() + zeros) {
  if (size_ > sizeof inline_) {
    long_.resize(size_);
    data_ = long_.data();
  }
  // std::copy, not memcpy: an empty view may hold a null pointer.
  char* end = std::copy(a.begin(), a.end(), data_);
  end = std::copy(b.begin(), b.end(), end);
  std::fill(end, end + zeros, '0');
}

}  // namespace zelvo::decimal::detail
