#include "calc/expression_check.h"

#include <string>

#include "calc/char_class.h"
#include "rates/cp1254.h"

namespace zelvo::calc {
namespace {

bool allowedInArea(unsigned char c) {
  return isLetter(c) || isDigit(c) || isOperator(c) || c == '.' || c == ',' || isLineBreak(c);
}

bool letters(std::string_view s, std::size_t from, std::size_t count) {
  for (std::size_t k = from; k < from + count; ++k)
    if (!isLetter(static_cast<unsigned char>(s[k]))) return false;
  return true;
}

// The four-character window ending at i (i >= 3) shows one of the forms the keys never
// produce.
bool badWindow(std::string_view s, std::size_t i) {
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const bool lastThreeLetters = letters(s, i - 2, 3);
  if (at(i - 3) == '.' && lastThreeLetters) return true;        // a code right after a point
  if (isOperator(at(i - 3)) && lastThreeLetters) return true;   // a code without an amount
  if (at(i) == '.' && (at(i - 1) == '.' || at(i - 2) == '.')) return true;  // points too close
  if (letters(s, i - 3, 3) && at(i) == '.') return true;        // a point right after a code
  if (isOperator(at(i)) && at(i - 1) == '.') return true;       // an operator after a point
  return letters(s, i - 3, 4);                                  // a code longer than three
}

// Pasted text can hold "1.2.3USD" or "1.5USD2.5EUR", whose amount has no value.
bool amountWithTwoPoints(std::string_view s) {
  int points = 0;
  for (char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (isOperator(c)) points = 0;
    if (c == '.' && ++points > 1) return true;
  }
  return false;
}

}  // namespace

std::optional<unsigned char> CheckCharacters(std::string_view text) {
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (!allowedInArea(c)) return c;
  }
  return std::nullopt;
}

bool CheckSyntax(std::string_view s) {
  if (s.empty() || !isDigit(static_cast<unsigned char>(s[0]))) return false;
  for (std::size_t k = 1; k <= 3 && k < s.size(); ++k)
    if (isOperator(static_cast<unsigned char>(s[k]))) return false;
  for (std::size_t i = 4; i < s.size(); ++i)
    if (badWindow(s, i)) return false;
  return !amountWithTwoPoints(s);
}

Message badCharacterMessage(unsigned char ch) {
  std::string text = utf8ToCp1254("Hatalı karakter:");
  text += static_cast<char>(ch);
  return {text, {}, MessageIcon::Warning};
}

Message syntaxErrorMessage() {
  static const std::string text =
      utf8ToCp1254("Dizim hatası!\nKullanım:ParaMiktarı+Parabirimi+İşlem Operatorü.");
  return {text, {}, MessageIcon::Warning};
}

}  // namespace zelvo::calc
