/*
 * Builds exchange-rate bulletins as XML text and serves them to the history tests over local HTTP.
 * The values are computed from the day alone, so a test can work out what a bulletin must hold
 * without storing one. A request reaches answerFor through the handler set in the constructor;
 * there the address becomes a day and the day an answer. The public fields are read while requests
 * are answered, so a test can change the server's behaviour between requests. requestedDays turns
 * the HTTP server's request log back into days.
 */
#include "tests/history/bulletin_server.h"

#include <cstdio>

namespace zelvo::history::testing {
namespace {

// One value fills ForexBuying, ForexSelling and BanknoteBuying; only BanknoteSelling is given
// apart. With banknoteBuying false that element is written empty, and an empty forexBuying leaves
// both Forex elements without text.
QByteArray currencyXml(const char* code, const char* unit, const std::string& forexBuying,
                       const std::string& banknoteSelling, bool banknoteBuying = true) {
  return QByteArray("\t<Currency Kod=\"") + code + "\" CurrencyCode=\"" + code + "\">\n\t\t<Unit>" +
         unit + "</Unit>\n\t\t<Isim>X</Isim>\n\t\t<ForexBuying>" + forexBuying.c_str() +
         "</ForexBuying>\n\t\t<ForexSelling>" + forexBuying.c_str() +
         "</ForexSelling>\n\t\t" +
         (banknoteBuying ? "<BanknoteBuying>" + QByteArray(forexBuying.c_str()) + "</BanknoteBuying>" : "<BanknoteBuying/>") +
         "\n\t\t<BanknoteSelling>" + banknoteSelling.c_str() +
         "</BanknoteSelling>\n\t</Currency>\n";
}

// Writes an amount given in ten-thousandths of a new lira. A new lira is 1,000,000 old ones, so
// before kNewLiraDay the count is multiplied by 100: 13123 becomes "1312300", and from that day on
// "1.3123".
std::string scaled(const Date& day, int tenThousandths) {
  char text[32];
  if (day < kNewLiraDay)
    std::snprintf(text, sizeof text, "%d", tenThousandths * 100);
  else
    std::snprintf(text, sizeof text, "%d.%04d", tenThousandths / 10000, tenThousandths % 10000);
  return text;
}

const QByteArray kNotFoundPage =
    "<!DOCTYPE html><html><head><title>404</title></head><body>Sayfa bulunamad&#305;</body></html>";

}  // namespace

// The remainder makes neighbouring days differ, so a value shown for the wrong day is noticed. 1
// January 2005 has day number 12784, which gives 13000 + 784 and so "1.3784".
std::string usdValue(const Date& day) { return scaled(day, 13000 + dayNumber(day) % 1000); }

QByteArray generatedBulletin(const Date& day) {
  char tarih[16];
  std::snprintf(tarih, sizeof tarih, "%02d.%02d.%04d", day.day(), day.month(), day.year());
  return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Tarih_Date Tarih=\"") + tarih +
         "\" Bulten_No=\"" + QByteArray::number(day.year()) + "/1\">\n" +
         currencyXml("USD", "1", usdValue(day), usdValue(day)) +
         currencyXml("JPY", "100", scaled(day, 120000 + dayNumber(day) % 1000), scaled(day, 121000)) +
         currencyXml("EUR", "1", scaled(day, 15000), scaled(day, 15100)) +
         currencyXml("FYP", "1", "", scaled(day, 300), false) + "</Tarih_Date>\n";
}

QByteArray generatedBulletinWith(const Date& day, const char* code, const char* unit,
                                 const std::string& forexBuying, const std::string& forexSelling) {
  QByteArray bulletin = generatedBulletin(day);
  const QByteArray further = QByteArray("\t<Currency Kod=\"") + code + "\" CurrencyCode=\"" + code +
                             "\">\n\t\t<Unit>" + unit + "</Unit>\n\t\t<Isim>X</Isim>\n\t\t<ForexBuying>" +
                             forexBuying.c_str() + "</ForexBuying>\n\t\t<ForexSelling>" + forexSelling.c_str() +
                             "</ForexSelling>\n\t\t<BanknoteBuying/>\n\t\t<BanknoteSelling/>\n\t</Currency>\n";
  // The new element goes in just before the closing tag, so the document stays well formed and the
  // generated currencies keep their places.
  return bulletin.insert(bulletin.lastIndexOf("</Tarih_Date>"), further);
}

QByteArray oldStyleBulletin(const Date& day, const std::string& usd, const std::string& dem) {
  char tarih[16];
  std::snprintf(tarih, sizeof tarih, "%02d.%02d.%04d", day.day(), day.month(), day.year());
  const auto currency = [](const char* code, const char* name, const std::string& value) {
    return QByteArray("<Currency Kod=\"") + code + "\" CurrencyCode=\"" + code + "\"><Unit>1</Unit><Isim>" + name +
           "</Isim><ForexBuying>" + value.c_str() + "</ForexBuying><ForexSelling>" + value.c_str() +
           "</ForexSelling><BanknoteBuying>" + value.c_str() + "</BanknoteBuying><BanknoteSelling>" +
           value.c_str() + "</BanknoteSelling></Currency>\r\n";
  };
  return QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-9\"?>\r\n<Tarih_Date Tarih=\"") + tarih +
         "\">\r\n" + currency("USD", "ABD DOLARI", usd) + currency("DEM", "ALMAN MARKI", dem) + "</Tarih_Date>\r\n";
}

BulletinServer::BulletinServer() {
  // Both lambdas keep `this` and read the fields when called, so the object must stay at the
  // address where it was constructed.
  http_.m_delayMs = [this] { return m_hold ? -1 : m_delayMs; };
  http_.m_otherPaths = [this](const test_support::HttpRequest& request) { return answerFor(request.path); };
}

QString BulletinServer::base() const { return QString::fromStdString(http_.base()); }

const std::vector<std::string>& BulletinServer::requestedDays() const {
  // The list is built anew from the log on each call. The returned reference is to this one
  // member, so a later call changes what an earlier caller still holds.
  requested_.clear();
  for (const test_support::HttpRequest& request : http_.requests()) {
    // "DDMMYYYY" of the address, kept as "YYYYMMDD".
    const QByteArray day = request.path.size() == 27 ? request.path.mid(15, 8) : QByteArray();
    requested_.push_back((day.mid(4, 4) + day.mid(2, 2) + day.left(2)).toStdString());
  }
  return requested_;
}

test_support::HttpAnswer BulletinServer::answerFor(const QByteArray& path) const {
  // /kurlar/YYYYMM/DDMMYYYY.xml
  CannedAnswer reply{404, kNotFoundPage};
  int d = 0, m = 0, y = 0;
  // The date starts at offset 15, after "/kurlar/" (8), "YYYYMM" (6) and a slash. A day that isn't
  // in the calendar keeps the 404 set above, and no Date is made from it.
  if (path.size() == 27 && std::sscanf(path.constData() + 15, "%2d%2d%4d.xml", &d, &m, &y) == 3 &&
      isCalendarDate(y, m, d)) {
    const Date day{y, m, d};
    const auto canned = m_answers.find(compactText(day));
    // The order decides: a canned answer wins over m_everyDayAs, and both also hold on weekends.
    // Only then does the weekday count, so Saturday 10 January 2026 gets the 404 page unless a
    // test says otherwise.
    if (canned != m_answers.end())
      reply = canned->second;
    else if (m_everyDayAs)
      reply = {200, generatedBulletin(*m_everyDayAs)};
    else if (weekdayIndex(day) < 5)
      reply = {200, generatedBulletin(day)};
  }
  using Delivery = test_support::HttpAnswer::Delivery;
  const Delivery delivery = reply.delivery == CannedAnswer::Delivery::BrokenOff ? Delivery::BrokenOff
                            : reply.delivery == CannedAnswer::Delivery::Reset   ? Delivery::Reset
                                                                                : Delivery::Whole;
  return {reply.status, reply.body, {{"Content-Type", "application/xml"}}, delivery};
}

}  // namespace zelvo::history::testing
