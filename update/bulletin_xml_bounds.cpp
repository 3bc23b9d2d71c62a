/*
 * Checks the raw bytes of a bulletin before the XML reader sees them. NUL bytes and the declared
 * encoding are dealt with first, because the scan that follows looks for single ASCII characters.
 * MarkupScan then hops from one "<" to the next, always forwards, and stops at the first reason to
 * refuse. It does not judge whether the markup is well-formed: where something is cut off it ends
 * without a reason.
 */
#include "update/bulletin_xml_bounds.h"

#include <algorithm>

#include "rates/ascii.h"
#include "rates/cp1254.h"
#include "update/xml_encoding.h"

namespace zelvo {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The four characters that XML itself counts as white space.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }


// The encoding named by the XML declaration at the start of `bytes`, if there is one.
std::optional<std::string_view> declaredEncoding(std::string_view bytes) {
  if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) bytes.remove_prefix(kUtf8Bom.size());
  // The length test guards bytes[5]. The blank after "<?xml" tells a declaration from an
  // instruction whose name merely begins that way, such as "<?xml-stylesheet".
  if (bytes.substr(0, 5) != "<?xml" || bytes.size() < 6 || !isBlank(bytes[5])) return std::nullopt;
  const std::string_view declaration = bytes.substr(0, bytes.find("?>"));
  std::size_t at = declaration.find("encoding");
  if (at == std::string_view::npos) return std::nullopt;
  // Steps over the 8 letters of "encoding"; blanks are allowed on both sides of the "=".
  at += 8;
  while (at < declaration.size() && isBlank(declaration[at])) ++at;
  if (at >= declaration.size() || declaration[at] != '=') return std::nullopt;
  ++at;
  while (at < declaration.size() && isBlank(declaration[at])) ++at;
  if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\'')) return std::nullopt;
  // The value ends at the same kind of quote that opened it. A declaration broken before this
  // point counts as one that names no encoding.
  const std::size_t end = declaration.find(declaration[at], at + 1);
  if (end == std::string_view::npos) return std::nullopt;
  return declaration.substr(at + 1, end - at - 1);
}

// Decides whether a name taken from the document may be repeated in a message: at most 40
// characters, and only ones that need no conversion to code page 1254.
bool isPlainName(std::string_view name) {
  return !name.empty() && name.size() <= 40 && std::all_of(name.begin(), name.end(), [](char c) {
    return ascii::isLetterOrDigit(c) || c == '-' || c == '_' || c == '.' || c == ':';
  });
}

std::string unreadableEncoding(std::string_view name) {
  std::string why = utf8ToCp1254("XML belgesinin karakter kodlaması okunamıyor");
  if (isPlainName(name)) why += " (" + std::string(name) + ")";
  return why;
}

std::string atLine(std::string whyUtf8, int line) {
  return utf8ToCp1254(whyUtf8 + " (satır " + std::to_string(line) + ")");
}

// Walks the markup of the document: comments, CDATA sections and processing
// instructions are stepped over whole, every start tag has its attributes counted.
class MarkupScan {
 public:
  explicit MarkupScan(std::string_view bytes) : bytes_(bytes) {}

  std::optional<std::string> run() {
    while (at_ < bytes_.size()) {
      const std::size_t open = bytes_.find('<', at_);
      if (open == std::string_view::npos) break;
      advanceTo(open);
      const std::string_view rest = bytes_.substr(open);
      if (rest.substr(0, 4) == "<!--") {
        if (!skipPast("-->")) break;
      } else if (rest.substr(0, 9) == "<![CDATA[") {
        if (!skipPast("]]>")) break;
      } else if (rest.substr(0, 2) == "<?") {
        if (!skipPast("?>")) break;
      } else if (rest.substr(0, 9) == "<!DOCTYPE") {
        // Ends the scan whatever the declaration says; doctype only chooses between two reasons.
        return doctype(rest.substr(9));
      } else if (rest.substr(0, 2) == "<!" || rest.substr(0, 2) == "</") {
        // An end tag, or markup that is an error outside a DTD (the reader stops there).
        advanceTo(open + 2);
      } else if (std::optional<std::string> why = startTag()) {
        return why;
      }
    }
    return std::nullopt;
  }

 private:
  // Moves to `to`, counting the lines passed.
  void advanceTo(std::size_t to) {
    line_ += static_cast<int>(std::count(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                                         bytes_.begin() + static_cast<std::ptrdiff_t>(to), '\n'));
    at_ = to;
  }

  bool skipPast(std::string_view end) {
    // Starts two bytes in, so that the "?" of an opening "<?" is not taken for the start of its
    // own "?>".
    const std::size_t found = bytes_.find(end, at_ + 2);
    if (found == std::string_view::npos) return false;  // cut off: the reader says so
    advanceTo(found + end.size());
    return true;
  }

  std::optional<std::string> doctype(std::string_view afterKeyword) {
    std::size_t name = 0;
    while (name < afterKeyword.size() && isBlank(afterKeyword[name])) ++name;
    std::size_t end = name;
    // The name may be followed directly by ">" or "[", so both end it as a blank does: "<!DOCTYPE
    // html>" gives "html".
    while (end < afterKeyword.size() && !isBlank(afterKeyword[end]) && afterKeyword[end] != '>' &&
           afterKeyword[end] != '[')
      ++end;
    if (afterKeyword.substr(name, end - name) != "Tarih_Date")
      return utf8ToCp1254("kök öğe Tarih_Date değil");
    return atLine("belge türü bildirimi (DOCTYPE) var; kur bülteninde olmaz", line_);
  }

  // Counts the attributes of the start tag at at_: one "=" outside quoted values each.
  std::optional<std::string> startTag() {
    const int tagLine = line_;
    int attributes = 0;
    char quote = 0;
    std::size_t i = at_ + 1;
    for (; i < bytes_.size(); ++i) {
      const char c = bytes_[i];
      // Within quotes only the matching quote counts, so "=", "<" and ">" in a value are plain
      // text: <a b="x=y>z" c="1"> has two attributes.
      if (quote != 0) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '=') {
        // Sixteen pass; the seventeenth "=" refuses at once, without reading the rest of the tag.
        if (++attributes > BulletinXmlBounds::kAttributesPerElement)
          return atLine("bir öğede " + std::to_string(BulletinXmlBounds::kAttributesPerElement) +
                            "'dan çok öznitelik var",
                        tagLine);
      } else if (c == '>' || c == '<') {
        // A "<" outside quotes also ends the tag. It is left unread, so run() takes it up as the
        // next piece of markup.
        break;
      }
    }
    // `i` is at least one past the opening "<", so each call moves the scan on. An unclosed quote
    // runs to the end of the bytes, which ends the scan.
    advanceTo(std::min(i, bytes_.size()));
    return std::nullopt;
  }

  std::string_view bytes_;
  // at_ and line_ belong together: line_ is the line, counted from 1, on which at_ stands. Move
  // at_ through advanceTo only, or the line numbers in messages go wrong.
  std::size_t at_ = 0;
  int line_ = 1;
};

}  // namespace

std::optional<std::string> bulletinMarkupOverBounds(std::string_view bytes) {
  // The empty name leaves the brackets out of the message, as there is no encoding to quote.
  if (bytes.find('\0') != std::string_view::npos) return unreadableEncoding("");
  if (const std::optional<std::string_view> encoding = declaredEncoding(bytes))
    if (!xmlEncodingNamed(*encoding)) return unreadableEncoding(*encoding);
  return MarkupScan(bytes).run();
}

}  // namespace zelvo
