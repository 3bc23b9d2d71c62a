#include "rates/cp1254.h"

#include <array>
#include <cstdint>

namespace zelvo {
namespace {

// Code points of bytes 0x80..0x9F; 0 marks a byte code page 1254 leaves undefined.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0,      0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0,      0x0178};

// The six places where code page 1254 departs from Latin-1 above 0x9F.
struct Turkish {
  unsigned char byte;
  char32_t codePoint;
};
constexpr std::array<Turkish, 6> kTurkish = {{{0xD0, 0x011E},   // Ğ
                                              {0xDD, 0x0130},   // İ
                                              {0xDE, 0x015E},   // Ş
                                              {0xF0, 0x011F},   // ğ
                                              {0xFD, 0x0131},   // ı
                                              {0xFE, 0x015F}}};  // ş

char32_t codePointOf(unsigned char b) {
  if (b < 0x80) return b;
  if (b < 0xA0) {
    char32_t cp = kHighControls[b - 0x80];
    return cp != 0 ? cp : 0xFFFD;
  }
  for (const Turkish& t : kTurkish)
    if (t.byte == b) return t.codePoint;
  return b;
}

int byteOf(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  for (int i = 0; i < 32; ++i)
    if (kHighControls[static_cast<std::size_t>(i)] == cp) return 0x80 + i;
  for (const Turkish& t : kTurkish)
    if (t.codePoint == cp) return t.byte;
  if (cp >= 0xA0 && cp <= 0xFF) {
    for (const Turkish& t : kTurkish)
      if (t.byte == cp) return -1;  // Latin-1 letter that Turkish replaced (Ð, Ý, Þ, ð, ý, þ)
    return static_cast<int>(cp);
  }
  return -1;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

namespace {

// Length of the run of ASCII bytes that starts at `from`: they read the same in both
// encodings and are copied whole.
std::size_t asciiRun(std::string_view text, std::size_t from) {
  std::size_t end = from;
  while (end < text.size() && static_cast<unsigned char>(text[end]) < 0x80) ++end;
  return end - from;
}

}  // namespace

char32_t cp1254CodePoint(unsigned char byte) { return codePointOf(byte); }

bool cp1254Defines(unsigned char byte) { return byte < 0x80 || byte >= 0xA0 || kHighControls[byte - 0x80] != 0; }

std::string cp1254ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const std::size_t run = asciiRun(bytes, i);
    out.append(bytes.substr(i, run));
    i += run;
    if (i < bytes.size()) appendUtf8(out, codePointOf(static_cast<unsigned char>(bytes[i])));
  }
  return out;
}

namespace {

// The next character of well-formed UTF-8 at `from`: its code point and length, or a
// length of the maximal ill-formed piece there with `valid` false. Follows the table of
// well-formed byte sequences, so the second byte's range depends on the lead byte.
struct Decoded {
  char32_t codePoint;
  std::size_t length;
  bool valid;
};

Decoded decodeAt(std::string_view text, std::size_t from) {
  const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byteAt(from);
  std::size_t extra = 0;
  char32_t cp = 0;
  unsigned char secondLow = 0x80, secondHigh = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1, cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2, cp = lead & 0x0F;
    if (lead == 0xE0) secondLow = 0xA0;   // overlong below U+0800
    if (lead == 0xED) secondHigh = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3, cp = lead & 0x07;
    if (lead == 0xF0) secondLow = 0x90;   // overlong below U+10000
    if (lead == 0xF4) secondHigh = 0x8F;  // above U+10FFFF
  } else {
    return {0, 1, false};  // continuation byte, 0xC0, 0xC1 or 0xF5..0xFF
  }
  for (std::size_t k = 1; k <= extra; ++k) {
    if (from + k >= text.size()) return {0, k, false};
    const unsigned char cont = byteAt(from + k);
    const unsigned char low = k == 1 ? secondLow : 0x80;
    const unsigned char high = k == 1 ? secondHigh : 0xBF;
    if (cont < low || cont > high) return {0, k, false};
    cp = (cp << 6) | (cont & 0x3F);
  }
  return {cp, extra + 1, true};
}

}  // namespace

std::string utf8ToCp1254(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t run = asciiRun(utf8, i);
    out.append(utf8.substr(i, run));
    i += run;
    if (i == utf8.size()) break;
    const Decoded next = decodeAt(utf8, i);
    const int b = next.valid ? byteOf(next.codePoint) : -1;
    out += b < 0 ? '?' : static_cast<char>(b);
    i += next.length;
  }
  return out;
}

bool isValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    i += asciiRun(text, i);
    if (i == text.size()) break;
    const Decoded next = decodeAt(text, i);
    if (!next.valid) return false;
    i += next.length;
  }
  return true;
}

}  // namespace zelvo
