#pragma once
// The character encodings a bulletin may be declared in, by the names a declaration may
// use for them. This is the one list: the bounds pass (update/bulletin_xml_bounds.cpp)
// refuses every other name before the reader starts, and the reader
// (update/xml_pull_reader.cpp) decodes by it, so no name can pass one and not the other.
//
// UTF-8 and ISO-8859-9 are the bank's; windows-1254, ISO-8859-1 and US-ASCII are read
// too, since a mirror or a hand-saved copy may carry them. All are ASCII-compatible:
// every ASCII character is its own single byte, so the bounds pass sees the markup the
// reader will.

#include <optional>
#include <string_view>

namespace zelvo {

enum class XmlEncoding {
  Utf8,
  Latin5,       // ISO-8859-9: code page 1254 from 0xA0 on, C1 controls below
  Windows1254,  // code page 1254; the bytes it leaves undefined are refused
  Latin1,       // ISO-8859-1
  Ascii,        // US-ASCII: no byte above 0x7F
};

// The encoding of a declared name (ASCII letters in any case: "ISO-8859-9", "latin5",
// "l5", "cp1254", ...); nothing for a name not in the list.
std::optional<XmlEncoding> xmlEncodingNamed(std::string_view name);

}  // namespace zelvo
