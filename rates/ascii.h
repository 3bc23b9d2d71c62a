#pragma once
// ASCII character classes and case mapping: the only ones product code uses.
//
// The <cctype> functions follow the process locale, and once the window has set it
// from a Turkish desktop, the lower case of 'I' is no longer 'i' (it is the dotless ı,
// which a single byte cannot hold, so 'I' comes back unchanged). Encoding names, XML keywords,
// currency codes and page words are ASCII by definition, so every test of them goes
// through these helpers, which never look at the locale. `tests/ascii_only_check.sh`
// keeps <cctype> out of the product sources.

#include <string>
#include <string_view>

namespace zelvo::ascii {

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool isLower(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool isLetter(char c) { return isUpper(c) || isLower(c); }
constexpr bool isLetterOrDigit(char c) { return isLetter(c) || isDigit(c); }

// Space, tab, line feed, vertical tab, form feed and carriage return: the blanks of the
// "C" locale.
constexpr bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

constexpr char toLower(char c) { return isUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char toUpper(char c) { return isLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string toLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = toLower(c);
  return lower;
}

inline std::string toUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = toUpper(c);
  return upper;
}

// True when `a` and `b` are equal but for the case of ASCII letters.
constexpr bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (toLower(a[i]) != toLower(b[i])) return false;
  return true;
}

constexpr bool allDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!isDigit(c)) return false;
  return true;
}

// `text` without the ASCII blanks at either end.
constexpr std::string_view trim(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace zelvo::ascii
