#include "calc/calculate.h"

#include "calc/expression_check.h"
#include "calc/outcome_text.h"

namespace zelvo::calc {
namespace {

CalcOutcome checkedOutcome(const Evaluator& evaluator, std::string_view text, MessageSink& sink) {
  if (const auto bad = CheckCharacters(text))
    return {CalcStatus::BadCharacter, {}, std::string(1, static_cast<char>(*bad))};
  switch (const SyntaxCheck syntax = CheckSyntax(text); syntax.fault) {
    case SyntaxFault::None: break;
    case SyntaxFault::Form: return {CalcStatus::BadSyntax, {}, {}};
    case SyntaxFault::MisplacedComma: return {CalcStatus::MisplacedComma, {}, syntax.amount};
  }
  return evaluator.Evaluate(text, sink);
}

}  // namespace

CalcOutcome calculateText(const Evaluator& evaluator, std::string_view text,
                          MessageSink& target) {
  // Every "=" evaluates the whole text again, and each term may raise the same warning:
  // the user sees each distinct message once per "=".
  DistinctSink sink(target);
  CalcOutcome outcome = checkedOutcome(evaluator, text, sink);
  if (const std::optional<Message> message = endingMessage(outcome)) sink.show(*message);
  return outcome;
}

}  // namespace zelvo::calc
