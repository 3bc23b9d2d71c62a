#include "calc/calc_input.h"

#include <string_view>

#include "calc/calculate.h"
#include "calc/char_class.h"
#include "calc/letter_completion.h"
#include "rates/cp1254.h"

namespace zelvo::calc {
namespace {

constexpr unsigned char kSmallDotlessI = 0xFD;  // ı
constexpr unsigned char kCapitalDottedI = 0xDD;  // İ

// Letters a key may stand for, in the order they are tried. A character matches an entry
// when it equals it or its lower-case form (entry + 32); so ı matches twice, as itself
// and as the lower case of İ.
constexpr std::array<unsigned char, 23> kLetterTable = {
    kSmallDotlessI, 'U', 'S', 'D', 'A', 'C', 'H', 'F', 'G', 'B', 'P', 'L',
    'W', 'K', 'E', 'J', 'I', 'O', 'R', 'N', 'Y', kCapitalDottedI, 'T'};

bool isDigitOrPoint(unsigned char c) { return isDigit(c) || c == '.'; }

}  // namespace

void CalcInput::OnChar(unsigned char ch) {
  if (ch != kEnter && ch != kLineFeed) RefreshInputState();

  // An "=" that ends the text has no result behind it (its evaluation failed, or the
  // result was undone or erased). Whatever followed it would read as a new expression,
  // but the next "=" would still show the value of the one before: "2USD+5EUR=1USD="
  // with 2USD+5EUR's result. So nothing but Backspace and Enter follows such an "=";
  // Backspace removes it, and "=" typed again evaluates anew.
  if (c3() == '=' && ch != kBackspace && ch != kEnter) return;

  if (state_.lettersLocked == 0) {
    for (unsigned char entry : kLetterTable) {
      if (ch == entry || ch == entry + 32) {
        PushChar(ch);
        DispatchLetter(ch);
      }
    }
  }

  if (state_.inputPhase == 2 && isOperator(ch)) {
    PushChar(ch);
    const bool inserted = buffer_.defaultChar(ch);
    state_.inputPhase = 0;
    state_.pointAllowed = 1;
    // A full area that refused the "=" starts no evaluation: its result would not fit.
    if (ch == '=') {
      if (inserted)
        runEqualsPath();
      else
        sink_->show(areaFullMessage());
    }
    return;
  }

  if (ch == kBackspace || ch == kEnter) {
    buffer_.defaultChar(ch);
    return;
  }

  if (isDigit(ch) && state_.inputPhase == 0) {
    PushChar(ch);
    if (c1() == '.' && isDigit(c2()) && isDigit(c3()))
      state_.inputPhase = 1;
    else
      state_.lettersLocked = 0;
    buffer_.defaultChar(ch);
    return;
  }

  const bool pointInView = c1() == '.' || c2() == '.' || c3() == '.';
  if (!pointInView && !isOperator(c3()) && ch == '.') {
    if (state_.pointAllowed == 1) {
      PushChar('.');
      buffer_.defaultChar('.');
    }
    return;
  }

  if (ch == ',' && isDigit(c3()) && !pointInView) buffer_.defaultChar(',');
  // Every other character, control characters included, is dropped.
}

void CalcInput::RefreshInputState() {
  const std::string text = buffer_.text();
  std::array<unsigned char, 3> last{};
  std::size_t n = 0;  // characters seen, at most three are needed
  for (auto it = text.rbegin(); it != text.rend() && n < 3; ++it) {
    const auto c = static_cast<unsigned char>(*it);
    if (isLineBreak(c)) continue;
    last[2 - n] = c;
    ++n;
  }
  state_.lastChars = last;
  if (n == 0) state_.lettersLocked = 1;
  if (n == 1) {
    state_.lettersLocked = 0;
    state_.pointAllowed = 1;
  }

  const unsigned char a = c1(), b = c2(), c = c3();
  const bool threeLetters = isLetter(a) && isLetter(b) && isLetter(c);
  if (!isLetter(a) && a != '.' && !isLetter(b) && !isLetter(c)) state_.inputPhase = 0;
  if (a == '.' && isDigit(b) && isDigit(c)) state_.inputPhase = 1;
  if (n >= 1 && isDigit(a)) state_.pointAllowed = 1;
  if (threeLetters) state_.inputPhase = 2;
  if (isDigitOrPoint(a) && isDigit(b) && isDigit(c)) state_.lettersLocked = 0;
  if (isDigit(a) && isLetter(b) && isLetter(c)) {
    state_.lettersLocked = 0;
    state_.pointAllowed = 0;
    state_.inputPhase = 1;
  }
  if (threeLetters) state_.pointAllowed = 0;
  if (c == '.') state_.lettersLocked = 1;
  if (isOperator(b) && isLetter(a) && isDigit(c)) state_.pointAllowed = 1;
  if (isDigit(c)) state_.lettersLocked = 0;
  if (isOperator(c)) {
    state_.lettersLocked = 1;
    state_.inputPhase = 0;
  }
}

void CalcInput::PushChar(unsigned char ch) {
  if (ch == '.' && !isLetter(c2()) && !isLetter(c3())) state_.pointAllowed = 0;
  c1() = c2();
  c2() = c3();
  c3() = ch;
}

void CalcInput::DispatchLetter(unsigned char ch) {
  // Each test sees lastChars as the completion before it left them.
  if (isLetter(c1()) && isLetter(c2()) && isLetter(c3())) CompleteThirdLetter(ch);
  if (isDigit(c1()) && isLetter(c2()) && isLetter(c3())) CompleteSecondLetter(ch);
  const unsigned char a = c1();
  const bool amountBefore = (a == 0 || isDigitOrPoint(a) || isOperator(a)) && isDigit(c2());
  if (amountBefore || (!isLetter(c2()) && isLetter(c3()))) CompleteFirstLetter(ch);
}

void CalcInput::CompleteFirstLetter(unsigned char ch) {
  const std::string_view code = firstLetterCompletion(foldKey(ch));
  if (code.empty() || !buffer_.replaceSelection(code)) return;
  state_.pointAllowed = 0;
  if (code.size() == 3) {
    state_.lastChars = {static_cast<unsigned char>(code[0]), static_cast<unsigned char>(code[1]),
                        static_cast<unsigned char>(code[2])};
    state_.inputPhase = 2;
    state_.lettersLocked = 1;
  } else {
    c3() = static_cast<unsigned char>(code[0]);
    state_.inputPhase = 1;
  }
}

void CalcInput::CompleteSecondLetter(unsigned char ch) {
  const std::string_view rest = secondLetterCompletion(c2(), foldKey(ch));
  if (rest.empty() || !buffer_.replaceSelection(rest)) return;
  state_.lastChars = {c2(), static_cast<unsigned char>(rest[0]),
                      static_cast<unsigned char>(rest[1])};
  state_.inputPhase = 2;
  state_.pointAllowed = 0;
}

void CalcInput::CompleteThirdLetter(unsigned char ch) {
  const std::string_view last = thirdLetterCompletion(c1(), c2(), foldKey(ch));
  if (last.empty() || !buffer_.replaceSelection(last)) return;
  c3() = static_cast<unsigned char>(last[0]);
  state_.inputPhase = 2;
  state_.lettersLocked = 1;
  state_.pointAllowed = 0;
}

void CalcInput::runEqualsPath() {
  const CalcOutcome outcome = calculateText(evaluator_, buffer_.text(), *sink_);
  if (!outcome.text.empty() && !buffer_.replaceSelection(outcome.text)) sink_->show(areaFullMessage());
}

Message areaFullMessage() {
  static const Message message{
      utf8ToCp1254("Hesap alanı dolu!\nAlan en çok 5000 karakter alır; sonuç yazılamadı."), {},
      MessageIcon::Warning};
  return message;
}

}  // namespace zelvo::calc
