#include "calc/calculate.h"

#include "calc/expression_check.h"

namespace zelvo::calc {

CalcOutcome calculateText(const Evaluator& evaluator, std::string_view text,
                          MessageSink& target) {
  // Every "=" evaluates the whole text again, and each term may raise the same warning:
  // the user sees each distinct message once per "=".
  DistinctSink sink(target);
  if (const auto bad = CheckCharacters(text)) {
    sink.show(badCharacterMessage(*bad));
    return {CalcStatus::BadCharacter, {}};
  }
  switch (const SyntaxCheck syntax = CheckSyntax(text); syntax.fault) {
    case SyntaxFault::None: break;
    case SyntaxFault::Form:
      sink.show(syntaxErrorMessage());
      return {CalcStatus::BadSyntax, {}};
    case SyntaxFault::MisplacedComma:
      sink.show(misplacedCommaMessage(syntax.amount));
      return {CalcStatus::MisplacedComma, {}};
  }
  Evaluation evaluation = evaluator.Evaluate(text, sink);
  switch (evaluation.status) {
    case EvaluationStatus::Ok: return {CalcStatus::Ok, std::move(evaluation.text)};
    case EvaluationStatus::ZeroDivisor: return {CalcStatus::ZeroDivisor, std::move(evaluation.text)};
    case EvaluationStatus::NumberTooLong: break;
    case EvaluationStatus::NoRate: return {CalcStatus::NoRate, {}};
    case EvaluationStatus::UnknownCode: return {CalcStatus::UnknownCode, {}};
  }
  return {CalcStatus::NumberTooLong, {}};
}

}  // namespace zelvo::calc
