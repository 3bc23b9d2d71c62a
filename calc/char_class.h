#pragma once
// Character classes of the calculation area. They work on code page 1254 bytes and are
// deliberately ASCII only: Turkish letters (ı, İ, ş, ...) are neither letters nor digits
// here, which is what keeps them out of amounts and currency codes.

#include "rates/ascii.h"

namespace zelvo::calc {

inline constexpr unsigned char kBackspace = 8;
inline constexpr unsigned char kLineFeed = 10;
inline constexpr unsigned char kEnter = 13;

constexpr bool isDigit(unsigned char c) { return ascii::isDigit(static_cast<char>(c)); }

constexpr bool isLetter(unsigned char c) { return ascii::isLetter(static_cast<char>(c)); }

// "=" counts as an operator: it ends a term like the four arithmetic signs.
constexpr bool isOperator(unsigned char c) {
  return c == '+' || c == '-' || c == '*' || c == '/' || c == '=';
}

constexpr bool isLineBreak(unsigned char c) { return c == '\r' || c == '\n'; }

}  // namespace zelvo::calc
