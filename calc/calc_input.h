#pragma once
// The keyboard half of the calculation area: every character that reaches the area,
// typed or sent by the window's keypad, goes through CalcInput::OnChar, which lets it
// through only where the expression form allows it, turns letters into currency codes,
// and on an accepted "=" checks and evaluates the whole text.

#include <array>
#include <string_view>

#include "calc/edit_buffer.h"
#include "calc/evaluator.h"
#include "calc/key_outcome.h"
#include "rates/message_sink.h"

namespace zelvo::calc {

// What the rules remember between key presses. All zero at the start; clearing the area
// does not reset it (the next key recomputes most of it from the text).
struct InputState {
  // c1, c2, c3 (c3 the newest): the last three characters of the text, line breaks left
  // out; 0 stands for no character.
  std::array<unsigned char, 3> lastChars{};
  int lettersLocked = 0;  // 1: letters are refused
  int inputPhase = 0;     // 0 digits accepted, 1 digits refused, 2 operator accepted
  int pointAllowed = 0;   // 1: a "." may be accepted
  bool operator==(const InputState&) const = default;
};

class CalcInput {
 public:
  // The buffer, evaluator and sink must outlive this object.
  CalcInput(EditBuffer& buffer, const Evaluator& evaluator, MessageSink& sink)
      : buffer_(buffer), evaluator_(evaluator), sink_(&sink) {}

  void setMessageSink(MessageSink& sink) { sink_ = &sink; }
  MessageSink& sink() const { return *sink_; }

  // Handles one character (code page 1254 value): inserts it, completes a currency code,
  // evaluates after "=", or drops it, and says which (a dropped key is not reported to
  // the user). Messages of the checks and the evaluation go to the sink before the result
  // is inserted; an "=" or a result the full area cannot take shows areaFullMessage()
  // instead (once per "=").
  //
  // The rules look at the end of the whole text wherever the caret stands, and insert at
  // the caret (over the selection), with one exception: nothing but Backspace and Enter
  // follows an "=" without a result, that is an "=" right before the caret or selection
  // (line breaks left out) with nothing but line breaks after it.
  KeyOutcome OnChar(unsigned char ch);

  // Pastes text (code page 1254; CR LF, CR or LF each one line break) at the caret, over
  // the selection, exactly as its characters typed one by one would leave it, or not at
  // all: when the keys would refuse any of its characters, nothing changes and the
  // outcome names the first one. A code of the rates in use (Evaluator::knowsCode) where a
  // code may begin goes in whole, as it is ("1RUB": no key completes the bulletin's
  // further currencies); other letters are typed, and letters a completed code already
  // holds are matched ("2UDS" is typed "2u", which completes USD, then a refused "D"). An "=" may close the text (line breaks after it
  // are left out): it is then typed after the rest, as one more key, and evaluates; an "="
  // anywhere else is refused, since its result would stand inside the pasted text. A
  // refused paste shows no message: the caller names it (pasteRefusedMessage).
  PasteOutcome paste(std::string_view text);

  const InputState& state() const { return state_; }

 private:
  bool caretFollowsBareEquals() const;
  void RefreshInputState();
  void PushChar(unsigned char ch);
  // What a completion did: nothing, inserted its text, or found no room for it.
  enum class Completion { None, Inserted, NoRoom };
  Completion DispatchLetter(unsigned char ch);
  Completion CompleteFirstLetter(unsigned char ch);
  Completion CompleteSecondLetter(unsigned char ch);
  Completion CompleteThirdLetter(unsigned char ch);
  void runEqualsPath();

  unsigned char& c1() { return state_.lastChars[0]; }
  unsigned char& c2() { return state_.lastChars[1]; }
  unsigned char& c3() { return state_.lastChars[2]; }

  EditBuffer& buffer_;
  const Evaluator& evaluator_;
  MessageSink* sink_;
  InputState state_;
  bool evaluates_ = true;  // false: an accepted "=" is only inserted (paste's trial run)
};

// "Hesap alanı dolu!\nAlan en çok 5000 karakter alır; sonuç yazılamadı.", warning icon,
// the application's name as caption.
Message areaFullMessage();

}  // namespace zelvo::calc
