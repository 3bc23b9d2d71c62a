#pragma once
// What an accepted "=" does with the whole text of the calculation area, without the
// area: the character check, the syntax check, then the evaluation. The calculation
// area and the command line both go through it.

#include <string_view>

#include "calc/calc_outcome.h"
#include "calc/evaluator.h"
#include "rates/message_sink.h"

namespace zelvo::calc {

// Checks and evaluates text (code page 1254) as the area does after its "=": the
// evaluation's notices, then the ending's message (endingMessage), each distinct
// message once, in the order it first arose. The text is taken as it stands: a term
// counts only when an operator follows it, so a whole calculation ends with "="
// ("2USD+5EUR=" gives "12,042,463TRL"; "2USD+5EUR" gives "2,992,288TRL").
CalcOutcome calculateText(const Evaluator& evaluator, std::string_view text,
                          MessageSink& sink);

}  // namespace zelvo::calc
