#pragma once
// What the keyboard rules of the calculation area did with one key, and with a pasted
// text, which they take whole or not at all. Typed keys they refuse are dropped without
// a word, as Zelvo 1.07b drops them; a refused paste is named to the user with
// pasteRefusedMessage, since pasted text is meant to arrive whole.

#include <cstddef>

#include "rates/message_sink.h"

namespace zelvo::calc {

enum class KeyOutcome {
  Taken,  // inserted (a character, a code or its missing part, a line break), or Backspace
  // Refused, by the rule that refuses it:
  NotInArea,              // no key leaves it in the area: a blank, "ş", a control character
  AfterBareEquals,        // the "=" before the caret has no result: Backspace or Enter only
  OperatorNeedsCode,      // an operator stands only right after a complete currency code
  OnlyOperatorAfterCode,  // after a complete code or a result, only an operator
  CodeIncomplete,         // the code being written is not complete
  TwoDecimalsAtMost,      // the amount has its two decimals
  CodeNeedsAmount,        // a code begins right after an amount's digit, not at the start,
                          // after a point or after an operator
  NoSuchCode,             // the letter begins or continues no currency code here
  PointNotHere,           // one point per amount, right after its digits
  CommaNotHere,           // a comma only after a digit of an amount's whole part
  AreaFull,               // the area's limit leaves no room
  EqualsBeforeEnd,        // (pastes only) an "=" before the end of the pasted text
};

// What CalcInput::paste did: took the whole text, or nothing because of one character.
struct PasteOutcome {
  KeyOutcome outcome = KeyOutcome::Taken;
  std::size_t number = 0;    // the refused character: 1 for the first; a line break is one
  unsigned char character = 0;  // code page 1254
  bool taken() const { return outcome == KeyOutcome::Taken; }
  bool operator==(const PasteOutcome&) const = default;
};

// The box for a refused paste: which character and why, warning icon, the application's
// name as caption (code page 1254). For the first character of "2USD+5EUR=" pasted
// after a result: "Yapıştırılan metin alınmadı: 1. karakter ("2") buraya yazılamaz.\n
// Bir para birimi kodundan ya da sonuçtan sonra yalnız bir işlem operatörü (+ - * / =)
// gelebilir." Must not be called for a paste that was taken.
Message pasteRefusedMessage(const PasteOutcome& paste);

}  // namespace zelvo::calc
