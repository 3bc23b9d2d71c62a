#pragma once
// How the arithmetic routines read their operand texts.

#include <string>
#include <string_view>

namespace zelvo::decimal::detail {

// A number as sign, integer digits and fraction digits, viewing the caller's text.
struct Number {
  bool negative = false;
  bool has_point = false;
  std::string_view int_digits;   // at least one digit
  std::string_view frac_digits;  // at least one digit when has_point, else empty

  Number magnitude() const {
    Number m = *this;
    m.negative = false;
    return m;
  }
};

// Reads a text by the rules in decimal.h: a leading "-" is the sign, the first "."
// the point, other non-digits count as "0", a missing digit group as "0". The views
// point into the text, or into this object when the text had to be rewritten, so an
// Operand is neither copied nor moved.
class Operand {
 public:
  explicit Operand(std::string_view text);
  Operand(const Operand&) = delete;
  Operand& operator=(const Operand&) = delete;

  const Number& number() const { return number_; }

 private:
  std::string rewritten_;
  Number number_;
};

// The text with every character that is not a digit, a leading "-" or the first "."
// replaced by "0"; missing digit groups stay missing.
std::string with_digits_only(std::string_view text);

}  // namespace zelvo::decimal::detail
