#pragma once
// How much work a bulletin may ask of the XML reader. A real bulletin is a few dozen
// small elements three levels deep with at most three attributes each; a document far
// beyond that is refused before it costs anything. A reader that compares every
// attribute of a tag with every other (Qt's, which Zelvo used before, took some 17 s of
// CPU on 94,000 attributes of one element, well under the 1 MiB cap) is held to a
// linear pass: the attributes of each tag are counted here on the raw bytes, before the
// reader sees them; the other limits are checked as the reader goes
// (update/xml_pull_reader.cpp).
//
// The pass reads the bytes as an ASCII-compatible encoding, so it refuses anything else
// up front: a NUL byte (UTF-16 and UTF-32 are full of them) or a declared encoding that
// is not one of those the reader reads (update/xml_encoding.h, the list both share). It also refuses a document type declaration: a bulletin has none,
// and a DTD is where entity and default-attribute tricks live.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zelvo {

struct BulletinXmlBounds {
  static constexpr int kAttributesPerElement = 16;
  static constexpr int kElements = 5000;
  static constexpr int kDepth = 8;
  static constexpr int kTextLength = 1000;  // characters of one run of text or one comment
};

// Nothing when `bytes` may be handed to the XML reader; else why not, in Turkish (code
// page 1254): "bir öğede 16'dan çok öznitelik var (satır 3)", "XML belgesinin karakter
// kodlaması okunamıyor (EBCDIC-US)", "belge türü bildirimi (DOCTYPE) var; ...". A
// document type declaration that names another root than Tarih_Date (an HTML error
// page's "<!DOCTYPE html>") is refused as "kök öğe Tarih_Date değil". Malformed markup
// is left for the reader to report.
std::optional<std::string> bulletinMarkupOverBounds(std::string_view bytes);

}  // namespace zelvo
