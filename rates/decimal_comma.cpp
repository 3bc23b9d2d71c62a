/*
 * Recognises a number with a decimal comma and builds the hint that shows its point form.
 */
#include "rates/decimal_comma.h"

#include <algorithm>

#include "rates/ascii.h"
#include "rates/cp1254.h"
#include "rates/no_rate.h"

namespace zelvo {

std::optional<std::string> decimalCommaAsPoint(std::string_view text) {
  const std::size_t comma = text.find(',');
  const bool digitsAndOneComma =
      comma != std::string_view::npos && comma != 0 && comma + 1 != text.size() &&
      text.find(',', comma + 1) == std::string_view::npos &&
      std::all_of(text.begin(), text.end(), [](char c) { return c == ',' || ascii::isDigit(c); });
  // "50,5" passes and becomes "50.5"; "1,000" has the same shape, but its comma separates
  // thousands, so it is left alone.
  if (!digitsAndOneComma || commasSeparateThousands(text)) return std::nullopt;
  std::string withPoint(text);
  withPoint[comma] = '.';
  return withPoint;
}

std::string decimalPointHint(std::string_view pointForm) {
  return utf8ToCp1254(" (ondalık ayırıcı nokta: ") + std::string(pointForm) + ")";
}

}  // namespace zelvo
