/*
 * Turns the bytes of a bulletin into element and text tokens, with one cursor, at_, that the
 * construct readers share and move forward. next() reads the XML declaration on its first call,
 * then looks at the bytes after each "<" to choose a reader. A reader leaves at_ just past its
 * construct, or records a fault and returns false, which next() hands on as Error. Names are views
 * into the caller's bytes, so those bytes must outlive the reader and its tokens, while texts and
 * attribute values are copied out as UTF-8. error() works out line and column only when asked, by
 * scanning again up to the fault.
 */
#include "update/xml_pull_reader.h"

#include <algorithm>
#include <cstdio>

#include "rates/ascii.h"
#include "rates/cp1254.h"

namespace zelvo {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Char of XML 1.0: tab, line feed, carriage return and everything from U+0020 on but
// surrogates, U+FFFE and U+FFFF.
bool isXmlChar(char32_t c) {
  if (c < 0x20) return c == 0x9 || c == 0xA || c == 0xD;
  if (c < 0xD800) return true;
  if (c < 0xE000) return false;
  if (c < 0xFFFE) return true;
  // U+FFFE and U+FFFF reach this line too and fail its lower limit.
  return c >= 0x10000 && c <= 0x10FFFF;
}

// The ranges above ASCII leave gaps on purpose: U+00D7 and U+00F7, the multiplication and division
// signs, sit between letters but cannot start a name.
bool isNameStart(char32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':';
  return (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
         (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
         (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
         (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool isNameChar(char32_t c) {
  if (isNameStart(c)) return true;
  if (c < 0x80) return (c >= '0' && c <= '9') || c == '-' || c == '.';
  return c == 0xB7 || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// Expects a code point already checked by isXmlChar or by decoding, and does no check itself.
// U+015F takes the two-byte branch: 0x15F >> 6 is 5, giving 0xC5, and the low six bits 0x1F give
// 0x9F.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Cut is kept apart from Bad so that character() can report a document ending inside a character
// as truncated, not as wrongly encoded.
enum class Decoded { Ok, Bad, Cut };

// The UTF-8 character at `at` (not ASCII): its code point and length, or Bad for an
// ill-formed sequence (overlong, surrogate, above U+10FFFF, a stray byte), or Cut for a
// sequence that the end of the bytes breaks off.
Decoded decodeUtf8(std::string_view bytes, std::size_t at, char32_t& c, std::size_t& length) {
  const auto lead = static_cast<unsigned char>(bytes[at]);
  char32_t min = 0;
  // 0xC0 and 0xC1 could begin only overlong forms, and 0xF5 upward only values above U+10FFFF, so
  // they fall through to Bad with the stray continuation bytes.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, c = lead & 0x1F, min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, c = lead & 0x0F, min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, c = lead & 0x07, min = 0x10000;
  } else {
    return Decoded::Bad;
  }
  for (std::size_t i = 1; i < length; ++i) {
    // Bytes are tested in order, so a wrong byte before the end gives Bad even when the sequence
    // is also too short.
    if (at + i >= bytes.size()) return Decoded::Cut;
    const auto next = static_cast<unsigned char>(bytes[at + i]);
    if ((next & 0xC0) != 0x80) return Decoded::Bad;
    // For 0xC5 0x9F, c starts as 5 and becomes 5 * 64 + 0x1F = 0x15F.
    c = (c << 6) | (next & 0x3F);
  }
  // The lead byte alone cannot rule these out: E0 80 80 yields 0, below its minimum 0x800; ED A0
  // 80 yields the surrogate 0xD800; F4 90 80 80 yields 0x110000.
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return Decoded::Bad;
  return Decoded::Ok;
}

}  // namespace

XmlPullReader::XmlPullReader(std::string_view bytes,
                             std::optional<std::chrono::steady_clock::time_point> deadline)
    : bytes_(bytes), deadline_(deadline) {
  text_.reserve(256);
}

// Looks only at the first attributeCount_ slots, since later ones may still hold attributes of an
// earlier tag. The name is compared with the document's raw bytes, and the pointer leads to a slot
// that the next start tag may overwrite.
const XmlPullReader::Attribute* XmlPullReader::attribute(std::string_view name) const {
  for (std::size_t i = 0; i < attributeCount_; ++i)
    if (attributes_[i].name == name) return &attributes_[i];
  return nullptr;
}

XmlPullReader::Token XmlPullReader::fail(Fault fault, std::size_t at) {
  // The first fault wins, so a caller that fails again on its way out cannot replace the cause or
  // its position. The position is held within the bytes because error() indexes up to it.
  if (!fault_) {
    fault_ = fault;
    faultAt_ = std::min(at, bytes_.size());
  }
  return Token::Error;
}

bool XmlPullReader::stop(Fault fault, std::size_t at) {
  fail(fault, at);
  return false;
}

// The fault is placed at the current at_, so a caller that wants another line reported must move
// at_ first, as startTag() does. error() adds the line and the closing bracket to the text.
XmlPullReader::Token XmlPullReader::overBounds(std::string whyUtf8) {
  boundsWhy_ = std::move(whyUtf8);
  return fail(Fault::OverBounds, at_);
}

std::string XmlPullReader::error() const {
  if (!fault_) return {};
  // Lines as XML counts them: CR LF, CR and LF each end one.
  int line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < faultAt_; ++i) {
    if (bytes_[i] == '\n' || (bytes_[i] == '\r' && (i + 1 >= bytes_.size() || bytes_[i + 1] != '\n'))) {
      ++line;
      lineStart = i + 1;
    }
  }
  const std::string atLine = " (satır " + std::to_string(line);
  switch (*fault_) {
    case Fault::Truncated:
      return utf8ToCp1254("XML belgesi yarıda kesilmiş" + atLine + ")");
    case Fault::BadEncoding:
      return utf8ToCp1254("XML belgesinin karakter kodlaması okunamıyor" + atLine + ")");
    case Fault::UndefinedByte: {
      char byte[8];
      // character() raises this fault only with a byte present at at_, so the index is valid. The
      // inner cast keeps a byte such as 0x81 from being sign-extended where char is signed.
      std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(bytes_[faultAt_])));
      return utf8ToCp1254("XML belgesinin karakter kodlaması okunamıyor (" + std::string(byte) +
                          " baytı windows-1254'te tanımsız; satır " + std::to_string(line) + ")");
    }
    case Fault::UnknownEncoding:
      return utf8ToCp1254("XML belgesinin karakter kodlaması okunamıyor (" + unknownEncoding_ + ")");
    case Fault::Malformed: {
      // Columns count characters: in UTF-8 the continuation bytes are skipped, so a fault after
      // one two-byte letter is in column 2. In the other encodings a byte is a character.
      std::size_t column = 1;
      for (std::size_t i = lineStart; i < faultAt_; ++i)
        if (encoding_ != XmlEncoding::Utf8 || (static_cast<unsigned char>(bytes_[i]) & 0xC0) != 0x80) ++column;
      return utf8ToCp1254("XML biçimi bozuk" + atLine + ", sütun " + std::to_string(column) + ")");
    }
    case Fault::OverBounds:
      return utf8ToCp1254(boundsWhy_ + atLine + ")");
    case Fault::Deadline:
      return utf8ToCp1254("okuma süresi doldu" + atLine + ")");
  }
  return {};
}

bool XmlPullReader::cutInside(std::string_view text) const {
  const std::string_view rest = bytes_.substr(at_);
  // An empty rest counts as cut off, while a rest holding the full text does not. "<!-" is cut
  // inside "<!--", but "<!x" is not.
  return rest.size() < text.size() && text.substr(0, rest.size()) == rest;
}

// False once the deadline has passed, checked at the first token and every 64th after.
bool XmlPullReader::tick() {
  // The counter moves only when there is a deadline. next() calls this once per turn of its loop,
  // so comments and single blanks outside the root count as turns as well as tokens.
  if (!deadline_ || sinceClock_++ % 64 != 0) return true;
  if (std::chrono::steady_clock::now() <= *deadline_) return true;
  return stop(Fault::Deadline, at_);
}

// One character of the document's encoding at at_, a legal XML character.
bool XmlPullReader::character(char32_t& c) {
  if (atEnd()) return stop(Fault::Truncated, at_);
  const auto byte = static_cast<unsigned char>(bytes_[at_]);
  // ASCII bytes mean the same in each supported encoding, so they need no decoding, only the check
  // for control characters.
  if (byte < 0x80) {
    c = byte;
    if (!isXmlChar(c)) return stop(Fault::Malformed, at_);
    ++at_;
    return true;
  }
  switch (encoding_) {
    case XmlEncoding::Utf8: {
      std::size_t length = 1;
      // at_ moves only after the character is accepted, so a fault for a bad or illegal character
      // points at its first byte.
      const Decoded decoded = decodeUtf8(bytes_, at_, c, length);
      if (decoded == Decoded::Cut) return stop(Fault::Truncated, bytes_.size());
      if (decoded == Decoded::Bad) return stop(Fault::BadEncoding, at_);
      // Correctly encoded but not allowed in XML, such as U+FFFE, so the fault is Malformed and
      // not BadEncoding.
      if (!isXmlChar(c)) return stop(Fault::Malformed, at_);
      at_ += length;
      return true;
    }
    case XmlEncoding::Ascii:
      return stop(Fault::BadEncoding, at_);
    case XmlEncoding::Latin1:
      c = byte;
      break;
    case XmlEncoding::Latin5:  // code page 1254 from 0xA0 on, C1 controls below
      // The split matters below 0xA0: byte 0x80 is the control U+0080 in ISO-8859-9 but the euro
      // sign U+20AC in windows-1254.
      c = byte < 0xA0 ? char32_t{byte} : cp1254CodePoint(byte);
      break;
    case XmlEncoding::Windows1254:
      if (!cp1254Defines(byte)) return stop(Fault::UndefinedByte, at_);
      c = cp1254CodePoint(byte);
      break;
  }
  ++at_;
  return true;
}

// "&...;" at at_: one of the five predefined entities or a character reference.
bool XmlPullReader::reference(char32_t& c) {
  // A malformed reference is reported at its "&", a truncated one at the end of the bytes. The
  // character found goes straight to the caller and is not scanned again, so "&lt;" never opens a
  // tag and "&#13;" stays a carriage return.
  const std::size_t start = at_;
  ++at_;  // '&'
  if (atEnd()) return stop(Fault::Truncated, at_);
  if (bytes_[at_] == '#') {
    ++at_;
    // Only a small "x" marks hexadecimal; the digits themselves may be in either case.
    const bool hex = !atEnd() && bytes_[at_] == 'x';
    if (hex) ++at_;
    char32_t value = 0;
    std::size_t digits = 0;
    for (; !atEnd(); ++at_, ++digits) {
      const char d = bytes_[at_];
      int digit = -1;
      if (d >= '0' && d <= '9') digit = d - '0';
      else if (hex && d >= 'a' && d <= 'f') digit = d - 'a' + 10;
      else if (hex && d >= 'A' && d <= 'F') digit = d - 'A' + 10;
      if (digit < 0) break;
      value = value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
      // Tested after each digit, so value is at most 0x10FFFF before the next multiplication and
      // cannot overflow 32 bits however many digits follow. "&#x15F;" runs through 1, 0x15 and
      // 0x15F.
      if (value > 0x10FFFF) return stop(Fault::Malformed, start);
    }
    if (atEnd()) return stop(Fault::Truncated, at_);
    // Refuses "&#;" for its missing digits, and "&#0;" and "&#xD800;" for naming no legal
    // character.
    if (digits == 0 || bytes_[at_] != ';' || !isXmlChar(value)) return stop(Fault::Malformed, start);
    ++at_;
    c = value;
    return true;
  }
  std::string_view entity;
  if (!name(entity)) return false;
  if (atEnd()) return stop(Fault::Truncated, at_);
  if (bytes_[at_] != ';') return stop(Fault::Malformed, start);
  ++at_;
  if (entity == "lt") c = '<';
  else if (entity == "gt") c = '>';
  else if (entity == "amp") c = '&';
  else if (entity == "apos") c = '\'';
  else if (entity == "quot") c = '"';
  else return stop(Fault::Malformed, start);  // no DTD declares any other
  return true;
}

// Reads the longest name at at_ and leaves at_ on the character that ended it, for the caller to
// judge. The result is a view of the raw bytes, not converted to UTF-8. Reaching the end of the
// bytes is a truncation even after good characters, since something must follow each name.
bool XmlPullReader::name(std::string_view& name) {
  const std::size_t start = at_;
  bool first = true;
  while (true) {
    if (atEnd()) return stop(Fault::Truncated, at_);
    const std::size_t here = at_;
    const auto byte = static_cast<unsigned char>(bytes_[at_]);
    char32_t c = byte;
    if (byte < 0x80) {
      if (!(first ? isNameStart(c) : isNameChar(c))) break;
      ++at_;
    } else {
      if (!character(c)) return false;
      if (!(first ? isNameStart(c) : isNameChar(c))) {
        // character() has already stepped over the character that ends the name, so step back to
        // it.
        at_ = here;
        break;
      }
    }
    first = false;
  }
  if (first) return stop(Fault::Malformed, at_);
  name = bytes_.substr(start, at_ - start);
  return true;
}

// White space at at_, if any; false only at the end of the bytes.
bool XmlPullReader::blanks() {
  while (!atEnd() && isBlank(bytes_[at_])) ++at_;
  // Callers build on this: after true there is a byte at at_, which they read without testing for
  // the end again.
  if (atEnd()) return stop(Fault::Truncated, at_);
  return true;
}

bool XmlPullReader::attributeValue(std::string& value) {
  // startTag() passes slots that earlier tags have used, so the old value must go first.
  value.clear();
  if (atEnd()) return stop(Fault::Truncated, at_);
  const char quote = bytes_[at_];
  if (quote != '"' && quote != '\'') return stop(Fault::Malformed, at_);
  ++at_;
  while (true) {
    if (atEnd()) return stop(Fault::Truncated, at_);
    const char byte = bytes_[at_];
    // Only the quote that opened the value closes it; the other kind is ordinary text, and a quote
    // written as a reference does not pass through here.
    if (byte == quote) break;
    if (byte == '<') return stop(Fault::Malformed, at_);
    char32_t c = 0;
    if (byte == '&') {
      if (!reference(c)) return false;
      appendUtf8(value, c);
    } else if (isBlank(byte)) {
      // Each white space character becomes a space, a CR LF pair one space.
      if (byte == '\r' && at_ + 1 < bytes_.size() && bytes_[at_ + 1] == '\n') ++at_;
      ++at_;
      value += ' ';
    } else {
      if (!character(c)) return false;
      appendUtf8(value, c);
    }
  }
  ++at_;
  return true;
}

// "<Name attributes>" or "<Name attributes/>" at at_.
bool XmlPullReader::startTag() {
  // Kept so that too many attributes are reported at the line where the tag opens.
  const std::size_t tagStart = at_;
  ++at_;  // '<'
  if (!name(name_)) return false;
  // Set to zero before any attribute is read, so those of the previous tag can no longer be found.
  attributeCount_ = 0;
  while (true) {
    const std::size_t beforeBlanks = at_;
    if (!blanks()) return false;
    const char byte = bytes_[at_];
    if (byte == '>') {
      ++at_;
      break;
    }
    if (byte == '/') {
      ++at_;
      if (atEnd()) return stop(Fault::Truncated, at_);
      if (bytes_[at_] != '>') return stop(Fault::Malformed, at_);
      ++at_;
      // One tag stands for two tokens: the element is still pushed on open_ below, and the next
      // call of next() pops it and returns its EndElement.
      pendingEnd_ = true;
      break;
    }
    // Tested after ">" and "/", which need no space before them. In a="1"b="2" no blank is passed
    // before b, so the tag is refused.
    if (at_ == beforeBlanks) return stop(Fault::Malformed, at_);  // no space before an attribute
    // Must come before the slot is taken, because the array has room for exactly that many.
    if (attributeCount_ == attributes_.size()) {
      at_ = tagStart;
      overBounds("bir öğede " + std::to_string(BulletinXmlBounds::kAttributesPerElement) +
                 "'dan çok öznitelik var");
      return false;
    }
    Attribute& attribute = attributes_[attributeCount_];
    const std::size_t nameAt = at_;
    if (!name(attribute.name)) return false;
    // The new attribute is not counted yet, so it is compared only with those before it, and byte
    // for byte.
    for (std::size_t i = 0; i < attributeCount_; ++i)
      if (attributes_[i].name == attribute.name) return stop(Fault::Malformed, nameAt);
    if (!blanks()) return false;
    if (bytes_[at_] != '=') return stop(Fault::Malformed, at_);
    ++at_;
    if (!blanks()) return false;
    if (!attributeValue(attribute.value)) return false;
    ++attributeCount_;
  }
  open_.push_back(name_);
  return true;
}

// "</Name>" at at_, closing the innermost open element.
bool XmlPullReader::endTag() {
  at_ += 2;  // "</"
  const std::size_t nameAt = at_;
  std::string_view closed;
  if (!name(closed)) return false;
  // The empty test comes first because back() needs an element; it also refuses an end tag outside
  // the root. Names must match byte for byte, so case matters.
  if (open_.empty() || closed != open_.back()) return stop(Fault::Malformed, nameAt);
  if (!blanks()) return false;
  if (bytes_[at_] != '>') return stop(Fault::Malformed, at_);
  ++at_;
  // Children have changed name_ since the start tag, so it is set again for the EndElement token.
  name_ = closed;
  open_.pop_back();
  return true;
}

// Counts one character per call, not bytes; a reference or a CR LF pair is one. Only a tag resets
// the count, in next(), so text, CDATA and comments between two tags share the limit:
// "ab<!--cd-->ef" comes to 6.
bool XmlPullReader::countText() {
  if (++textLength_ <= BulletinXmlBounds::kTextLength) return true;
  overBounds(std::to_string(BulletinXmlBounds::kTextLength) + " karakterden uzun bir metin var");
  return false;
}

// "<!-- ... -->" at at_: no "--" inside.
bool XmlPullReader::comment() {
  // Stepping past the opening first keeps its own dashes from serving as the end: "<!--->" is not
  // a complete comment.
  at_ += 4;
  while (true) {
    if (atEnd()) return stop(Fault::Truncated, at_);
    if (bytes_[at_] == '-' && at_ + 1 < bytes_.size() && bytes_[at_ + 1] == '-') {
      if (at_ + 2 >= bytes_.size()) return stop(Fault::Truncated, bytes_.size());
      // This also refuses a comment ending in "--->", whose first two dashes are followed by a
      // third.
      if (bytes_[at_ + 2] != '>') return stop(Fault::Malformed, at_);
      at_ += 3;
      return true;
    }
    char32_t c = 0;
    if (!character(c) || !countText()) return false;
  }
}

// "<?target ...?>" at at_; the target is never "xml" (the declaration comes first only).
bool XmlPullReader::processingInstruction() {
  at_ += 2;
  const std::size_t targetAt = at_;
  std::string_view target;
  if (!name(target)) return false;
  // The whole target is compared, in any case: "XML" is refused, while "xml-stylesheet" is a
  // target like others.
  if (ascii::toLower(target) == "xml") return stop(Fault::Malformed, targetAt);
  if (atEnd()) return stop(Fault::Truncated, at_);
  if (!startsWith("?>") && !isBlank(bytes_[at_])) return stop(Fault::Malformed, at_);
  while (true) {
    if (atEnd()) return stop(Fault::Truncated, at_);
    if (startsWith("?>")) {
      at_ += 2;
      return true;
    }
    char32_t c = 0;
    // The content is checked for legal characters and then dropped; next() gives no token for it.
    if (!character(c)) return false;
  }
}

// "<![CDATA[ ... ]]>" at at_, its characters appended to the text.
bool XmlPullReader::cdata() {
  at_ += 9;
  while (true) {
    if (atEnd()) return stop(Fault::Truncated, at_);
    // Tested before each character, so in "]]]>" the first bracket is text and the other three
    // characters end the section.
    if (startsWith("]]>")) {
      at_ += 3;
      return true;
    }
    char32_t c = 0;
    // Line ends are normalised here because character() would pass the CR through unchanged. "&"
    // and "<" have no meaning in CDATA and are copied.
    if (bytes_[at_] == '\r') {
      if (at_ + 1 < bytes_.size() && bytes_[at_ + 1] == '\n') ++at_;
      ++at_;
      c = '\n';
    } else if (!character(c)) {
      return false;
    }
    if (!countText()) return false;
    appendUtf8(text_, c);
  }
}

// Character data and references up to the next "<", appended to the text.
bool XmlPullReader::charData() {
  const std::size_t start = at_;
  while (!atEnd()) {
    const char byte = bytes_[at_];
    if (byte == '<') return true;
    char32_t c = 0;
    if (byte == '&') {
      if (!reference(c)) return false;
      appendUtf8(text_, c);
    } else if (byte == '\r') {
      if (at_ + 1 < bytes_.size() && bytes_[at_ + 1] == '\n') ++at_;
      ++at_;
      text_ += '\n';
    } else if (byte == '>' && at_ >= start + 2 && bytes_[at_ - 1] == ']' && bytes_[at_ - 2] == ']') {
      return stop(Fault::Malformed, at_ - 2);  // "]]>" ends CDATA only
    } else if (static_cast<unsigned char>(byte) >= 0x20 && static_cast<unsigned char>(byte) < 0x80) {
      ++at_;
      text_ += byte;
    } else {
      if (!character(c)) return false;
      appendUtf8(text_, c);
    }
    if (!countText()) return false;
  }
  return stop(Fault::Truncated, at_);  // inside the root, the end is always early
}

// The XML declaration at the start, and the encoding it names.
bool XmlPullReader::declaration() {
  const bool bom = startsWith(kUtf8Bom);
  if (bom) at_ += kUtf8Bom.size();
  // The blank is required so that "<?xml-stylesheet" at the start is left for
  // processingInstruction().
  if (!(startsWith("<?xml") && at_ + 5 < bytes_.size() && isBlank(bytes_[at_ + 5]))) {
    // Also true for an empty document, which is therefore reported as truncated.
    if (cutInside("<?xml ")) return stop(Fault::Truncated, bytes_.size());
    return true;  // none: UTF-8
  }
  at_ += 5;
  std::optional<std::string> encodingName;
  bool versionSeen = false, standaloneSeen = false;
  while (true) {
    const std::size_t beforeBlanks = at_;
    if (!blanks()) return false;
    if (startsWith("?>")) {
      at_ += 2;
      break;
    }
    if (cutInside("?>")) return stop(Fault::Truncated, bytes_.size());
    // Cannot happen on the first turn, as a blank after "<?xml" was checked above; later it
    // demands a space between one value and the next key.
    if (at_ == beforeBlanks) return stop(Fault::Malformed, at_);
    std::string_view key;
    const std::size_t keyAt = at_;
    if (!name(key)) return false;
    if (!blanks()) return false;
    if (bytes_[at_] != '=') return stop(Fault::Malformed, at_);
    ++at_;
    if (!blanks()) return false;
    const std::size_t valueAt = at_;
    std::string value;
    if (!attributeValue(value)) return false;
    // attributeValue() has already resolved references, so only the raw bytes still show whether
    // there was one.
    if (bytes_.substr(valueAt, at_ - valueAt).find('&') != std::string_view::npos)
      return stop(Fault::Malformed, valueAt);  // no references in the declaration
    // version, then encoding, then standalone, each at most once.
    if (key == "version" && !versionSeen && !encodingName && !standaloneSeen) {
      if (value != "1.0") return stop(Fault::Malformed, valueAt);
      versionSeen = true;
    } else if (key == "encoding" && versionSeen && !encodingName && !standaloneSeen) {
      // The empty test must precede value[0]. The check also means that a name quoted by error()
      // is plain ASCII.
      const bool wellFormedName =
          !value.empty() && ascii::isLetter(value[0]) &&
          std::all_of(value.begin(), value.end(), [](char ch) {
            return ascii::isLetterOrDigit(ch) || ch == '.' || ch == '_' || ch == '-';
          });
      if (!wellFormedName) return stop(Fault::Malformed, valueAt);
      encodingName = value;
    } else if (key == "standalone" && versionSeen && !standaloneSeen) {
      if (value != "yes" && value != "no") return stop(Fault::Malformed, valueAt);
      standaloneSeen = true;
    } else {
      return stop(Fault::Malformed, keyAt);
    }
  }
  // Reached by a declaration with no keys at all, "<?xml ?>".
  if (!versionSeen) return stop(Fault::Malformed, at_);
  if (!encodingName) return true;
  const std::optional<XmlEncoding> named = xmlEncodingNamed(*encodingName);
  if (!named || (bom && *named != XmlEncoding::Utf8)) {
    // (A UTF-8 byte order mark on a document declared in another encoding is refused too.)
    unknownEncoding_ = *encodingName;
    return stop(Fault::UnknownEncoding, 0);
  }
  // Takes effect only now, so the declaration itself was read as UTF-8. at_ stays valid because
  // the supported encodings share the ASCII bytes.
  encoding_ = *named;
  return true;
}

XmlPullReader::Token XmlPullReader::next() {
  // Both end states are lasting: a caller may go on calling after Error or End and gets the same
  // token.
  if (fault_) return Token::Error;
  if (done_) return Token::End;
  if (!started_) {
    started_ = true;
    if (!declaration()) return Token::Error;
  }
  // Handled before any more bytes are read. name_ still holds the name from startTag(), and after
  // the pop depth() is the parent's level.
  if (pendingEnd_) {  // the end of "<Name/>"
    pendingEnd_ = false;
    open_.pop_back();
    textLength_ = 0;
    return Token::EndElement;
  }
  while (true) {
    if (!tick()) return Token::Error;
    if (atEnd()) {
      // Covers a document with no root as well as one that ends with elements still open.
      if (!rootSeen_ || !open_.empty()) return fail(Fault::Truncated, at_);
      done_ = true;
      return Token::End;
    }
    const char byte = bytes_[at_];
    if (byte != '<') {
      if (open_.empty()) {  // before or after the root: white space only
        if (!isBlank(byte)) return fail(Fault::Malformed, at_);
        ++at_;
        continue;
      }
      // Each run is a token of its own: "a<![CDATA[b]]>c" gives three Text tokens, and a comment
      // also splits a text. A caller that wants the whole content must join them.
      text_.clear();
      if (!charData()) return Token::Error;
      return Token::Text;
    }
    if (startsWith("<!--")) {
      // Comments and processing instructions return no token; the loop goes on to the next
      // construct.
      if (!comment()) return Token::Error;
    } else if (startsWith("<?")) {
      if (!processingInstruction()) return Token::Error;
    } else if (startsWith("</")) {
      if (!endTag()) return Token::Error;
      textLength_ = 0;
      return Token::EndElement;
    } else if (startsWith("<![CDATA[")) {
      if (open_.empty()) return fail(Fault::Malformed, at_);
      // An empty section still gives a Text token, with an empty text().
      text_.clear();
      if (!cdata()) return Token::Error;
      return Token::Text;
    } else if (startsWith("<!DOCTYPE")) {
      return overBounds("belge türü bildirimi (DOCTYPE) var; kur bülteninde olmaz");
    } else if (startsWith("<!")) {
      // Comes after the full openings were tried: a document that stops within one, such as at
      // "<!DOC", is truncated, and anything else after "<!" is malformed.
      if (cutInside("<!--") || cutInside("<![CDATA[") || cutInside("<!DOCTYPE"))
        return fail(Fault::Truncated, bytes_.size());
      return fail(Fault::Malformed, at_);
    } else {
      if (open_.empty() && rootSeen_) return fail(Fault::Malformed, at_);  // a second root
      if (!startTag()) return Token::Error;
      rootSeen_ = true;
      textLength_ = 0;
      // startTag() has already pushed the element, so the root is at depth 1 and kDepth levels are
      // allowed. An empty element counts as a level too.
      if (depth() > BulletinXmlBounds::kDepth)
        return overBounds("öğeler " + std::to_string(BulletinXmlBounds::kDepth) + " düzeyden derin iç içe");
      // Counts the elements of the whole document and is never reset; exactly kElements are
      // allowed.
      if (++elements_ > BulletinXmlBounds::kElements)
        return overBounds(std::to_string(BulletinXmlBounds::kElements) + "'den çok öğe var");
      return Token::StartElement;
    }
  }
}

}  // namespace zelvo
