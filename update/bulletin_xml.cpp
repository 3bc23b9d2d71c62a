/*
 * Turns the bytes of an XML bulletin into a Bulletin in one pass over the reader's tokens. After
 * the blank and bounds checks, the first start element gives the date and number; then `currency`
 * holds the open Currency element and `field` points at the string inside it that the open value
 * element will set. Text is gathered as UTF-8 and is trimmed and converted only when its element
 * ends. An error at any token discards what was collected so far.
 */
#include "update/bulletin_xml.h"

#include <algorithm>
#include <utility>

#include "rates/ascii.h"
#include "rates/cp1254.h"
#include "update/bulletin_xml_bounds.h"
#include "update/xml_pull_reader.h"

namespace zelvo {
namespace {

// The white space a value may be padded with: ASCII white space, NEL, no-break and the
// other Unicode spaces (UTF-8).
std::size_t spaceAt(std::string_view text, std::size_t at, bool backwards) {
  static constexpr std::string_view kSpaces[] = {
      "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82",
      "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88",
      "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F",
      "\xE3\x80\x80"};
  // Going backwards, `at` is one past the end of the text still kept, so the byte looked at is the
  // one before it. Neither direction checks for an empty range; the loops in trimmed do. The
  // result is the length of the space in bytes, 0 when there is none.
  const char c = backwards ? text[at - 1] : text[at];
  if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
  if (static_cast<unsigned char>(c) < 0x80) return 0;
  for (std::string_view space : kSpaces) {
    if (backwards ? text.substr(0, at).ends_with(space) : text.substr(at).starts_with(space))
      return space.size();
  }
  return 0;
}

std::string_view trimmed(std::string_view text) {
  std::size_t from = 0, to = text.size();
  while (from < to)
    if (const std::size_t n = spaceAt(text, from, false); n > 0) from += n;
    else break;
  while (to > from)
    if (const std::size_t n = spaceAt(text, to, true); n > 0) to -= n;
    else break;
  return text.substr(from, to - from);
}

std::string cp1254(std::string_view utf8) { return utf8ToCp1254(trimmed(utf8)); }

// The first `count` characters of UTF-8 `text`.
std::string_view firstCharacters(std::string_view text, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t seen = 0; at < text.size(); ++at) {
    // Bytes of the form 10xxxxxx continue a character and are not counted, so the cut falls just
    // before the first byte of the next character. With count 2, "Gün" gives "Gü", which is three
    // bytes.
    if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && seen++ == count) break;
  }
  return text.substr(0, at);
}

// "DD.MM.YYYY" and nothing else.
std::optional<Date> parseTarih(std::string_view text) {
  if (text.size() != 10 || text[2] != '.' || text[5] != '.') return std::nullopt;
  const auto number = [&](std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
      const char c = text[i];
      // -1 marks a character that is no digit; it goes on to calendarDate as a year, month or day
      // that no calendar has.
      if (c < '0' || c > '9') return -1;
      value = value * 10 + (c - '0');
    }
    return value;
  };
  return calendarDate(number(6, 4), number(3, 2), number(0, 2));
}

// A missing attribute and an empty one read alike. The view refers to the reader's own attribute,
// so callers use it before asking for the next token.
std::string_view valueOf(const XmlPullReader& xml, std::string_view name) {
  const XmlPullReader::Attribute* attribute = xml.attribute(name);
  return attribute != nullptr ? std::string_view(attribute->value) : std::string_view();
}

BulletinCurrency currencyOf(const XmlPullReader& xml) {
  BulletinCurrency entry;
  // Tests for presence, not content: an empty Kod stays empty and does not fall back to
  // CurrencyCode.
  entry.code = cp1254(xml.attribute("Kod") != nullptr ? valueOf(xml, "Kod") : valueOf(xml, "CurrencyCode"));
  return entry;
}

// The field of `entry` that a child element of that name holds, if any.
std::string* fieldOf(BulletinCurrency& entry, std::string_view name) {
  // The pointers lead into `entry` itself, so a result may be used only while that entry stays
  // where it is.
  const std::pair<std::string_view, std::string*> fields[] = {
      {"Unit", &entry.unit},
      {"Isim", &entry.name},
      {"ForexBuying", &entry.forexBuying},
      {"ForexSelling", &entry.forexSelling},
      {"BanknoteBuying", &entry.banknoteBuying},
      {"BanknoteSelling", &entry.banknoteSelling},
  };
  for (const auto& [fieldName, target] : fields)
    if (name == fieldName) return target;
  return nullptr;
}

std::optional<Bulletin> refuse(std::string* whyNot, std::string reason) {
  if (whyNot != nullptr) *whyNot = std::move(reason);
  return std::nullopt;
}

}  // namespace

std::optional<Bulletin> readBulletinXml(std::string_view bytes, std::string* whyNot,
                                        std::optional<std::chrono::steady_clock::time_point> deadline) {
  // `whyNot` is written on refusal only; after a successful read it keeps whatever it held.
  if (std::all_of(bytes.begin(), bytes.end(), ascii::isBlank)) return refuse(whyNot, utf8ToCp1254("yanıt boş"));
  if (std::optional<std::string> why = bulletinMarkupOverBounds(bytes)) return refuse(whyNot, std::move(*why));

  XmlPullReader xml(bytes, deadline);
  Bulletin bulletin;
  bool rootSeen = false;
  std::optional<BulletinCurrency> currency;  // the Currency element being read
  std::string* field = nullptr;              // its value element being read
  std::string fieldText;                     // UTF-8
  bool fieldHasChild = false;                // an element inside the value element
  for (XmlPullReader::Token token = xml.next(); token != XmlPullReader::Token::End; token = xml.next()) {
    if (token == XmlPullReader::Token::Error) return refuse(whyNot, xml.error());
    if (token == XmlPullReader::Token::StartElement) {
      if (!rootSeen) {
        rootSeen = true;
        if (xml.name() != "Tarih_Date") return refuse(whyNot, utf8ToCp1254("kök öğe Tarih_Date değil"));
        const std::string_view tarih = valueOf(xml, "Tarih");
        const std::optional<Date> date = parseTarih(tarih);
        if (!date) {
          if (tarih.empty()) return refuse(whyNot, utf8ToCp1254("Tarih özniteliği yok"));
          // The quoted text is cut to 32 characters, so a long attribute cannot swell the message.
          return refuse(whyNot, utf8ToCp1254("Tarih geçersiz: ") + cp1254(firstCharacters(tarih, 32)));
        }
        bulletin.date = *date;
        bulletin.number = cp1254(valueOf(xml, "Bulten_No"));
      } else if (xml.depth() == 2 && xml.name() == "Currency") {
        currency = currencyOf(xml);
      } else if (xml.depth() == 3 && currency) {
        // An element of another name gives nullptr, and its text and children are then passed
        // over.
        field = fieldOf(*currency, xml.name());
        fieldText.clear();
        fieldHasChild = false;
      } else if (xml.depth() == 4 && field != nullptr) {
        fieldHasChild = true;
      }
    } else if (token == XmlPullReader::Token::Text) {
      // Appends, because the text of one element may arrive in several tokens. The depth test
      // keeps out text that belongs to an element nested in the value.
      if (field != nullptr && xml.depth() == 3) fieldText += xml.text();
    } else if (token == XmlPullReader::Token::EndElement) {
      // At a start tag the depth counts the element just opened: root 1, Currency 2, value 3. At
      // an end tag it has already dropped, so a value closes at 2 and a Currency at 1. If a value
      // element is repeated within one Currency, the last one wins.
      if (xml.depth() == 2 && field != nullptr) {
        // A value with an element inside ("<ForexBuying>1<Kod>9</Kod>7.8931</ForexBuying>")
        // is no text of the bank's form: its own text alone ("17.8931") would be another
        // number, so it stays empty, as a missing value does.
        *field = fieldHasChild ? std::string() : cp1254(fieldText);
        field = nullptr;
      } else if (xml.depth() == 1 && currency) {
        bulletin.currencies.push_back(std::move(*currency));
        // Moving from the optional's content leaves the optional engaged. Without the reset, the
        // end of a later element beside the Currency ones would add a bogus entry, and its
        // children would be read as values.
        currency.reset();
      }
    }
  }
  // The list of currencies may be empty here; that alone is no reason to refuse.
  return bulletin;
}

}  // namespace zelvo
