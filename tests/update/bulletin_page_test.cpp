// A bulletin becomes a page that the page reader reads back into exactly the bulletin's
// rates: which currency each of ours comes from, which values it takes, and what is
// left without rates rather than guessed.

#include "update/bulletin.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "rates/cp1254.h"
#include "rates/page_parser.h"
#include "rates/default_page.h"
#include "update/bulletin_rates.h"
#include "update/stored_update.h"

namespace zelvo {
namespace {

constexpr Currency kUsd = 0, kJpy = 6, kEur = 11, kBgl = 12, kIrr = 13, kRol = 14, kSyp = 15;

std::string cp(const char* utf8) { return utf8ToCp1254(utf8); }

BulletinCurrency fourValues(std::string code, std::string unit, std::string fb, std::string fs,
                            std::string bb, std::string bs) {
  return {std::move(code), {}, std::move(unit), std::move(fb), std::move(fs), std::move(bb), std::move(bs)};
}

Bulletin bulletinOf(std::vector<BulletinCurrency> currencies) {
  return {Date{2010, 1, 4}, "2010/1", std::move(currencies)};
}

// A bulletin of the 1990s: old-lira whole numbers, the six banknote-only currencies with
// banknote values only, the Syrian pound as FYP, no bulletin number.
Bulletin oldLiraBulletin() {
  std::vector<BulletinCurrency> all;
  for (Currency c = 0; c < kCurrencyCount; ++c) {
    const std::string code = c == kSyp ? "FYP" : currencyInfo(c).code;
    const std::string base = std::to_string(100000 + 1000 * c);
    if (c < kBgl)
      all.push_back(fourValues(code, "1", base + "1", base + "2", base + "3", base + "4"));
    else
      all.push_back(fourValues(code, "1", "", "", base + "3", base + "4"));
  }
  return {Date{1999, 8, 27}, "", all};
}

std::optional<std::vector<std::string>> rowValues(const Bulletin& b, Currency c) {
  const std::optional<BulletinRow> row = bulletinRow(b, c);
  if (!row) return std::nullopt;
  return row->values;
}

TEST(BulletinRow, TakesEachCurrencyFromItsOwnCodeOnly) {
  using Values = std::optional<std::vector<std::string>>;
  struct Case {
    const char* name;
    BulletinCurrency entry;
    Currency currency;
    Values expected;
  };
  const Case cases[] = {
      // Successors with another unit of account never stand in for the old currencies.
      {"bgn_is_not_bgl", fourValues("BGN", "1", "1.5997", "1.6206", "1.58", "1.63"), kBgl, std::nullopt},
      {"ron_is_not_rol", fourValues("RON", "1", "0.70", "0.71", "0.69", "0.72"), kRol, std::nullopt},
      {"fyp_is_the_syrian_pound", fourValues("FYP", "1", "", "", "23169", "34754"), kSyp,
       std::vector<std::string>{"23,169", "34,754"}},
      {"syp_itself", fourValues("SYP", "1", "", "", "0.05", "0.06"), kSyp,
       std::vector<std::string>{"0.05", "0.06"}},
      // Banknote-only currencies take the banknote values, never forex ones.
      {"banknote_only_ignores_forex", fourValues("BGL", "1", "1.1", "1.2", "869959", "981017"), kBgl,
       std::vector<std::string>{"869,959", "981,017"}},
      {"irr_with_forex_only_has_no_rates", fourValues("IRR", "100", "0.00956", "0.00968", "", ""), kIrr,
       std::nullopt},
      // A four-value currency needs all four.
      {"four_values", fourValues("USD", "1", "1.4810", "1.4881", "1.4800", "1.4903"), kUsd,
       std::vector<std::string>{"1.4810", "1.4881", "1.4800", "1.4903"}},
      {"one_value_empty", fourValues("USD", "1", "1.4810", "1.4881", "1.4800", ""), kUsd, std::nullopt},
      {"other_currency", fourValues("XDR", "1", "2.3291", "", "", ""), kUsd, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(rowValues(bulletinOf({c.entry}), c.currency), c.expected) << c.name;
}

TEST(BulletinRow, ValuesAndUnitsMustHaveTheBankForm) {
  struct Case {
    const char* name;
    const char* unit;
    const char* value;
    std::optional<std::string> pageValue;  // of ForexBuying; nothing: USD has no rates
  };
  const Case cases[] = {
      {"old_lira_grouped", "1", "1497192", "1,497,192"},
      {"fraction_kept_as_given", "1", "0.00956", "0.00956"},
      {"long_fraction_grouped", "1", "1234.56789", "1,234.56789"},
      {"fourteen_characters_fit", "1", "123456.789012", "123,456.789012"},
      {"fifteen_do_not", "1", "1234567.89012", std::nullopt},
      {"too_long_once_grouped", "1", "123456789012.5", std::nullopt},
      {"zero", "1", "0.0000", std::nullopt},
      {"comma_decimal", "1", "1,5", std::nullopt},
      {"two_points", "1", "1.2.3", std::nullopt},
      {"negative", "1", "-1.5", std::nullopt},
      {"leading_point", "1", ".5", std::nullopt},
      {"exponent", "1", "1e3", std::nullopt},
      {"blank_inside", "1", "1 5", std::nullopt},
      {"unit_hundred", "100", "1.5920", "1.5920"},
      {"unit_empty", "", "1.5", std::nullopt},
      {"unit_zero", "0", "1.5", std::nullopt},
      {"unit_fraction", "1.5", "1.5", std::nullopt},
      {"unit_too_long", "1234567890123456", "1.5", std::nullopt},
  };
  for (const Case& c : cases) {
    const Bulletin b = bulletinOf({fourValues("USD", c.unit, c.value, "2", "3", "4")});
    const std::optional<BulletinRow> row = bulletinRow(b, kUsd);
    ASSERT_EQ(row.has_value(), c.pageValue.has_value()) << c.name;
    if (!row) continue;
    EXPECT_EQ(row->unit, c.unit) << c.name;
    EXPECT_EQ(row->values.front(), *c.pageValue) << c.name;
  }
}

TEST(BulletinRow, FirstEntryOfACodeCounts) {
  const Bulletin b = bulletinOf({fourValues("USD", "1", "1", "2", "3", "4"), fourValues("USD", "1", "5", "6", "7", "8")});
  EXPECT_EQ(rowValues(b, kUsd), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_FALSE(bulletinHasOurRates(bulletinOf({fourValues("XDR", "1", "2", "", "", ""),
                                               fourValues("BGN", "1", "1", "2", "3", "4")})));
  EXPECT_TRUE(bulletinHasOurRates(bulletinOf({fourValues("FYP", "1", "", "", "3", "4")})));
}

TEST(BulletinPage, ReadsBackAsTheBulletinsRatesAndDates) {
  const Bulletin b = oldLiraBulletin();
  const std::string page = bulletinPage(b);
  RateSet set;
  const PageReport report = parsePageRates(page, set);
  parsePageDates(page, set);
  EXPECT_TRUE(report.complete());
  EXPECT_TRUE(report.notPublished.empty());
  for (Currency c = 0; c < kCurrencyCount; ++c) {
    const std::optional<BulletinRow> row = bulletinRow(b, c);
    ASSERT_TRUE(row) << c;
    EXPECT_EQ(set.unit(c), "1");
    for (int p = 0; p < currencyInfo(c).valueCount; ++p)
      EXPECT_EQ(set.value(c, p), row->values[static_cast<std::size_t>(p)]) << currencyInfo(c).code << p;
  }
  EXPECT_EQ(set.value(kUsd, 0), "1,000,001");
  EXPECT_EQ(set.value(kSyp, 1), "1,150,004");
  EXPECT_EQ(set.dateText, cp("27 AĞUSTOS 1999"));
  EXPECT_EQ(set.timeText, "15:30 ");
  EXPECT_EQ(set.pageDate, "27/08/1999");
}

// The reader takes the unit of the RUMEN row from the word before the keyword only when
// it begins with "1": every unit of the bank's form must still read back.
TEST(BulletinPage, EveryRomanianLeuUnitReadsBack) {
  for (const char* unit : {"1", "10", "100", "1000", "15", "2", "3", "5", "20", "99", "250", "999999999999999"}) {
    const Bulletin b =
        bulletinOf({fourValues("ROL", unit, "", "", "41", "47"), fourValues("BGL", unit, "", "", "7", "8")});
    RateSet set;
    const PageReport report = parsePageRates(bulletinPage(b), set);
    EXPECT_TRUE(report.complete()) << unit;
    EXPECT_EQ(set.unit(kRol), unit);
    EXPECT_EQ(set.value(kRol, 0), "41") << unit;
    EXPECT_EQ(set.value(kRol, 1), "47") << unit;
    EXPECT_EQ(set.unit(kBgl), unit);
  }
}

TEST(BulletinPage, KeepsTheClassicLayout) {
  Bulletin b = bulletinOf({fourValues("USD", "1", "1.4810", "1.4881", "1.4800", "1.4903"),
                           fourValues("JPY", "100", "1.5920", "1.6026", "1.5861", "1.6087"),
                           fourValues("FYP", "1", "", "", "23169", "34754")});
  const std::string page = bulletinPage(b);
  const auto lineOf = [&](const char* start) {
    const std::size_t at = page.find(std::string("\n") + start);
    EXPECT_NE(at, std::string::npos) << start;
    return page.substr(at + 1, page.find('\n', at + 1) - at - 1);
  };
  // Values end in columns 48, 61, 77 and 90; a longer unit shifts nothing but the name.
  EXPECT_EQ(lineOf("USD"), "USD      1 ABD DOLARI                     1.4810       1.4881          1.4800       1.4903");
  EXPECT_EQ(lineOf("JPY"), cp("JPY      100 JAPON YENİ                   1.5920       1.6026          1.5861       1.6087"));
  EXPECT_EQ(lineOf("SYP"), cp("SYP      1 SURİYE LİRASI                                               23,169       34,754"));
  EXPECT_EQ(lineOf("<H3>"), cp("<H3>    04 OCAK 2010 GÜNÜ SAAT 15:30'DA BELİRLENEN GÖSTERGE NİTELİĞİNDEKİ</H3>"));
  EXPECT_EQ(lineOf("<HR>"),
            "<HR><PRE><I>Indicative Exchange Rates Announced at 15:30 on 01/04/2010 by the Central Bank of Turkey</I>");
  EXPECT_EQ(lineOf(" "), cp("        BÜLTEN NO: 2010/1      <B>"));
  EXPECT_EQ(page.find('\r'), std::string::npos);

  // Currencies without rates are named by the marker, so loading the page warns of none.
  RateSet set;
  const PageReport report = parsePageRates(page, set);
  EXPECT_TRUE(report.complete());
  EXPECT_EQ(report.notPublished, (std::vector<Currency>{1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17}));
  EXPECT_EQ(set.unit(kJpy), "100");
  EXPECT_EQ(set.value(kEur, 0), "");
}

TEST(BulletinPage, EveryMonthNamesItsTitle) {
  const char* months[] = {"OCAK", "ŞUBAT", "MART", "NİSAN", "MAYIS", "HAZİRAN",
                          "TEMMUZ", "AĞUSTOS", "EYLÜL", "EKİM", "KASIM", "ARALIK"};
  for (int m = 1; m <= 12; ++m) {
    Bulletin b = bulletinOf({fourValues("USD", "1", "1", "2", "3", "4")});
    b.date = Date{2010, m, 28};
    RateSet set;
    parsePageDates(bulletinPage(b), set);
    EXPECT_EQ(set.dateText, cp((std::string("28 ") + months[m - 1] + " 2010").c_str()));
    char pageDate[32];
    std::snprintf(pageDate, sizeof pageDate, "28/%02d/2010", m);
    EXPECT_EQ(set.pageDate, pageDate);
  }
}

// Nothing of the bulletin's own texts reaches the page except checked numbers: a
// bulletin number holding a currency's keyword cannot become that currency's row.
TEST(BulletinPage, BulletinTextsNeverStandWhereRowsAreRead) {
  Bulletin b = bulletinOf({fourValues("USD", "1", "1.4810", "1.4881", "1.4800", "1.4903")});
  b.number = "9 ABD DOLARI 5 5 5 5";
  const std::string page = bulletinPage(b);
  EXPECT_EQ(page.find("ABD DOLARI 5"), std::string::npos);
  EXPECT_NE(page.find(cp("BÜLTEN NO:       <B>")), std::string::npos);
  RateSet set;
  parsePageRates(page, set);
  EXPECT_EQ(set.value(kUsd, 0), "1.4810");
  EXPECT_EQ(set.unit(kUsd), "1");
}

// The rates of a dated bulletin are those its stored page gives after an update: the
// same values, dates and bulletin number, whether read from the page itself or from
// kur.raw's form of it (CR LF lines, the address line before it, the record after it).
TEST(BulletinRates, AreTheRatesOfTheStoredPageOfTheSameBulletin) {
  for (const Bulletin& b : {bulletinOf({fourValues("USD", "1", "1.4810", "1.4881", "1.4800", "1.4903"),
                                         fourValues("JPY", "100", "1.6069", "1.6175", "1.5995", "1.6265")}),
                            oldLiraBulletin()}) {
    PageReport report;
    const RateSet dated = bulletinRates(b, &report);
    const std::string stored = collectedText("https://www.tcmb.gov.tr/kurlar/today.xml", bulletinPage(b)) +
                               bulletinRecordLine("<Tarih_Date/>");
    RateSet fromStored;
    const PageReport storedReport = parsePageRates(stored, fromStored);
    parsePageDates(stored, fromStored);
    EXPECT_EQ(dated.bulletinNumber, b.number);
    EXPECT_EQ(parseBulletinNumber(stored), b.number);
    EXPECT_EQ(dated.dateText, fromStored.dateText);
    EXPECT_EQ(dated.pageDate, fromStored.pageDate);
    EXPECT_EQ(dated.source, RateSource::TCMB);
    EXPECT_EQ(report.notPublished, storedReport.notPublished);
    for (Currency c = 0; c < kCurrencyCount; ++c) {
      EXPECT_EQ(dated.unit(c), fromStored.unit(c)) << c;
      for (int p = 0; p < kMaxValues; ++p) EXPECT_EQ(dated.value(c, p), fromStored.value(c, p)) << c << ' ' << p;
    }
  }
  // Old lira stays old lira: the bulletin's own whole numbers, grouped as on the page.
  EXPECT_EQ(bulletinRates(oldLiraBulletin()).value(kUsd, 0), "1,000,001");
}

TEST(BulletinNumber, ComesOnlyFromTheBulletinNumberLine) {
  Bulletin b = bulletinOf({fourValues("USD", "1", "1.4810", "1.4881", "1.4800", "1.4903")});
  b.number = "9 ABD DOLARI 5";  // never written to the page: no number
  EXPECT_EQ(bulletinRates(b).bulletinNumber, "");
  EXPECT_EQ(parseBulletinNumber(defaultPage()), "2004/166");  // the classic page has its own
  EXPECT_EQ(parseBulletinNumber(cp("x        BÜLTEN NO: 2026/182      <B>\n")), "");  // not a line's start
  EXPECT_EQ(parseBulletinNumber(cp("a\n        BÜLTEN NO: 2026/182\r\n")), "2026/182");
  EXPECT_EQ(parseBulletinNumber(cp("        BÜLTEN NO: 2026/18x      <B>\n")), "");
}

TEST(CalendarDate, OnlyRealDaysWithFourDigitYears) {
  for (const Date& good : {Date{2010, 1, 4}, Date{2012, 2, 29}, Date{2000, 2, 29},
                                   Date{1999, 12, 31}})
    EXPECT_TRUE(isCalendarDate(good)) << dottedText(good);
  for (const Date& bad : {Date{2010, 2, 29}, Date{1900, 2, 29}, Date{2010, 4, 31},
                                  Date{2010, 1, 0}, Date{2010, 13, 1}, Date{2010, 0, 1},
                                  Date{999, 1, 1}, Date{10000, 1, 1}})
    EXPECT_FALSE(isCalendarDate(bad)) << bad.day() << "." << bad.month() << "." << bad.year();
  EXPECT_EQ(dottedText({2010, 1, 4}), "04.01.2010");
}

}  // namespace
}  // namespace zelvo
