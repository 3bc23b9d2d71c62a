#pragma once
// The texts of a calculation's endings (calc/calc_outcome.h), in code page 1254: the one
// place they are written, for the calculation area's boxes and `zelvo calc`'s standard
// error alike.

#include <optional>
#include <string>
#include <string_view>

#include "calc/calc_outcome.h"
#include "rates/message_sink.h"

namespace zelvo::calc {

// The message an ending shows, or nothing for Ok and ZeroDivisor (whose text stands
// behind the "=" instead):
//   BadCharacter    "Hatalı karakter:%c", warning icon, the application's caption
//   BadSyntax       "Dizim hatası!\nKullanım:ParaMiktarı+Parabirimi+İşlem Operatorü."
//   MisplacedComma  "Geçersiz miktar: 50,5 (ondalık ayırıcı nokta: 50.5)" and its kin
//   NumberTooLong   "Sayı çok uzun!\nBir sayı en çok 999 karakter olabilir."
//   NoRate          "ILS için geçerli kur yok."
//   UnknownCode     "XYZ bilinmeyen para birimi."
//   WithheldCode    "kur.xml saklı kurlarla eşleşmiyor; AED kuru kullanılamıyor, güncelleyin."
std::optional<Message> endingMessage(const CalcOutcome& outcome);

// "Hata:Pozitif sonsuzluk.", the text that replaces the result after a zero divisor.
const std::string& zeroDivisorText();

// The messages of endingMessage one by one, warning icon, no caption.
Message noRateMessage(std::string_view code);
Message unknownCodeMessage(std::string_view code);
Message withheldCodeMessage(std::string_view code);
Message numberTooLongMessage();

}  // namespace zelvo::calc
