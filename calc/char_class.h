#pragma once
// Character classes of the calculation area. They work on code page 1254 bytes and are
// deliberately ASCII only: Turkish letters (ı, İ, ş, ...) are neither letters nor digits
// here, which is what keeps them out of amounts and currency codes.

namespace zelvo::calc {

inline constexpr unsigned char kBackspace = 8;
inline constexpr unsigned char kLineFeed = 10;
inline constexpr unsigned char kEnter = 13;

constexpr bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

constexpr bool isLetter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// "=" counts as an operator: it ends a term like the four arithmetic signs.
constexpr bool isOperator(unsigned char c) {
  return c == '+' || c == '-' || c == '*' || c == '/' || c == '=';
}

constexpr bool isLineBreak(unsigned char c) { return c == '\r' || c == '\n'; }

}  // namespace zelvo::calc
