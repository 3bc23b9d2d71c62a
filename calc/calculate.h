#pragma once
// What an accepted "=" does with the whole text of the calculation area, without the
// area: the character check, the syntax check, then the evaluation. The calculation
// area and the command line both go through it.

#include <string>
#include <string_view>

#include "calc/evaluator.h"
#include "rates/message_sink.h"

namespace zelvo::calc {

enum class CalcStatus {
  Ok,             // text is the result: "12,042,463TRL"
  BadCharacter,   // "Hatalı karakter:%c" was shown; text is empty
  BadSyntax,      // the syntax message was shown; text is empty
  MisplacedComma, // misplacedCommaMessage() was shown ("50,5USD"); text is empty
  ZeroDivisor,    // text is "Hata:Pozitif sonsuzluk."
  NumberTooLong,  // numberTooLongMessage() was shown; text is empty
  NoRate,         // noRateMessage() was shown; text is empty
  UnknownCode,    // unknownCodeMessage() was shown; text is empty
};

struct CalcOutcome {
  CalcStatus status = CalcStatus::Ok;
  std::string text;  // what goes behind the "=", code page 1254; empty: insert nothing
};

// Checks and evaluates text (code page 1254) as the area does after its "=": each
// distinct message goes to the sink once, in the order it first arose. The text is
// taken as it stands: a term counts only when an operator follows it, so a whole
// calculation ends with "=" ("2USD+5EUR=" gives "12,042,463TRL"; "2USD+5EUR" gives
// "2,992,288TRL").
CalcOutcome calculateText(const Evaluator& evaluator, std::string_view text,
                          MessageSink& sink);

}  // namespace zelvo::calc
