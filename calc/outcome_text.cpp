/*
 * Maps the status of a finished calculation to the message shown for it, with the outcome's
 * subject supplying the character, amount or code to name. Literals with Turkish letters are
 * converted from UTF-8, while the code is joined on as it comes, so callers must pass it in code
 * page 1254 already.
 */
#include "calc/outcome_text.h"

#include "calc/expression_check.h"
#include "rates/cp1254.h"
#include "rates/rate_set.h"

namespace zelvo::calc {

// Plain ASCII, so it needs no conversion; the static string keeps the returned reference valid
// after the call.
const std::string& zeroDivisorText() {
  static const std::string text = "Hata:Pozitif sonsuzluk.";
  return text;
}

Message noRateMessage(std::string_view code) {
  return {std::string(code) + utf8ToCp1254(" için geçerli kur yok."), {}, MessageIcon::Warning};
}

Message unknownCodeMessage(std::string_view code) {
  return {std::string(code) + utf8ToCp1254(" bilinmeyen para birimi."), {}, MessageIcon::Warning};
}

Message withheldCodeMessage(std::string_view code) {
  return {furtherMissingText(FurtherSource::NotRecorded, code), {}, MessageIcon::Warning};
}

Message numberTooLongMessage() {
  static const std::string text =
      utf8ToCp1254("Sayı çok uzun!\nBir sayı en çok 999 karakter olabilir.");
  return {text, {}, MessageIcon::Warning};
}

std::optional<Message> endingMessage(const CalcOutcome& outcome) {
  // With no default label, compilers can warn when a new CalcStatus has no case here.
  switch (outcome.status) {
    case CalcStatus::Ok:
    case CalcStatus::ZeroDivisor: return std::nullopt;
    case CalcStatus::BadCharacter:
      // An empty subject yields character 0 instead of a read of its first byte. The cast keeps
      // bytes above 127 positive where char is signed: 0xFE stays 254, not -2.
      return badCharacterMessage(outcome.subject.empty() ? '\0' : static_cast<unsigned char>(outcome.subject[0]));
    case CalcStatus::BadSyntax: return syntaxErrorMessage();
    case CalcStatus::MisplacedComma: return misplacedCommaMessage(outcome.subject);
    case CalcStatus::NumberTooLong: return numberTooLongMessage();
    case CalcStatus::NoRate: return noRateMessage(outcome.subject);
    case CalcStatus::UnknownCode: return unknownCodeMessage(outcome.subject);
    case CalcStatus::WithheldCode: return withheldCodeMessage(outcome.subject);
  }
  return std::nullopt;
}

}  // namespace zelvo::calc
