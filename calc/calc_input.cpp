#include "calc/calc_input.h"

#include <algorithm>
#include <string_view>

#include "calc/calculate.h"
#include "calc/char_class.h"
#include "calc/letter_completion.h"
#include "calc/text_buffer.h"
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

KeyOutcome CalcInput::OnChar(unsigned char ch) {
  if (ch != kEnter && ch != kLineFeed) RefreshInputState();

  // An "=" without a result (its evaluation failed, or the result was undone or erased):
  // whatever followed it would read as a new expression, but the next "=" would still
  // show the value of the one before: "2USD+5EUR=1USD=" with 2USD+5EUR's result. So
  // nothing but Backspace and Enter follows such an "="; Backspace removes it, and "="
  // typed again evaluates anew. Judged at the caret: a digit typed back inside an amount,
  // or over the whole text, follows no "=".
  if (ch != kBackspace && ch != kEnter && caretFollowsBareEquals()) return KeyOutcome::AfterBareEquals;

  if (isLetter(ch) || ch == kSmallDotlessI || ch == kCapitalDottedI) {
    // A letter is never inserted itself: it completes a code, or nothing.
    if (state_.lettersLocked != 0)
      return state_.inputPhase == 2 ? KeyOutcome::OnlyOperatorAfterCode : KeyOutcome::CodeNeedsAmount;
    Completion done = Completion::None;
    for (unsigned char entry : kLetterTable) {
      if (ch == entry || ch == entry + 32) {
        PushChar(ch);
        done = std::max(done, DispatchLetter(ch));
      }
    }
    return done == Completion::Inserted ? KeyOutcome::Taken
           : done == Completion::NoRoom ? KeyOutcome::AreaFull
                                        : KeyOutcome::NoSuchCode;
  }

  if (isOperator(ch)) {
    if (state_.inputPhase != 2) return KeyOutcome::OperatorNeedsCode;
    PushChar(ch);
    const bool inserted = buffer_.defaultChar(ch);
    state_.inputPhase = 0;
    state_.pointAllowed = 1;
    // A full area that refused the "=" starts no evaluation: its result would not fit.
    if (ch == '=' && !inserted) sink_->show(areaFullMessage());
    if (ch == '=' && inserted && evaluates_) runEqualsPath();
    return inserted ? KeyOutcome::Taken : KeyOutcome::AreaFull;
  }

  if (ch == kBackspace) {
    buffer_.defaultChar(ch);
    return KeyOutcome::Taken;
  }
  if (ch == kEnter) return buffer_.defaultChar(ch) ? KeyOutcome::Taken : KeyOutcome::AreaFull;

  if (isDigit(ch)) {
    if (state_.inputPhase == 2) return KeyOutcome::OnlyOperatorAfterCode;
    if (state_.inputPhase != 0)
      return c1() == '.' && isDigit(c2()) && isDigit(c3()) ? KeyOutcome::TwoDecimalsAtMost
                                                           : KeyOutcome::CodeIncomplete;
    PushChar(ch);
    if (c1() == '.' && isDigit(c2()) && isDigit(c3()))
      state_.inputPhase = 1;
    else
      state_.lettersLocked = 0;
    return buffer_.defaultChar(ch) ? KeyOutcome::Taken : KeyOutcome::AreaFull;
  }

  const bool pointInView = c1() == '.' || c2() == '.' || c3() == '.';
  if (ch == '.') {
    if (pointInView || isOperator(c3()) || state_.pointAllowed != 1) return KeyOutcome::PointNotHere;
    PushChar('.');
    return buffer_.defaultChar('.') ? KeyOutcome::Taken : KeyOutcome::AreaFull;
  }

  if (ch == ',') {
    if (!isDigit(c3()) || pointInView) return KeyOutcome::CommaNotHere;
    return buffer_.defaultChar(',') ? KeyOutcome::Taken : KeyOutcome::AreaFull;
  }
  // Every other character, control characters included, is dropped.
  return KeyOutcome::NotInArea;
}

bool CalcInput::caretFollowsBareEquals() const {
  const std::string text = buffer_.text();
  const EditBuffer::Selection selection = buffer_.selection();
  for (std::size_t k = selection.end; k < text.size(); ++k)
    if (!isLineBreak(static_cast<unsigned char>(text[k]))) return false;  // a result follows
  for (std::size_t k = selection.start; k > 0; --k) {
    const auto c = static_cast<unsigned char>(text[k - 1]);
    if (!isLineBreak(c)) return c == '=';
  }
  return false;
}

PasteOutcome CalcInput::paste(std::string_view text) {
  // The closing "=", if any: the last character that is not a line break.
  std::size_t closing = text.find_last_not_of("\r\n");
  if (closing != std::string_view::npos && text[closing] != '=') closing = std::string_view::npos;

  // A trial on a copy of the area, with the same rules and state, evaluating nothing.
  TextBuffer trial(buffer_.limit());
  trial.setText(buffer_.text());
  const EditBuffer::Selection selection = buffer_.selection();
  trial.select(selection.start, selection.end);
  RecordingSink unused;
  CalcInput typist(trial, evaluator_, unused);
  typist.state_ = state_;
  typist.evaluates_ = false;

  InputState beforeClosing;
  std::string ahead;  // letters of a completed code after the key that completed it
  std::size_t number = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n' && i > 0 && text[i - 1] == '\r') continue;  // CR LF is one line break
    ++number;
    if (!ahead.empty() && ascii::toUpper(static_cast<char>(c)) == ahead.front()) {
      ahead.erase(0, 1);
      continue;
    }
    ahead.clear();
    // A whole code of the rates in use: three letters where a code may begin go in as
    // they are. No key completes the bulletin's further currencies (RUB, AED, ...), so
    // pasting is how they reach the area.
    const std::string code = ascii::toUpper(text.substr(i, 3));
    if (isLetter(c) && code.size() == 3 && (i + 3 == text.size() || !isLetter(static_cast<unsigned char>(text[i + 3]))) &&
        evaluator_.knowsCode(code)) {
      typist.RefreshInputState();
      if (typist.state_.lettersLocked == 0 && typist.state_.inputPhase != 2 && !typist.caretFollowsBareEquals()) {
        if (!trial.replaceSelection(code)) return {KeyOutcome::AreaFull, number, c};
        typist.RefreshInputState();
        i += 2;
        number += 2;
        continue;
      }
    }
    if (c == '=' && i != closing) return {KeyOutcome::EqualsBeforeEnd, number, c};
    // A control character is no key here: Backspace would delete, not paste.
    if ((c < 32 && !isLineBreak(c)) || c == 127) return {KeyOutcome::NotInArea, number, c};
    if (i == closing) beforeClosing = typist.state_;
    const std::size_t from = trial.selection().start;
    const KeyOutcome outcome = typist.OnChar(isLineBreak(c) ? kEnter : c);
    if (outcome != KeyOutcome::Taken) return {outcome, number, c};
    if (i == closing) break;  // line breaks after it are left out
    if (isLetter(c)) ahead = trial.text().substr(from + 1, trial.caret() - from - 1);
  }

  // Taken whole: the area gets what the trial wrote, as one insertion, and then its own
  // closing "=".
  std::string written = trial.text().substr(selection.start, trial.caret() - selection.start);
  if (closing != std::string_view::npos) written.pop_back();
  // The trial had the area's limit, so the area takes it; a buffer that refuses it all
  // the same has not changed.
  if (!written.empty() && !buffer_.replaceSelection(written)) return {KeyOutcome::AreaFull, number, 0};
  if (closing == std::string_view::npos) {
    state_ = typist.state_;
  } else {
    state_ = beforeClosing;
    OnChar('=');
  }
  return {};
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

CalcInput::Completion CalcInput::DispatchLetter(unsigned char ch) {
  // Each test sees lastChars as the completion before it left them.
  Completion done = Completion::None;
  if (isLetter(c1()) && isLetter(c2()) && isLetter(c3())) done = std::max(done, CompleteThirdLetter(ch));
  if (isDigit(c1()) && isLetter(c2()) && isLetter(c3())) done = std::max(done, CompleteSecondLetter(ch));
  const unsigned char a = c1();
  const bool amountBefore = (a == 0 || isDigitOrPoint(a) || isOperator(a)) && isDigit(c2());
  if (amountBefore || (!isLetter(c2()) && isLetter(c3()))) done = std::max(done, CompleteFirstLetter(ch));
  return done;
}

CalcInput::Completion CalcInput::CompleteFirstLetter(unsigned char ch) {
  const std::string_view code = firstLetterCompletion(foldKey(ch));
  if (code.empty()) return Completion::None;
  if (!buffer_.replaceSelection(code)) return Completion::NoRoom;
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
  return Completion::Inserted;
}

CalcInput::Completion CalcInput::CompleteSecondLetter(unsigned char ch) {
  const std::string_view rest = secondLetterCompletion(c2(), foldKey(ch));
  if (rest.empty()) return Completion::None;
  if (!buffer_.replaceSelection(rest)) return Completion::NoRoom;
  state_.lastChars = {c2(), static_cast<unsigned char>(rest[0]),
                      static_cast<unsigned char>(rest[1])};
  state_.inputPhase = 2;
  state_.pointAllowed = 0;
  return Completion::Inserted;
}

CalcInput::Completion CalcInput::CompleteThirdLetter(unsigned char ch) {
  const std::string_view last = thirdLetterCompletion(c1(), c2(), foldKey(ch));
  if (last.empty()) return Completion::None;
  if (!buffer_.replaceSelection(last)) return Completion::NoRoom;
  c3() = static_cast<unsigned char>(last[0]);
  state_.inputPhase = 2;
  state_.lettersLocked = 1;
  state_.pointAllowed = 0;
  return Completion::Inserted;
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
