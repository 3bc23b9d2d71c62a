#include "update/bulletin_xml.h"

#include <QXmlStreamReader>

#include <utility>

#include "rates/cp1254.h"
#include "update/bulletin_xml_bounds.h"

namespace zelvo {
namespace {

std::string cp1254(const QString& text) { return utf8ToCp1254(text.trimmed().toStdString()); }

std::string cp1254(QStringView text) { return cp1254(text.toString()); }

std::string lineText(const QXmlStreamReader& xml) {
  return std::to_string(xml.lineNumber());
}

// Why the reader stopped, in Turkish.
std::string xmlFault(const QXmlStreamReader& xml) {
  if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
    return utf8ToCp1254("XML belgesi yarıda kesilmiş (satır ") + lineText(xml) + ")";
  if (xml.errorString().contains(QLatin1String("ncod")))  // "Encoding ... is unsupported", "incorrectly encoded"
    return utf8ToCp1254("XML belgesinin karakter kodlaması okunamıyor (satır ") + lineText(xml) + ")";
  return utf8ToCp1254("XML biçimi bozuk (satır ") + lineText(xml) + utf8ToCp1254(", sütun ") +
         std::to_string(xml.columnNumber()) + ")";
}

// "DD.MM.YYYY" and nothing else.
std::optional<CalendarDate> parseTarih(QStringView text) {
  if (text.size() != 10 || text[2] != u'.' || text[5] != u'.') return std::nullopt;
  const auto number = [&](qsizetype from, qsizetype count) {
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
      const char16_t c = text[i].unicode();
      if (c < u'0' || c > u'9') return -1;
      value = value * 10 + (c - u'0');
    }
    return value;
  };
  const CalendarDate date{number(0, 2), number(3, 2), number(6, 4)};
  if (!isCalendarDate(date)) return std::nullopt;
  return date;
}

// Reads a whole document token by token, refusing it as soon as it passes a bound of
// update/bulletin_xml_bounds.h or the deadline.
class BoundedReader {
 public:
  BoundedReader(const QByteArray& bytes, std::optional<std::chrono::steady_clock::time_point> deadline)
      : xml_(bytes), deadline_(deadline) {}

  QXmlStreamReader& xml() { return xml_; }
  int depth() const { return depth_; }
  const std::optional<std::string>& overBounds() const { return overBounds_; }

  // The next token; Invalid at the end, on an error of the document, or once a bound
  // is passed (then overBounds() says which).
  QXmlStreamReader::TokenType next() {
    if (overBounds_ || xml_.atEnd() || xml_.hasError()) return QXmlStreamReader::Invalid;
    const QXmlStreamReader::TokenType token = xml_.readNext();
    using Bounds = BulletinXmlBounds;
    switch (token) {
      case QXmlStreamReader::StartElement:
        text_ = 0;
        if (++depth_ > Bounds::kDepth)
          return stop("öğeler " + std::to_string(Bounds::kDepth) + " düzeyden derin iç içe");
        if (++elements_ > Bounds::kElements)
          return stop(std::to_string(Bounds::kElements) + "'den çok öğe var");
        if (xml_.attributes().size() > Bounds::kAttributesPerElement)
          return stop("bir öğede " + std::to_string(Bounds::kAttributesPerElement) + "'dan çok öznitelik var");
        break;
      case QXmlStreamReader::EndElement:
        text_ = 0;
        --depth_;
        break;
      case QXmlStreamReader::Characters:
      case QXmlStreamReader::Comment:
        text_ += xml_.text().size();
        if (text_ > Bounds::kTextLength)
          return stop(std::to_string(Bounds::kTextLength) + " karakterden uzun bir metin var");
        break;
      case QXmlStreamReader::DTD:
        return stop("belge türü bildirimi (DOCTYPE) var; kur bülteninde olmaz");
      default:
        break;
    }
    if (deadline_ && ++sinceClock_ >= 64) {
      sinceClock_ = 0;
      if (std::chrono::steady_clock::now() > *deadline_) return stop("okuma süresi doldu");
    }
    return token;
  }

 private:
  QXmlStreamReader::TokenType stop(const std::string& whyUtf8) {
    overBounds_ = utf8ToCp1254(whyUtf8 + " (satır " + lineText(xml_) + ")");
    return QXmlStreamReader::Invalid;
  }

  QXmlStreamReader xml_;
  std::optional<std::chrono::steady_clock::time_point> deadline_;
  std::optional<std::string> overBounds_;
  int depth_ = 0;
  int elements_ = 0;
  qsizetype text_ = 0;
  int sinceClock_ = 0;
};

BulletinCurrency currencyOf(const QXmlStreamAttributes& attributes) {
  BulletinCurrency entry;
  entry.code = cp1254(attributes.hasAttribute(QLatin1String("Kod"))
                          ? attributes.value(QLatin1String("Kod"))
                          : attributes.value(QLatin1String("CurrencyCode")));
  return entry;
}

// The field of `entry` that a child element of that name holds, if any.
std::string* fieldOf(BulletinCurrency& entry, QStringView name) {
  const std::pair<QLatin1String, std::string*> fields[] = {
      {QLatin1String("Unit"), &entry.unit},
      {QLatin1String("ForexBuying"), &entry.forexBuying},
      {QLatin1String("ForexSelling"), &entry.forexSelling},
      {QLatin1String("BanknoteBuying"), &entry.banknoteBuying},
      {QLatin1String("BanknoteSelling"), &entry.banknoteSelling},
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

std::optional<Bulletin> readBulletinXml(const QByteArray& bytes, std::string* whyNot,
                                        std::optional<std::chrono::steady_clock::time_point> deadline) {
  if (bytes.trimmed().isEmpty()) return refuse(whyNot, utf8ToCp1254("yanıt boş"));
  if (std::optional<std::string> why =
          bulletinMarkupOverBounds(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))))
    return refuse(whyNot, std::move(*why));

  BoundedReader reader(bytes, deadline);
  QXmlStreamReader& xml = reader.xml();
  Bulletin bulletin;
  bool rootSeen = false;
  std::optional<BulletinCurrency> currency;  // the Currency element being read
  std::string* field = nullptr;              // its value element being read
  QString fieldText;
  for (QXmlStreamReader::TokenType token = reader.next(); token != QXmlStreamReader::Invalid;
       token = reader.next()) {
    if (token == QXmlStreamReader::StartElement) {
      if (!rootSeen) {
        rootSeen = true;
        if (xml.name() != QLatin1String("Tarih_Date"))
          return refuse(whyNot, utf8ToCp1254("kök öğe Tarih_Date değil"));
        const QXmlStreamAttributes attributes = xml.attributes();
        const QStringView tarih = attributes.value(QLatin1String("Tarih"));
        const std::optional<CalendarDate> date = parseTarih(tarih);
        if (!date) {
          if (tarih.isEmpty()) return refuse(whyNot, utf8ToCp1254("Tarih özniteliği yok"));
          return refuse(whyNot, utf8ToCp1254("Tarih geçersiz: ") + cp1254(tarih.left(32)));
        }
        bulletin.day = date->day;
        bulletin.month = date->month;
        bulletin.year = date->year;
        bulletin.number = cp1254(attributes.value(QLatin1String("Bulten_No")));
      } else if (reader.depth() == 2 && xml.name() == QLatin1String("Currency")) {
        currency = currencyOf(xml.attributes());
      } else if (reader.depth() == 3 && currency) {
        field = fieldOf(*currency, xml.name());
        fieldText.clear();
      }
    } else if (token == QXmlStreamReader::Characters) {
      // The value's own text; text inside a child of it is not part of the value.
      if (field != nullptr && reader.depth() == 3) fieldText += xml.text();
    } else if (token == QXmlStreamReader::EndElement) {
      if (reader.depth() == 2 && field != nullptr) {
        *field = cp1254(fieldText);
        field = nullptr;
      } else if (reader.depth() == 1 && currency) {
        bulletin.currencies.push_back(std::move(*currency));
        currency.reset();
      }
    }
  }
  // The whole document must be well-formed: a body cut off after the last currency is
  // as incomplete as one cut off inside it.
  if (reader.overBounds()) return refuse(whyNot, *reader.overBounds());
  if (xml.hasError()) return refuse(whyNot, xmlFault(xml));
  if (!rootSeen) return refuse(whyNot, utf8ToCp1254("kök öğe Tarih_Date değil"));
  return bulletin;
}

}  // namespace zelvo
