#pragma once
// The two checks an "=" runs on the whole text of the calculation area before it is
// evaluated, and the messages they fail with.

#include <optional>
#include <string>
#include <string_view>

#include "rates/message_sink.h"

namespace zelvo::calc {

// The first character that may not stand in the area (anything but an ASCII letter, a
// digit, an operator, ".", ",", CR or LF), or nothing when every character may.
std::optional<unsigned char> CheckCharacters(std::string_view text);

// What the syntax check found: nothing, a fault of the expression form, or an amount
// with a "," that separates no thousands.
enum class SyntaxFault { None, Form, MisplacedComma };

struct SyntaxCheck {
  SyntaxFault fault = SyntaxFault::None;
  std::string amount;  // MisplacedComma: the amount as written, line breaks left out ("50,5")
  bool passed() const { return fault == SyntaxFault::None; }
};

// Whether text has the expression form: it starts with a digit, no operator stands
// among its first four characters, and none of these appears: a code right after a
// point or right after an operator, a point within two places of another point, a point
// right after a code, an operator right after a point, four letters in a row. Line
// breaks and "," count as characters. Beyond those rules, an amount (everything between
// two operators) may hold only one point (Form), and every "," of an amount must stand
// between groups of exactly three digits before its point (commasSeparateThousands), as
// in "1,000USD" and the results the area writes ("2,992,288TRL"): "50,5USD" is most
// likely 50.5 dollars written with a decimal comma, which read as a separator would be
// 505 (MisplacedComma). An amount here is a run of digits, "," and "." (line breaks
// within it left out). The first fault in the text is reported.
SyntaxCheck CheckSyntax(std::string_view text);

// "Hatalı karakter:%c" with the character, warning icon, the application's caption.
Message badCharacterMessage(unsigned char ch);

// "Dizim hatası!\nKullanım:ParaMiktarı+Parabirimi+İşlem Operatorü.", warning icon.
Message syntaxErrorMessage();

// "Geçersiz miktar: 50,5 (ondalık ayırıcı nokta: 50.5)" for an amount written with a
// decimal comma; for any other misplaced comma "Geçersiz miktar: 1,23,4 (virgül yalnız
// üç basamaklı grupları ayırır: 1,000)"; warning icon, the application's caption.
Message misplacedCommaMessage(std::string_view amount);

}  // namespace zelvo::calc
