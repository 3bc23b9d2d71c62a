#include "decimal/operand.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace zelvo::decimal::detail {
namespace {

// Eight characters at a time: a byte is a digit when its high half is 3 and adding
// 6 leaves the high half at 3 (0x30-0x39).
bool all_digits(std::string_view s) {
  std::size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, s.data() + i, 8);
    const std::uint64_t high = w & 0xF0F0F0F0F0F0F0F0ULL;
    const std::uint64_t high_plus_6 = (w + 0x0606060606060606ULL) & 0xF0F0F0F0F0F0F0F0ULL;
    if ((high | high_plus_6 >> 4) != 0x3333333333333333ULL) return false;
  }
  return std::all_of(s.begin() + static_cast<std::ptrdiff_t>(i), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Splits a text at its first point; true when both groups are present and all digits.
bool split(std::string_view text, Number& n) {
  n.negative = !text.empty() && text[0] == '-';
  const std::string_view body = n.negative ? text.substr(1) : text;
  const std::size_t p = body.find('.');
  n.has_point = p != std::string_view::npos;
  n.int_digits = body.substr(0, p);
  n.frac_digits = n.has_point ? body.substr(p + 1) : std::string_view();
  return !n.int_digits.empty() && all_digits(n.int_digits) &&
         (!n.has_point || (!n.frac_digits.empty() && all_digits(n.frac_digits)));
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
