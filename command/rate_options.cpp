/*
 * Turns command text into a rate kind or a currency code by folding it to plain upper case before
 * comparing, so that case does not matter, and returns nothing for text that matches no entry.
 */
#include "command/rate_options.h"

#include "rates/cp1254.h"
#include "rates/rate_set.h"

namespace zelvo {

std::string foldName(const std::string& cp1254) {
  std::string folded;
  for (const char ch : cp1254) {
    // Where char is signed, a byte such as 0xDD is negative and would match none of these cases
    // without the cast.
    switch (static_cast<unsigned char>(ch)) {
      case 0xDD: case 0xFD: folded += 'I'; break;  // İ ı
      case 0xDE: case 0xFE: folded += 'S'; break;  // Ş ş
      case 0xC7: case 0xE7: folded += 'C'; break;  // Ç ç
      case 0xD0: case 0xF0: folded += 'G'; break;  // Ğ ğ
      case 0xDC: case 0xFC: folded += 'U'; break;  // Ü ü
      case 0xD6: case 0xF6: folded += 'O'; break;  // Ö ö
      case '-': case '_': folded += ' '; break;
      default:
        folded += (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
    }
  }
  return folded;
}

std::optional<RateType> parseRateKind(const std::string& utf8) {
  if (utf8.size() == 1 && utf8[0] >= '0' && utf8[0] <= '3') return static_cast<RateType>(utf8[0] - '0');
  const std::string name = foldName(utf8ToCp1254(utf8));
  // Both sides are folded, so "efektif-alış" and the table's own spelling meet as "EFEKTIF ALIS".
  for (int t = 0; t < kRateTypeCount; ++t)
    if (name == foldName(rateTypeText(static_cast<RateType>(t)))) return static_cast<RateType>(t);
  return std::nullopt;
}

std::optional<std::string> parseResultCurrency(const std::string& utf8) {
  std::string code = foldName(utf8);
  if (code == "TRL" || currencyByCode(code) >= 0) return code;
  return std::nullopt;
}

}  // namespace zelvo
