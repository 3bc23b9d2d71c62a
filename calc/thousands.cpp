/*
 * Copies a decimal text while inserting commas into its integer part, then appends fraction and
 * suffix.
 */
#include "calc/thousands.h"

namespace zelvo::calc {

std::string groupThousands(std::string_view number, std::string_view suffix) {
  const std::size_t sign = !number.empty() && number[0] == '-' ? 1 : 0;
  const std::size_t point = number.find('.');
  const std::size_t intEnd = point == std::string_view::npos ? number.size() : point;
  const std::size_t digits = intEnd - sign;

  std::string out;
  out.reserve(number.size() + digits / 3 + suffix.size());
  out.append(number.substr(0, sign));
  for (std::size_t k = 0; k < digits; ++k) {
    // Counts the digits still to come: in "-123456.7" the comma falls at k = 3, with three left.
    // Testing k > 0 prevents a leading comma.
    if (k > 0 && (digits - k) % 3 == 0) out += ',';
    out += number[sign + k];
  }
  out.append(number.substr(intEnd));
  out.append(suffix);
  return out;
}

}  // namespace zelvo::calc
