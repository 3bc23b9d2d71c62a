#pragma once
// The routines of decimal.h on operands already read (see operand.h). They call one
// another in the documented dispatch order without reading the texts again.

#include <string>
#include <string_view>

#include "decimal/decimal.h"
#include "decimal/operand.h"

namespace zelvo::decimal::detail {

std::string topla(const Number& a, const Number& b);
std::string cikar(const Number& a, const Number& b);
std::string carp(const Number& a, const Number& b);
std::string bolm(const Number& a, const Number& b);
std::string neg_top(const Number& a, const Number& b);
std::string neg_cik(const Number& a, const Number& b);
std::string neg_carp(const Number& a, const Number& b);
std::string fl_top(const Number& a, const Number& b);
std::string fl_cikar(const Number& a, const Number& b);
std::string fl_carp(const Number& a, const Number& b);
std::string fl_neg_top(const Number& a, const Number& b);
std::string fl_neg_cik(const Number& a, const Number& b);
std::string fl_neg_carp(const Number& a, const Number& b);
std::string neg_bolm(const Number& a, const Number& b);
std::string fl_gercek_bolm(const Number& a, const Number& b);
std::string fl_neg_gercek_bolm(const Number& a, const Number& b);

// is_nonzero of a result text: true when it has a point or a non-zero digit.
bool result_is_nonzero(std::string_view text);

// The fraction digits of x; "0" for an integer.
std::string_view fraction_of(const Number& x);

// bolm(a, b) and whether b is zero.
Division divide(const Number& a, const Number& b);

// "-" in front of text when negative.
std::string signed_text(bool negative, std::string text);

}  // namespace zelvo::decimal::detail
