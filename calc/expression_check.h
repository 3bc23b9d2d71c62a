#pragma once
// The two checks an "=" runs on the whole text of the calculation area before it is
// evaluated, and the messages they fail with.

#include <optional>
#include <string_view>

#include "rates/message_sink.h"

namespace zelvo::calc {

// The first character that may not stand in the area (anything but an ASCII letter, a
// digit, an operator, ".", ",", CR or LF), or nothing when every character may.
std::optional<unsigned char> CheckCharacters(std::string_view text);

// Whether text has the expression form: it starts with a digit, no operator stands
// among its first four characters, and none of these appears: a code right after a
// point or right after an operator, a point within two places of another point, a point
// right after a code, an operator right after a point, four letters in a row. Line
// breaks and "," count as characters. Beyond those rules, an amount (everything between
// two operators) may hold only one point.
bool CheckSyntax(std::string_view text);

// "Hatalı karakter:%c" with the character, warning icon, the application's caption.
Message badCharacterMessage(unsigned char ch);

// "Dizim hatası!\nKullanım:ParaMiktarı+Parabirimi+İşlem Operatorü.", warning icon.
Message syntaxErrorMessage();

}  // namespace zelvo::calc
