#include "decimal/operand.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace zelvo::decimal::detail {
namespace {

// The index of the first character that is not a digit, or s.size(). Eight
// characters at a time: a byte is a digit when its high half is 3 and adding 6
// leaves the high half at 3 (0x30-0x39). A carry of that addition only reaches the
// bytes after a non-digit, so the first one found is the first one.
std::size_t first_non_digit(std::string_view s) {
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0ULL, kThrees = 0x3030303030303030ULL;
    for (; i + 8 <= s.size(); i += 8) {
      std::uint64_t w;
      std::memcpy(&w, s.data() + i, 8);
      const std::uint64_t bad = ((w & kHigh) ^ kThrees) | (((w + 0x0606060606060606ULL) & kHigh) ^ kThrees);
      if (bad != 0) return i + static_cast<std::size_t>(std::countr_zero(bad)) / 8;
    }
  }
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  return i;
}

// Splits a text at its first point; true when both groups are present and all
// digits. One pass finds the end of the integer digits, which for a well-formed
// text is the point or the end.
bool split(std::string_view text, Number& n) {
  n.negative = !text.empty() && text[0] == '-';
  const std::string_view body = n.negative ? text.substr(1) : text;
  std::size_t p = first_non_digit(body);
  const bool well_formed_so_far = p == body.size() || body[p] == '.';
  if (!well_formed_so_far) p = body.find('.');
  n.has_point = p != std::string_view::npos && p < body.size();
  n.int_digits = body.substr(0, p);
  n.frac_digits = n.has_point ? body.substr(p + 1) : std::string_view();
  return well_formed_so_far && !n.int_digits.empty() &&
         (!n.has_point || (!n.frac_digits.empty() && first_non_digit(n.frac_digits) == n.frac_digits.size()));
}

}  // namespace

std::string with_digits_only(std::string_view text) {
  std::string out(text);
  bool point = false;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const char c = out[i];
    if (c >= '0' && c <= '9') continue;
    if (i == 0 && c == '-') continue;
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    out[i] = '0';
  }
  return out;
}

Operand::Operand(std::string_view text) {
  if (split(text, number_)) return;
  const std::string loose = with_digits_only(text);
  Number parts;
  split(loose, parts);
  if (parts.negative) rewritten_ += '-';
  rewritten_ += parts.int_digits.empty() ? std::string_view("0") : parts.int_digits;
  if (parts.has_point) {
    rewritten_ += '.';
    rewritten_ += parts.frac_digits.empty() ? std::string_view("0") : parts.frac_digits;
  }
  split(rewritten_, number_);
}

}  // namespace zelvo::decimal::detail
