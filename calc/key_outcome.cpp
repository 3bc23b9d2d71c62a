/*
 * Words the warning for a paste that was not taken. The text is built in UTF-8 from a fixed lead,
 * the refused character with its position, and the reason for the outcome, then converted to
 * cp1254 once at the end. A full area gets its own wording, which names no character.
 */
#include "calc/key_outcome.h"

#include <string>

#include "calc/edit_buffer.h"
#include "rates/cp1254.h"

namespace zelvo::calc {
namespace {

// Why the rules refuse a character, as the second line of the box (UTF-8).
const char* reason(KeyOutcome outcome) {
  switch (outcome) {
    case KeyOutcome::NotInArea:
      return "Hesap alanına yalnız rakam, nokta, virgül, para birimi kodu, işlem operatörü "
             "(+ - * / =) ve satır sonu yazılır.";
    case KeyOutcome::AfterBareEquals:
      return "Sonucu yazılmamış bir \"=\" işaretinden sonra bir şey yazılamaz; önce \"=\" "
             "işaretini silin.";
    case KeyOutcome::OperatorNeedsCode:
      return "İşlem operatörü yalnız tam bir para birimi kodundan sonra gelir: 2USD+5EUR=";
    case KeyOutcome::OnlyOperatorAfterCode:
      return "Bir para birimi kodundan ya da sonuçtan sonra yalnız bir işlem operatörü "
             "(+ - * / =) gelebilir.";
    case KeyOutcome::CodeIncomplete: return "Para birimi kodu tamamlanmadı.";
    case KeyOutcome::TwoDecimalsAtMost: return "Bir miktar en çok iki ondalık basamak alır.";
    case KeyOutcome::CodeNeedsAmount:
      return "Para birimi kodu bir miktarın rakamından hemen sonra gelir: 2USD";
    case KeyOutcome::NoSuchCode: return "Bu harfle başlayan ya da süren bir para birimi kodu yok.";
    case KeyOutcome::PointNotHere:
      return "Bir miktarda tek nokta olur ve bir rakamdan sonra gelir: 2.5USD";
    case KeyOutcome::CommaNotHere:
      return "Virgül yalnız bir miktarın tam kısmında, bir rakamdan sonra gelir: 1,000USD";
    case KeyOutcome::EqualsBeforeEnd:
      return "\"=\" yalnız yapıştırılan metnin sonunda olabilir; sonuç onun arkasına yazılır.";
    // AreaFull never gets here from pasteRefusedMessage, which words it itself; both values fall
    // through to the empty text.
    case KeyOutcome::Taken:
    case KeyOutcome::AreaFull: break;
  }
  return "";
}

// The refused character as the box names it: itself in quotes, or what it is.
std::string shown(unsigned char c) {
  if (c == ' ') return "(boşluk)";
  // c is unsigned, so Turkish letters at 128 and above are not mistaken for control characters.
  if (c < 32 || c == 127) return "(denetim karakteri)";
  // Converted because the whole text goes through utf8ToCp1254 later: byte 0xFE (ş) becomes C5 9F
  // here and 0xFE again there.
  return "(\"" + cp1254ToUtf8(std::string(1, static_cast<char>(c))) + "\")";
}

}  // namespace

Message pasteRefusedMessage(const PasteOutcome& paste) {
  std::string text = "Yapıştırılan metin alınmadı: ";
  if (paste.outcome == KeyOutcome::AreaFull) {
    text += "hesap alanında yeri yok.\nAlan en çok " + std::to_string(kCalcAreaLimit) +
            " karakter alır.";
  } else {
    // Number 3, '$' and NotInArea give "3. karakter ("$") buraya yazılamaz.", with the reason on
    // the next line.
    text += std::to_string(paste.number) + ". karakter " + shown(paste.character) +
            " buraya yazılamaz.\n" + reason(paste.outcome);
  }
  return {utf8ToCp1254(text), {}, MessageIcon::Warning};
}

}  // namespace zelvo::calc
