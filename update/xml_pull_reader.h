#pragma once
// A small pull reader of XML 1.0 for the bank's bulletins: it checks a document as a
// conforming non-validating parser does for everything a bulletin may contain and
// refuses the rest, in one linear pass over the bytes, without Qt.
//
// Checked: the XML declaration (version 1.0, its encoding and standalone), processing
// instructions, comments, CDATA sections, the five predefined entities and numeric
// character references (of legal characters only), attributes in ' or " quotes
// without "<" and with unique names, names made of name characters, matching end
// tags, exactly one root element with nothing but white space, comments and processing
// instructions after it, every character a legal XML character of its encoding. A
// document type declaration is refused (a bulletin has none). Namespaces are not
// processed: "p:Currency" is a name like any other.
//
// Encodings: those of update/xml_encoding.h (UTF-8, also without a declaration, with or
// without a byte order mark; ISO-8859-9, windows-1254, ISO-8859-1 and US-ASCII).
// Another declared encoding is refused, and so is a byte the declared one does not
// define (invalid UTF-8, a byte above 0x7F in US-ASCII, one of the seven bytes
// windows-1254 leaves undefined). Texts and attribute values come out as UTF-8, their
// line ends and attribute white space normalised as XML prescribes.
//
// Bounded as update/bulletin_xml_bounds.h says: attributes per element, elements,
// depth, the characters of text and comments between two tags, and an optional
// deadline checked every few tokens.

#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "update/bulletin_xml_bounds.h"
#include "update/xml_encoding.h"

namespace zelvo {

class XmlPullReader {
 public:
  enum class Token { StartElement, EndElement, Text, End, Error };

  struct Attribute {
    std::string_view name;  // as the document spells it
    std::string value;      // UTF-8, references resolved, white space normalised
  };

  XmlPullReader(std::string_view bytes, std::optional<std::chrono::steady_clock::time_point> deadline);

  // The next element boundary or run of text (character data, references and CDATA
  // sections); End once the whole document has been read well-formed, Error at the
  // first fault (then error() says which), and the same again after either.
  Token next();

  // The element of the last StartElement or EndElement token.
  std::string_view name() const { return name_; }
  // The open elements: after a StartElement its own level (the root's is 1), after an
  // EndElement its parent's, during a Text token the level of the element holding it.
  int depth() const { return static_cast<int>(open_.size()); }
  // The attributes of the last StartElement, in document order.
  const Attribute* attribute(std::string_view name) const;
  // The UTF-8 text of the last Text token.
  const std::string& text() const { return text_; }

  // Why the reading failed, in Turkish (code page 1254), with the line.
  std::string error() const;

 private:
  enum class Fault { Truncated, BadEncoding, UndefinedByte, UnknownEncoding, Malformed, OverBounds, Deadline };

  Token fail(Fault fault, std::size_t at);
  bool stop(Fault fault, std::size_t at);  // fail(), for the readers of one construct
  Token overBounds(std::string whyUtf8);
  bool atEnd() const { return at_ >= bytes_.size(); }
  bool startsWith(std::string_view text) const { return bytes_.substr(at_, text.size()) == text; }
  // Whether the rest of the document is a proper start of `text` (cut off there).
  bool cutInside(std::string_view text) const;
  bool tick();

  // Each of these reads one construct at at_ and returns false after fail().
  bool declaration();
  bool character(char32_t& c);
  bool reference(char32_t& c);
  bool name(std::string_view& name);
  bool blanks();
  bool attributeValue(std::string& value);
  bool startTag();
  bool endTag();
  bool comment();
  bool processingInstruction();
  bool cdata();
  bool charData();
  bool countText();

  std::string_view bytes_;
  std::optional<std::chrono::steady_clock::time_point> deadline_;
  std::size_t at_ = 0;
  XmlEncoding encoding_ = XmlEncoding::Utf8;
  bool started_ = false;
  bool rootSeen_ = false;
  bool pendingEnd_ = false;
  bool done_ = false;
  std::optional<Fault> fault_;
  std::size_t faultAt_ = 0;
  std::string boundsWhy_;
  std::string unknownEncoding_;

  std::vector<std::string_view> open_;
  std::string_view name_;
  std::array<Attribute, BulletinXmlBounds::kAttributesPerElement> attributes_;
  std::size_t attributeCount_ = 0;
  std::string text_;
  int textLength_ = 0;  // characters of text and comments since the last tag
  int elements_ = 0;
  int sinceClock_ = 0;
};

}  // namespace zelvo
