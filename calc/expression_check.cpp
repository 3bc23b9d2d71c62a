#include "calc/expression_check.h"

#include <array>
#include <string>

#include "calc/char_class.h"
#include "rates/cp1254.h"

namespace zelvo::calc {
namespace {

constexpr bool allowedInArea(unsigned char c) {
  return isLetter(c) || isDigit(c) || isOperator(c) || c == '.' || c == ',' || isLineBreak(c);
}

// One lookup per character instead of a chain of compares.
constexpr auto kAllowed = [] {
  std::array<bool, 256> t{};
  for (int c = 0; c < 256; ++c) t[static_cast<std::size_t>(c)] = allowedInArea(static_cast<unsigned char>(c));
  return t;
}();

}  // namespace

std::optional<unsigned char> CheckCharacters(std::string_view text) {
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (!kAllowed[c]) return c;
  }
  return std::nullopt;
}

// One pass. Every rule of the four-character window s[i - 3 .. i] (i >= 4) needs its
// last character s[i] to be a letter, a point or an operator, so digits are passed
// over; "letters in a row" is kept as a count instead of being read again.
bool CheckSyntax(std::string_view s) {
  if (s.empty() || !isDigit(static_cast<unsigned char>(s[0]))) return false;
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  std::size_t letterRun = 0;  // letters in a row ending at i
  int points = 0;             // points of the amount being read
  for (std::size_t i = 1; i < s.size(); ++i) {
    const unsigned char c = at(i);
    const std::size_t previousRun = letterRun;
    letterRun = isLetter(c) ? letterRun + 1 : 0;
    if (isDigit(c)) continue;
    if (isOperator(c)) {
      if (i <= 3) return false;  // an operator among the first four characters
      points = 0;
    }
    // An amount (everything between two operators) with two points: "1.2.3USD",
    // "1.5USD2.5EUR", pasted forms with no value.
    if (c == '.' && ++points > 1) return false;
    if (i < 4) continue;
    const unsigned char before = at(i - 3);
    if (letterRun >= 3 && (before == '.' || isOperator(before))) return false;  // a code after a point or an operator
    if (c == '.' && (at(i - 1) == '.' || at(i - 2) == '.')) return false;      // points too close
    if (previousRun >= 3 && c == '.') return false;                             // a point right after a code
    if (isOperator(c) && at(i - 1) == '.') return false;                        // an operator after a point
    if (letterRun >= 4) return false;                                           // a code longer than three
  }
  return true;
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
