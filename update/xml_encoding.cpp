/*
 * Looks up which supported encoding a name stands for, whatever its letter case.
 */
#include "update/xml_encoding.h"

#include <array>
#include <string>

#include "rates/ascii.h"

namespace zelvo {
namespace {

// The table's size must equal its number of rows: a spare slot would have an empty name, and a
// lookup of an empty name would then match it.
struct NamedEncoding {
  std::string_view name;  // lower case
  XmlEncoding encoding;
};

// The IANA names and the usual aliases of the five encodings.
constexpr std::array<NamedEncoding, 16> kNames = {{
    {"utf-8", XmlEncoding::Utf8},
    {"utf8", XmlEncoding::Utf8},
    {"iso-8859-9", XmlEncoding::Latin5},
    {"iso8859-9", XmlEncoding::Latin5},
    {"iso_8859-9", XmlEncoding::Latin5},
    {"latin5", XmlEncoding::Latin5},
    {"l5", XmlEncoding::Latin5},
    {"windows-1254", XmlEncoding::Windows1254},
    {"cp1254", XmlEncoding::Windows1254},
    {"iso-8859-1", XmlEncoding::Latin1},
    {"iso8859-1", XmlEncoding::Latin1},
    {"iso_8859-1", XmlEncoding::Latin1},
    {"latin1", XmlEncoding::Latin1},
    {"l1", XmlEncoding::Latin1},
    {"us-ascii", XmlEncoding::Ascii},
    {"ascii", XmlEncoding::Ascii},
}};

}  // namespace

std::optional<XmlEncoding> xmlEncodingNamed(std::string_view name) {
  const std::string lower = ascii::toLower(name);
  // Names must match whole: "Latin5" is lowered and found, "latin-5" is not listed and gives
  // nothing.
  for (const NamedEncoding& n : kNames)
    if (n.name == lower) return n.encoding;
  return std::nullopt;
}

}  // namespace zelvo
