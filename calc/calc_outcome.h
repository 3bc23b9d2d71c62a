#pragma once
// How one calculation ended. The checks and the evaluator only name the ending; the
// Turkish text of each is written from it by calc/outcome_text.h, for the calculation
// area and `zelvo calc` alike.

#include <string>

namespace zelvo::calc {

enum class CalcStatus {
  Ok,              // text is the result: "12,042,463TRL"
  BadCharacter,    // a character the area never takes; subject is that character
  BadSyntax,       // the text is no expression ("USD=")
  MisplacedComma,  // a "," that does not separate thousands; subject is the amount ("50,5")
  ZeroDivisor,     // text is "Hata:Pozitif sonsuzluk."
  NumberTooLong,   // an amount, rate or running result grew beyond kMaxNumberLength
  NoRate,          // subject is the code of a currency without a usable rate ("ILS")
  UnknownCode,     // subject is a term's letters that name no currency ("XYZ")
  WithheldCode,    // subject is a code the stored kur.xml names but kur.raw does not
                   // record (RateSet::withheldFurther), as a term or as the result currency
};

struct CalcOutcome {
  CalcStatus status = CalcStatus::Ok;
  std::string text;     // what goes behind the "=", code page 1254; empty: insert nothing
  std::string subject;  // what the ending names (see CalcStatus); empty for the others
};

}  // namespace zelvo::calc
