#pragma once
// The result texts of the decimal routines rebuilt from exact GMP values: each
// routine's length, sign and point rules applied to digits that GMP computed. The
// operands are valid decimal strings (optional "-", digits, optional "." and digits).

#include <gmpxx.h>

#include <string>

namespace zelvo::decimal::test {

// topla(a, b) and every addition it dispatches to.
std::string expected_sum(const std::string& a, const std::string& b);
// cikar(a, b) and every subtraction it dispatches to.
std::string expected_difference(const std::string& a, const std::string& b);
// carp(a, b) and every multiplication it dispatches to.
std::string expected_product(const std::string& a, const std::string& b);
// bolm(a, b); zero_divisor tells whether the divisor is zero.
std::string expected_quotient(const std::string& a, const std::string& b, bool& zero_divisor);
// fl_bolm(r, b) for digit texts r and b, b not zero.
std::string expected_fraction_digits(const std::string& r, const std::string& b);

}  // namespace zelvo::decimal::test
