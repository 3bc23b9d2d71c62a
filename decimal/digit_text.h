#pragma once
// Kernels on plain digit texts (characters "0"-"9" only, leading zeros allowed).

#include <cstddef>
#include <string>
#include <string_view>

namespace zelvo::decimal::detail {

// The digits from the first non-zero one; the last "0" when all are zero; "" for "".
std::string_view strip_leading_zeros(std::string_view digits);

bool has_nonzero_digit(std::string_view digits);

// Compares the values of two digit texts: -1, 0 or 1.
int compare_values(std::string_view x, std::string_view y);

// Compares two fraction digit texts as fractions (the shorter padded with zeros).
int compare_fractions(std::string_view x, std::string_view y);

// x + y into out[0, width), right-aligned with leading zeros; width is more than
// the length of the longer operand.
void add_digits(std::string_view x, std::string_view y, char* out, std::size_t width);

// x - y into out[0, width) as above; requires x >= y and width at least the length
// of the longer operand.
void subtract_digits(std::string_view x, std::string_view y, char* out, std::size_t width);

// A digit text given in two parts and read as if they were joined, which spares the
// joining.
struct DigitPieces {
  DigitPieces() = default;
  DigitPieces(std::string_view first, std::string_view second = {}) : head(first), tail(second) {}

  std::string_view head, tail;
  std::size_t size() const { return head.size() + tail.size(); }
};

// x * y into out[0, width) as above; the product fits in width.
void multiply_digits(DigitPieces x, DigitPieces y, char* out, std::size_t width);

// Fraction digits without trailing zeros, at least one digit ("50" -> "5", "00" -> "0").
std::string_view trim_fraction(std::string_view fraction);

// a, then b, then `zeros` zero digits, as one text. Up to 64 digits (every number of
// the calculator) stay inside the object, sparing an allocation.
class JoinedDigits {
 public:
  JoinedDigits(std::string_view a, std::string_view b, std::size_t zeros);
  JoinedDigits(const JoinedDigits&) = delete;
  JoinedDigits& operator=(const JoinedDigits&) = delete;

  std::string_view view() const { return {data_, size_}; }
  std::size_t size() const { return size_; }

 private:
  char inline_[64];
  std::string long_;
  char* data_ = inline_;
  std::size_t size_ = 0;
};

}  // namespace zelvo::decimal::detail
