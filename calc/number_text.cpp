/*
 * Brings amounts and rates to one canonical decimal text. Rates are checked strictly and then
 * share the amount path, which repairs instead of rejecting and ends in the stripping of leading
 * zeros.
 */
#include "calc/number_text.h"

#include <algorithm>

#include "calc/char_class.h"
#include "decimal/decimal.h"

namespace zelvo::calc {
namespace {

bool isPlainNumber(std::string_view s) {
  const auto points = std::count(s.begin(), s.end(), '.');
  const bool onlyDigitsAndPoints = std::all_of(s.begin(), s.end(), [](char c) {
    return isDigit(static_cast<unsigned char>(c)) || c == '.';
  });
  // The size test demands at least one digit: "." has size 1 and one point, so it fails, while
  // "5." passes.
  return onlyDigitsAndPoints && points <= 1 && s.size() > static_cast<std::size_t>(points);
}

}  // namespace

bool isFinalAmount(std::string_view raw) {
  if (raw.empty() || raw.back() == '.') return false;
  if (!((raw[0] >= '1' && raw[0] <= '9') || (raw.size() > 2 && raw[0] == '0' && raw[1] == '.'))) return false;
  const std::size_t point = raw.find('.');
  return point == std::string_view::npos || raw.find('.', point + 1) == std::string_view::npos;
}

std::string amountValue(std::string_view raw) {
  if (isFinalAmount(raw)) return std::string(raw);
  const std::size_t first = raw.find('.');
  // The cut comes before the trailing point is dropped, because it can leave one: "1..2" becomes
  // "1.", then "1".
  if (first != std::string_view::npos) raw = raw.substr(0, raw.find('.', first + 1));
  std::string s;
  s.reserve(raw.size() + 1);
  if (!raw.empty() && raw.front() == '.') s += '0';
  s.append(raw);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return normalised(std::move(s));
}

std::optional<std::string> rateValue(std::string_view text) {
  // Must precede the erasing of commas, after which a misplaced one could no longer be seen.
  if (!commasSeparateThousands(text)) return std::nullopt;
  std::string s(text);
  s.erase(std::remove(s.begin(), s.end(), ','), s.end());
  // Without this test amountValue would quietly shorten "1.2.3" to "1.2".
  if (!isPlainNumber(s)) return std::nullopt;
  return amountValue(s);
}

std::string normalised(std::string s) {
  if (s.empty() || s[0] == '-') return decimal::ayik(s);
  // Stops at the last character or before a point, so "000" gives "0" and "00.5" gives "0.5".
  std::size_t k = 0;
  while (k + 1 < s.size() && s[k] == '0' && s[k + 1] != '.') ++k;
  s.erase(0, k);
  return s;
}

}  // namespace zelvo::calc
