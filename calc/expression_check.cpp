#include "calc/expression_check.h"

#include <array>
#include <string>

#include "calc/char_class.h"
#include "rates/cp1254.h"
#include "rates/decimal_comma.h"
#include "rates/no_rate.h"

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
  const auto allowed = [&](std::size_t k) { return kAllowed[static_cast<unsigned char>(text[k])]; };
  std::size_t i = 0;
  // Blocks of eight without a branch per character; a block with a bad character is
  // searched below.
  for (; i + 8 <= text.size(); i += 8) {
    bool all = true;
    for (std::size_t k = i; k < i + 8; ++k) all &= allowed(k);
    if (!all) break;
  }
  for (; i < text.size(); ++i)
    if (!allowed(i)) return static_cast<unsigned char>(text[i]);
  return std::nullopt;
}

// Character kinds for the syntax check, one lookup per character.
enum Kind : unsigned char { kOther, kDigit, kLetter, kOperator, kPoint };
constexpr auto kKinds = [] {
  std::array<Kind, 256> t{};
  for (int i = 0; i < 256; ++i) {
    const auto c = static_cast<unsigned char>(i);
    t[static_cast<std::size_t>(i)] = isDigit(c) ? kDigit : isLetter(c) ? kLetter : isOperator(c) ? kOperator
                                     : c == '.' ? kPoint : kOther;
  }
  return t;
}();

// The amount of s[start, end) as written, line breaks left out, when a "," in it
// separates no thousands; nothing when every comma stands right.
static std::optional<std::string> misplacedComma(std::string_view s, std::size_t start,
                                                 std::size_t end) {
  std::string amount;
  for (std::size_t k = start; k < end; ++k)
    if (!isLineBreak(static_cast<unsigned char>(s[k]))) amount += s[k];
  if (commasSeparateThousands(amount)) return std::nullopt;
  return amount;
}

// One pass. Every rule of the four-character window s[i - 3 .. i] (i >= 4) needs its
// last character s[i] to be a letter, a point or an operator, so digits are passed
// over; "letters in a row" is kept as a count instead of being read again. An amount's
// commas are read again only when it has one, when the amount ends.
SyntaxCheck CheckSyntax(std::string_view s) {
  if (s.empty() || !isDigit(static_cast<unsigned char>(s[0]))) return {SyntaxFault::Form, {}};
  const auto kind = [&](std::size_t k) { return kKinds[static_cast<unsigned char>(s[k])]; };
  std::size_t letterRun = 0;  // letters in a row ending at i
  int points = 0;             // points of the amount being read
  std::size_t amountStart = 0;  // where the amount being read began (s[0] is a digit)
  bool amountOpen = true, amountHasComma = false;
  const auto amountEnds = [&](std::size_t end) -> std::optional<std::string> {
    const bool check = amountOpen && amountHasComma;
    amountOpen = amountHasComma = false;
    return check ? misplacedComma(s, amountStart, end) : std::nullopt;
  };
  for (std::size_t i = 1; i < s.size(); ++i) {
    const Kind c = kind(i);
    if (c == kDigit || c == kPoint || s[i] == ',') {
      if (!amountOpen) amountStart = i;
      amountOpen = true;
      amountHasComma |= s[i] == ',';
    } else if (c != kOther) {  // a letter or an operator; line breaks stay in the amount
      if (auto amount = amountEnds(i)) return {SyntaxFault::MisplacedComma, std::move(*amount)};
    }
    if (c == kDigit) {
      letterRun = 0;
      continue;
    }
    const std::size_t previousRun = letterRun;
    letterRun = c == kLetter ? letterRun + 1 : 0;
    if (c == kOperator) {
      if (i <= 3) return {SyntaxFault::Form, {}};  // an operator among the first four characters
      points = 0;
    }
    // An amount (everything between two operators) with two points: "1.2.3USD",
    // "1.5USD2.5EUR", pasted forms with no value.
    if (c == kPoint && ++points > 1) return {SyntaxFault::Form, {}};
    if (i < 4) continue;
    const Kind before = kind(i - 3);
    const bool formFault =
        (letterRun >= 3 && (before == kPoint || before == kOperator)) ||  // a code after a point or an operator
        (c == kPoint && (kind(i - 1) == kPoint || kind(i - 2) == kPoint)) ||  // points too close
        (previousRun >= 3 && c == kPoint) ||                                 // a point right after a code
        (c == kOperator && kind(i - 1) == kPoint) ||                         // an operator after a point
        letterRun >= 4;                                                      // a code longer than three
    if (formFault) return {SyntaxFault::Form, {}};
  }
  if (auto amount = amountEnds(s.size())) return {SyntaxFault::MisplacedComma, std::move(*amount)};
  return {};
}

Message badCharacterMessage(unsigned char ch) {
  std::string text = utf8ToCp1254("Hatalı karakter:");
  text += static_cast<char>(ch);
  return {text, {}, MessageIcon::Warning};
}

Message misplacedCommaMessage(std::string_view amount) {
  const std::optional<std::string> pointForm = decimalCommaAsPoint(amount);
  const std::string hint =
      pointForm ? decimalPointHint(*pointForm)
                : utf8ToCp1254(" (virgül yalnız üç basamaklı grupları ayırır: 1,000)");
  return {utf8ToCp1254("Geçersiz miktar: ") + std::string(amount) + hint, {}, MessageIcon::Warning};
}

Message syntaxErrorMessage() {
  static const std::string text =
      utf8ToCp1254("Dizim hatası!\nKullanım:ParaMiktarı+Parabirimi+İşlem Operatorü.");
  return {text, {}, MessageIcon::Warning};
}

}  // namespace zelvo::calc
