#pragma once
// Code page 1254 (Turkish Windows) <-> UTF-8.
//
// The core keeps every text as code page 1254 bytes, exactly as the files on disk hold
// them; these two functions are the only crossing to UTF-8 (the terminal, the Qt layer).

#include <string>
#include <string_view>

namespace zelvo {

// Each byte becomes its UTF-8 form. The seven bytes that code page 1254 leaves undefined
// (0x81, 0x8D, 0x8E, 0x8F, 0x90, 0x9D, 0x9E) become U+FFFD: the stored files (kur.raw,
// the rate files, archives) are read whatever bytes they hold.
std::string cp1254ToUtf8(std::string_view bytes);

// Whether code page 1254 gives the byte a character (all but the seven above). A
// document declared windows-1254 with one of the seven is refused rather than read
// (update/xml_pull_reader.cpp).
bool cp1254Defines(unsigned char byte);

// The character of a byte: its Unicode code point, U+FFFD for the seven undefined bytes.
// The one table of code page 1254; its ISO-8859-9 reading is the same from 0xA0 on.
char32_t cp1254CodePoint(unsigned char byte);

// Each character becomes its code page 1254 byte; a character that code page 1254 cannot
// hold becomes '?'. Malformed UTF-8 becomes one '?' per maximal ill-formed piece: a
// stray continuation byte, a lead byte that no character begins with (0xC0, 0xC1,
// 0xF5..0xFF), an overlong form ("\xC0\xAB" for "+" is two), a surrogate
// (U+D800..U+DFFF), a code point above U+10FFFF, a sequence cut short. Nothing
// malformed ever decodes as an ASCII character.
std::string utf8ToCp1254(std::string_view utf8);

// Whether the text is well-formed UTF-8 as above (any character, encodable or not).
bool isValidUtf8(std::string_view text);

}  // namespace zelvo
