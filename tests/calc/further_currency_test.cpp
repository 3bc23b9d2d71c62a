// Currencies of the bulletin beyond the 18 in the calculator: a rate set made from a
// bulletin as kur.raw and kur.xml give it, terms and results in those currencies, the
// stand-in of a forex rate for a missing banknote rate and its message, and what stays
// refused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/calculate.h"
#include "calc/evaluator.h"
#include "rates/cp1254.h"
#include "update/bulletin_rates.h"
#include "update/stored_extras.h"

namespace zelvo::calc {
namespace {

constexpr int kEfektifAlis = 0, kEfektifSatis = 1, kAlis = 2, kSatis = 3;

BulletinCurrency entry(std::string code, std::string name, std::string unit, std::string fb,
                       std::string fs, std::string bb = "", std::string bs = "") {
  return {std::move(code), utf8ToCp1254(name), std::move(unit), std::move(fb), std::move(fs),
          std::move(bb), std::move(bs)};
}

// A bulletin of today's form (28.09.2026): most of the 18, and currencies beyond them,
// most without banknote rates.
Bulletin bulletin2026() {
  return {Date{2026, 9, 28}, "2026/182",
          {entry("USD", "ABD DOLARI", "1", "48.9008", "48.9889", "48.8666", "49.0624"),
           entry("EUR", "EURO", "1", "57.1229", "57.2258", "57.0829", "57.3117"),
           entry("JPY", "JAPON YENİ", "100", "32.6911", "32.9075", "32.5700", "33.0396"),
           entry("BGN", "BULGAR LEVASI", "1", "29.1728", "29.5547"),
           entry("RUB", "RUS RUBLESİ", "1", "0.57614", "0.58367"),
           entry("KRW", "GÜNEY KORE WONU", "100", "3.5012", "3.5470"),
           entry("AED", "BİRLEŞİK ARAP EMİRLİKLERİ DİRHEMİ", "1", "13.2397", "13.3128", "13.1000", ""),
           entry("XDR", "ÖZEL ÇEKME HAKKI (SDR)", "1", "66.8215", "")}};
}

struct Outcome {
  std::string text;
  std::vector<std::string> messages;  // UTF-8
};

Outcome calculate(const RateSet& rates, int rateType, const char* text, std::string resultCode = "") {
  Evaluator evaluator;
  evaluator.SetRates(rates);
  evaluator.SetUnits(rates);
  evaluator.setRateType(static_cast<RateType>(rateType));  // rows give RateType order
  if (!resultCode.empty()) evaluator.setResultCurrency(std::move(resultCode));
  RecordingSink sink;
  Outcome outcome{cp1254ToUtf8(calculateText(evaluator, text, sink).text), {}};
  for (const Message& m : sink.messages) outcome.messages.push_back(cp1254ToUtf8(m.text));
  return outcome;
}

const char* const kEfAlisFromAlis = "Bu tipin Efektif Alış bedeli belli değil Alış bedeli kullanılıyor.";
const char* const kEfSatisFromSatis = "Bu tipin Efektif Satış bedeli belli değil Satış bedeli kullanılıyor.";

TEST(FurtherCurrencyCalc, ConvertsExactlyWithTheRatePerUnit) {
  const RateSet rates = bulletinRates(bulletin2026());
  struct Case {
    const char* name;
    int rateType;
    const char* text;
    std::string resultCode;
    Outcome expected;
  };
  const std::vector<Case> cases = {
      {"beside_one_of_the_18", kAlis, "1AED+1USD=", "", {"62.1405TRL", {}}},
      {"rub", kAlis, "100RUB=", "", {"57.614TRL", {}}},
      {"unit_of_100", kSatis, "1000KRW=", "", {"35.47TRL", {}}},
      {"successor_code_is_its_own", kAlis, "2BGN=", "", {"58.3456TRL", {}}},
      {"lower_case_letters", kAlis, "100rub=", "", {"57.614TRL", {}}},
      {"result_in_a_further_currency", kAlis, "1USD=", "RUB", {"84.87659249487971673RUB", {}}},
      {"result_in_its_own_currency", kAlis, "3AED=", "AED", {"3AED", {}}},
      {"banknote_rate_where_there_is_one", kEfektifAlis, "10AED=", "", {"131TRL", {}}},
      {"forex_for_missing_banknote_once_per_equals", kEfektifAlis, "100RUB+100RUB=", "",
       {"115.228TRL", {kEfAlisFromAlis}}},
      {"selling_side", kEfektifSatis, "1AED=", "", {"13.3128TRL", {kEfSatisFromSatis}}},
      {"neither_rate", kSatis, "1XDR=", "", {"", {"XDR için geçerli kur yok."}}},
      {"result_code_not_in_the_rates", kAlis, "1USD=", "CNY", {"", {"CNY için geçerli kur yok."}}},
      {"unknown_letters", kAlis, "1XYZ=", "", {"", {"XYZ bilinmeyen para birimi."}}},
      {"a_code_of_the_18_missing_from_the_bulletin", kAlis, "1GBP=", "", {"", {"GBP için geçerli kur yok."}}},
  };
  for (const Case& c : cases) {
    const Outcome got = calculate(rates, c.rateType, c.text, c.resultCode);
    EXPECT_EQ(got.text, c.expected.text) << c.name;
    EXPECT_EQ(got.messages, c.expected.messages) << c.name;
  }
}

TEST(FurtherCurrencyCalc, ASetWithoutThemKnowsNoneOfThem) {
  RateSet rates = bulletinRates(bulletin2026());
  rates.further.clear();
  EXPECT_EQ(calculate(rates, kAlis, "100RUB=").messages,
            std::vector<std::string>{"RUB bilinmeyen para birimi."});
  // New rates replace the old further currencies, not add to them.
  Evaluator evaluator;
  evaluator.SetRates(bulletinRates(bulletin2026()));
  evaluator.SetRates(rates);
  evaluator.SetUnits(rates);
  EXPECT_EQ(evaluator.furtherRate("RUB", 0), "");
}

TEST(FurtherCurrencyCalc, UnitsThatGiveNoRate) {
  Bulletin b = bulletin2026();
  b.currencies.push_back(entry("CNY", "ÇİN YUANI", "", "6.8", "6.9"));   // refused unit
  b.currencies.push_back(entry("PKR", "PAKİSTAN RUPİSİ", "0", "0.17", "0.18"));
  const RateSet rates = bulletinRates(b);
  EXPECT_EQ(calculate(rates, kAlis, "1CNY=").messages, std::vector<std::string>{"CNY için geçerli kur yok."});
  EXPECT_EQ(calculate(rates, kAlis, "1PKR=").messages, std::vector<std::string>{"PKR için geçerli kur yok."});
}

// A code the stored kur.xml names but kur.raw does not record ends the evaluation with
// its own outcome, as a term and as the result currency; the outcome names the code.
TEST(FurtherCurrencyCalc, AWithheldCodeIsItsOwnEnding) {
  RateSet rates = bulletinRates(bulletin2026());
  rates.further.clear();
  rates.withheldFurther = {"AED"};
  Evaluator evaluator;
  evaluator.SetRates(rates);
  evaluator.SetUnits(rates);
  RecordingSink sink;
  const CalcOutcome term = evaluator.Evaluate("1USD+1aed=", sink);
  EXPECT_EQ(term.status, CalcStatus::WithheldCode);
  EXPECT_EQ(term.subject, "AED");
  EXPECT_EQ(term.text, "");
  evaluator.setResultCurrency("AED");
  const CalcOutcome result = evaluator.Evaluate("1USD=", sink);
  EXPECT_EQ(result.status, CalcStatus::WithheldCode);
  EXPECT_EQ(result.subject, "AED");
  EXPECT_TRUE(sink.messages.empty());  // the evaluator names the ending; the text is written elsewhere
  evaluator.setResultCurrency("XDR");  // not held back: no rate
  EXPECT_EQ(evaluator.Evaluate("1USD=", sink).status, CalcStatus::NoRate);
}

}  // namespace
}  // namespace zelvo::calc
