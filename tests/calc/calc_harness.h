#pragma once
// The calculator wired as the calculation area wires it, on an in-memory text with the
// rates of the built-in page (EFEKTİF ALIŞ, result TRL, every unit "1").

#include <optional>
#include <string>
#include <string_view>

#include "calc/calc_input.h"
#include "calc/evaluator.h"
#include "calc/outcome_text.h"
#include "calc/text_buffer.h"
#include "rates/cp1254.h"
#include "rates/default_page.h"
#include "rates/message_sink.h"

namespace zelvo::calc {

inline Evaluator defaultEvaluator() {
  Evaluator evaluator;
  const RateSet rates = defaultPageRates();
  evaluator.SetRates(rates);
  evaluator.SetUnits(rates);
  return evaluator;
}

struct CalcHarness {
  TextBuffer buffer;
  Evaluator evaluator = defaultEvaluator();
  RecordingSink sink;
  CalcInput input{buffer, evaluator, sink};

  // Keys written in UTF-8 (so "ı" and "İ" read as themselves); "\b" is Backspace, "\r"
  // Enter, "\n" Ctrl+Enter.
  void type(std::string_view utf8Keys) {
    for (char c : utf8ToCp1254(utf8Keys)) input.OnChar(static_cast<unsigned char>(c));
  }
};

// Evaluate, then the ending's message after the notices, as calculateText shows them
// (without its merging of repeated messages).
inline CalcOutcome evaluateShowing(const Evaluator& evaluator, std::string_view text, MessageSink& sink) {
  CalcOutcome outcome = evaluator.Evaluate(text, sink);
  if (const std::optional<Message> message = endingMessage(outcome)) sink.show(*message);
  return outcome;
}

// Message texts are compared in UTF-8 so that failures read well.
inline std::string utf8(std::string_view cp1254) { return cp1254ToUtf8(cp1254); }

}  // namespace zelvo::calc
