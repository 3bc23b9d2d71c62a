/*
 * Builds synthetic exchange-rate bulletins as XML text and fills a cache folder with one for each
 * weekday of 2025. The year writer walks the calendar, hands each date and a running serial to the
 * bulletin builder, and returns the dates it wrote. The output depends only on date and serial, so
 * repeated runs give the same bytes.
 */
#include "bench/support/generated_bulletins.h"

#include <cstdio>
#include <fstream>

namespace zelvo::bench {

std::string generatedBulletin(int year, int month, int day, int serial) {
  static const char* const kCodes[] = {"USD", "AUD", "DKK", "EUR", "GBP", "CHF", "SEK", "CAD", "KWD", "NOK", "SAR",
                                       "JPY", "BGN", "RON", "RUB", "CNY", "PKR", "QAR", "KRW", "AZN", "AED", "KZT"};
  char head[160];
  std::snprintf(head, sizeof head,
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Tarih_Date Tarih=\"%02d.%02d.%04d\" "
                "Date=\"%02d/%02d/%04d\" Bulten_No=\"%04d/%d\">\n",
                day, month, year, month, day, year, year, serial);
  std::string xml = head;
  int order = 0;
  for (const char* code : kCodes) {
    // Rates are kept as integers in ten-thousandths, so the output needs no floating point. USD
    // with serial 1 gives 10007: buying 1.0007, selling 1.0047, banknotes 0.9987 and 1.0087. The
    // serial term shifts the rates by 0.0007 from one bulletin to the next.
    const int base = 10000 + order * 3777 + serial * 7;
    char currency[720];
    std::snprintf(currency, sizeof currency,
                  "\t<Currency CrossOrder=\"%d\" Kod=\"%s\" CurrencyCode=\"%s\">\n\t\t<Unit>1</Unit>\n"
                  "\t\t<Isim>PARA %s</Isim>\n\t\t<CurrencyName>MONEY %s</CurrencyName>\n"
                  "\t\t<ForexBuying>%d.%04d</ForexBuying>\n\t\t<ForexSelling>%d.%04d</ForexSelling>\n"
                  "\t\t<BanknoteBuying>%d.%04d</BanknoteBuying>\n\t\t<BanknoteSelling>%d.%04d</BanknoteSelling>\n"
                  "\t\t<CrossRateUSD>1.2345</CrossRateUSD>\n\t\t<CrossRateOther></CrossRateOther>\n\t</Currency>\n",
                  order, code, code, code, code, base / 10000, base % 10000, (base + 40) / 10000, (base + 40) % 10000,
                  (base - 20) / 10000, (base - 20) % 10000, (base + 80) / 10000, (base + 80) % 10000);
    xml += currency;
    ++order;
  }
  return xml + "</Tarih_Date>\n";
}

std::vector<std::string> cacheAYear(const std::filesystem::path& workdir) {
  const std::filesystem::path folder = workdir / "Geçmiş" / "2025";
  std::filesystem::create_directories(folder);
  std::vector<std::string> days;
  static const int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int weekday = 2;  // 1 January 2025 was a Wednesday (0 = Monday)
  for (int month = 1; month <= 12; ++month)
    for (int day = 1; day <= kMonthDays[month - 1]; ++day, weekday = (weekday + 1) % 7) {
      // The weekday advances in the loop header, so skipping Saturday (5) and Sunday (6) keeps it
      // in step with the date.
      if (weekday >= 5) continue;
      char name[32], iso[32];
      std::snprintf(name, sizeof name, "2025%02d%02d.xml", month, day);
      std::snprintf(iso, sizeof iso, "2025-%02d-%02d", month, day);
      // The serial is the count of days so far plus one, so it must be read before the push below:
      // 1 January gets 1.
      std::ofstream(folder / name, std::ios::binary) << generatedBulletin(2025, month, day, static_cast<int>(days.size()) + 1);
      days.push_back(iso);
    }
  return days;
}

}  // namespace zelvo::bench
