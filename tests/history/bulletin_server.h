#pragma once
// A bank's web server in miniature for the history tests, on the tests' HTTP server
// (tests/support/http_test_server.h): it answers "/kurlar/YYYYMM/DDMMYYYY.xml" with a
// generated bulletin for working days and with 404 and an HTML page on weekends. Tests
// can slow it down, hold answers back, or replace a day's answer.

#include <QByteArray>
#include <QString>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "time/date.h"
#include "tests/support/http_test_server.h"

namespace zelvo::history::testing {

// The generated bulletin of a day (UTF-8, today's layout): USD, JPY per 100, EUR and
// the Syrian pound under its old code FYP with BanknoteSelling only. USD ForexBuying is usdValue(day).
QByteArray generatedBulletin(const Date& day);
// The generated bulletin of a day with one further currency after the others: `code`
// with this unit, ForexBuying and ForexSelling, and no banknote values.
QByteArray generatedBulletinWith(const Date& day, const char* code, const char* unit,
                                 const std::string& forexBuying, const std::string& forexSelling);
// A bulletin as the bank wrote them in the 1990s: ISO-8859-9, no Bulten_No, old-lira
// values, USD and the German mark (DEM), each value given for all four kinds.
QByteArray oldStyleBulletin(const Date& day, const std::string& usd, const std::string& dem);
// "1.3123" from 2005 on, "1312300" (old lira) before.
std::string usdValue(const Date& day);

struct CannedAnswer {
  enum class Delivery {
    Whole,      // the head with the body's Content-Length, the body, then the connection closes
    BrokenOff,  // the whole body's Content-Length, half of the body, then the connection closes
    Reset,      // the whole body's Content-Length, half of the body, then a reset (RST)
  };
  int status = 200;
  QByteArray body;
  Delivery delivery = Delivery::Whole;
};

class BulletinServer {
 public:
  BulletinServer();
  QString base() const;  // "http://127.0.0.1:PORT"

  int m_delayMs = 0;     // before each answer
  bool m_hold = false;   // never answer (the client's deadline must end the request)
  std::map<std::string, CannedAnswer> m_answers;  // by "20260105": instead of the generated one
  // A broken mirror: every dated address answered with the bulletin of this day.
  std::optional<Date> m_everyDayAs;

  // "YYYYMMDD" of every request, in order (empty for an address of another form).
  const std::vector<std::string>& requestedDays() const;
  int maxConcurrent() const { return http_.maxConcurrent(); }

 private:
  test_support::HttpAnswer answerFor(const QByteArray& path) const;

  test_support::HttpTestServer http_;
  mutable std::vector<std::string> requested_;
};

}  // namespace zelvo::history::testing
