#include "update/bulletin_xml.h"

#include <QXmlStreamReader>

#include "rates/cp1254.h"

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

void readCurrency(QXmlStreamReader& xml, Bulletin& bulletin) {
  BulletinCurrency entry;
  const QXmlStreamAttributes attributes = xml.attributes();
  entry.code = cp1254(attributes.hasAttribute(QLatin1String("Kod"))
                          ? attributes.value(QLatin1String("Kod"))
                          : attributes.value(QLatin1String("CurrencyCode")));
  const std::pair<QLatin1String, std::string*> fields[] = {
      {QLatin1String("Unit"), &entry.unit},
      {QLatin1String("ForexBuying"), &entry.forexBuying},
      {QLatin1String("ForexSelling"), &entry.forexSelling},
      {QLatin1String("BanknoteBuying"), &entry.banknoteBuying},
      {QLatin1String("BanknoteSelling"), &entry.banknoteSelling},
  };
  while (xml.readNextStartElement()) {
    std::string* field = nullptr;
    for (const auto& [name, target] : fields)
      if (xml.name() == name) field = target;
    if (field != nullptr)
      *field = cp1254(xml.readElementText(QXmlStreamReader::SkipChildElements));
    else
      xml.skipCurrentElement();
  }
  bulletin.currencies.push_back(std::move(entry));
}

std::optional<Bulletin> refuse(std::string* whyNot, std::string reason) {
  if (whyNot != nullptr) *whyNot = std::move(reason);
  return std::nullopt;
}

}  // namespace

std::optional<Bulletin> readBulletinXml(const QByteArray& bytes, std::string* whyNot) {
  if (bytes.trimmed().isEmpty()) return refuse(whyNot, utf8ToCp1254("yanıt boş"));
  QXmlStreamReader xml(bytes);
  if (!xml.readNextStartElement()) return refuse(whyNot, xmlFault(xml));
  if (xml.name() != QLatin1String("Tarih_Date"))
    return refuse(whyNot, utf8ToCp1254("kök öğe Tarih_Date değil"));

  Bulletin bulletin;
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

  while (xml.readNextStartElement()) {
    if (xml.name() == QLatin1String("Currency"))
      readCurrency(xml, bulletin);
    else
      xml.skipCurrentElement();
  }
  // The rest of the document must be well-formed too: a body cut off after the last
  // currency is as incomplete as one cut off inside it.
  while (!xml.atEnd() && !xml.hasError()) xml.readNext();
  if (xml.hasError()) return refuse(whyNot, xmlFault(xml));
  return bulletin;
}

}  // namespace zelvo
