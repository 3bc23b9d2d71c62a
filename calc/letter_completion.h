#pragma once
// The completion tables of the calculation area: what a typed letter inserts, depending
// on how much of a currency code already stands at the end of the text. Keys are folded
// letters (see foldKey); the returned text is empty when the key inserts nothing.

#include <string_view>

namespace zelvo::calc {

// "a".."z" become "A".."Z", ı (0xFD) becomes İ (0xDD) and a typed İ (0xDD) becomes 0xBD,
// which no table knows: every value from 97 up loses 32.
constexpr unsigned char foldKey(unsigned char ch) {
  return ch >= 97 ? static_cast<unsigned char>(ch - 32) : ch;
}

// First letter of a code: the whole code when the key alone decides it ("USD" for U),
// the single letter when several codes share it ("C", "S", "I", "J").
std::string_view firstLetterCompletion(unsigned char key);

// Second letter after the code's first letter: the code's last two letters ("AD" for
// C then A), or empty.
std::string_view secondLetterCompletion(unsigned char first, unsigned char key);

// Third letter after the code's first two letters (a code whose last letter was erased):
// the letter that completes the code ("F" for CH then D), or empty.
std::string_view thirdLetterCompletion(unsigned char first, unsigned char second,
                                       unsigned char key);

}  // namespace zelvo::calc
