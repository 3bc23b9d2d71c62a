#pragma once
// The keyboard half of the calculation area: every character that reaches the area,
// typed or sent by the window's keypad, goes through CalcInput::OnChar, which lets it
// through only where the expression form allows it, turns letters into currency codes,
// and on an accepted "=" checks and evaluates the whole text.

#include <array>

#include "calc/edit_buffer.h"
#include "calc/evaluator.h"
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

  // Handles one character (code page 1254 value): inserts it, completes a currency code,
  // evaluates after "=", or drops it. Messages of the checks and the evaluation go to the
  // sink before the result is inserted; an "=" or a result the full area cannot take
  // shows areaFullMessage() instead (once per "=").
  void OnChar(unsigned char ch);

  const InputState& state() const { return state_; }

 private:
  void RefreshInputState();
  void PushChar(unsigned char ch);
  void DispatchLetter(unsigned char ch);
  void CompleteFirstLetter(unsigned char ch);
  void CompleteSecondLetter(unsigned char ch);
  void CompleteThirdLetter(unsigned char ch);
  void runEqualsPath();

  unsigned char& c1() { return state_.lastChars[0]; }
  unsigned char& c2() { return state_.lastChars[1]; }
  unsigned char& c3() { return state_.lastChars[2]; }

  EditBuffer& buffer_;
  const Evaluator& evaluator_;
  MessageSink* sink_;
  InputState state_;
};

// "Hesap alanı dolu!\nAlan en çok 5000 karakter alır; sonuç yazılamadı.", warning icon,
// the application's name as caption.
Message areaFullMessage();

}  // namespace zelvo::calc
