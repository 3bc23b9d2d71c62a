// How the calculator takes its rates and units, and what odd rates and units do.

#include <gtest/gtest.h>

#include "calc/number_text.h"
#include "rates/cp1254.h"
#include "tests/calc/calc_harness.h"

namespace zelvo::calc {
namespace {

constexpr Currency kUsd = 0;
constexpr Currency kJpy = 6;
constexpr Currency kBgl = 12;
constexpr int kAlis = 0;  // value positions of a four-value currency
constexpr int kEfektifAlis = 2;

class CalcRates : public ::testing::Test {
 protected:
  // The built-in page's rates with one unit changed, given as a loader gives them.
  void load(Currency c, const std::string& unit) {
    rates_.setUnit(c, unit);
    evaluator_.SetRates(rates_);
    evaluator_.SetUnits(rates_);
  }
  std::string eval(std::string_view text) { return evaluateShowing(evaluator_, text, sink_).text; }

  RateSet rates_ = defaultPageRates();
  Evaluator evaluator_;
  RecordingSink sink_;
};

TEST_F(CalcRates, SeparatorsRemovedAndRatesPerUnit) {
  load(kJpy, "100");
  EXPECT_EQ(evaluator_.rate(kUsd, kAlis), "1497192");
  EXPECT_EQ(evaluator_.rate(kJpy, kAlis), "136.5");
  EXPECT_EQ(evaluator_.rate(kBgl, 0), "869959");
  EXPECT_EQ(evaluator_.rate(kBgl, 2), "");  // BGL quotes no ALIŞ or SATIŞ
  evaluator_.setRateType(RateType::Alis);
  EXPECT_EQ(eval("1JPY="), "136.5TRL");
}

TEST_F(CalcRates, UnitsDivideTheTakenRatesOnlyOnce) {
  load(kJpy, "100");
  evaluator_.SetUnits(rates_);  // a second call must not divide again
  EXPECT_EQ(evaluator_.rate(kJpy, kAlis), "136.5");
  evaluator_.SetRates(rates_);  // new rates are divided by the units already given
  EXPECT_EQ(evaluator_.rate(kJpy, kAlis), "136.5");
}

TEST_F(CalcRates, UnitThatIsNotAPowerOfTenKeepsEveryDigit) {
  load(kUsd, "3");
  EXPECT_EQ(evaluator_.rate(kUsd, kEfektifAlis), "498714.66666666666666666");
  EXPECT_EQ(eval("3USD="), "1,496,143.99999999999999998TRL");
}


TEST_F(CalcRates, ZeroUnitFailsOnlyEvaluationsThatUseTheCurrency) {
  for (const char* unit : {"0", "0.0"}) {
    SCOPED_TRACE(unit);
    load(kJpy, unit);
    EXPECT_EQ(eval("2USD="), "2,992,288TRL");
    EXPECT_EQ(eval("2JPY="), "Hata:Pozitif sonsuzluk.");
    EXPECT_EQ(eval("2JPY="), "Hata:Pozitif sonsuzluk.");  // every time, not once
    evaluator_.setResultCurrency("JPY");
    EXPECT_EQ(eval("2USD="), "Hata:Pozitif sonsuzluk.");
    evaluator_.setResultCurrency(std::nullopt);
  }
}

// A rate or unit that is empty or not a number never counts as 0: an evaluation that
// needs it, as a term or as the result currency, stops with one message naming the
// currency and inserts nothing. Evaluations that do not need it are unaffected.
TEST_F(CalcRates, CurrencyWithoutAUsableRateStopsTheEvaluation) {
  constexpr Currency kIls = 17;
  struct Case {
    const char* name;
    Currency broken;
    int position;         // the value emptied; -1: the unit is spoiled instead
    const char* spoiled;  // the text put there
    RateType rateType;
    const char* resultCurrency;  // nullptr: TRL
    const char* text;
    const char* messages;  // UTF-8, "|" between messages
  };
  const Case cases[] = {
      // rates that are no numbers
      {"empty_rate_as_term", kUsd, kEfektifAlis, "", RateType::EfektifAlis, nullptr, "2USD+5EUR=", "USD için geçerli kur yok."},
      {"two_points", kUsd, kEfektifAlis, "1.497.192", RateType::EfektifAlis, nullptr, "2USD=", "USD için geçerli kur yok."},
      {"sign", kUsd, kEfektifAlis, "-5", RateType::EfektifAlis, nullptr, "2USD=", "USD için geçerli kur yok."},
      {"letters", kUsd, kEfektifAlis, "abc", RateType::EfektifAlis, nullptr, "2USD=", "USD için geçerli kur yok."},
      {"comma_only", kUsd, kEfektifAlis, ",", RateType::EfektifAlis, nullptr, "2USD=", "USD için geçerli kur yok."},
      {"second_term", kIls, 0, "", RateType::EfektifAlis, nullptr, "1USD+1ILS=", "ILS için geçerli kur yok."},
      // the result currency
      {"result_currency", kUsd, kEfektifAlis, "", RateType::EfektifAlis, "USD", "2TRL=", "USD için geçerli kur yok."},
      {"result_currency_of_a_good_term", kIls, 0, "", RateType::EfektifAlis, "ILS", "1EUR=", "ILS için geçerli kur yok."},
      // after the banknote substitution: the substituted rate is the one that counts
      {"substituted_banknote_rate", kBgl, 0, "", RateType::Alis, nullptr, "1BGL=",
       "Bu tipin Alış bedeli belli değil Efektif Alış bedeli kullanılıyor.|BGL için geçerli kur yok."},
      // a rate of zero, in any form: nothing is worth nothing
      {"zero", kUsd, kEfektifAlis, "0", RateType::EfektifAlis, nullptr, "2USD+1EUR=", "USD için geçerli kur yok."},
      {"zero_decimals", kUsd, kEfektifAlis, "0.00", RateType::EfektifAlis, nullptr, "2USD=", "USD için geçerli kur yok."},
      {"zero_grouped", kUsd, kEfektifAlis, "0,000", RateType::EfektifAlis, nullptr, "2USD=", "USD için geçerli kur yok."},
      {"zero_alis_in_second_term", kUsd, kAlis, "0", RateType::Alis, nullptr, "1EUR+2USD=", "USD için geçerli kur yok."},
      {"zero_result_currency", kUsd, kEfektifAlis, "0", RateType::EfektifAlis, "USD", "2TRL=", "USD için geçerli kur yok."},
      {"zero_two_value", kIls, 0, "0", RateType::EfektifAlis, nullptr, "1ILS=", "ILS için geçerli kur yok."},
      // units
      {"unit_not_a_number", kJpy, -1, "x", RateType::EfektifAlis, nullptr, "2JPY=", "JPY için geçerli kur yok."},
      {"unit_empty", kJpy, -1, "", RateType::EfektifAlis, nullptr, "2JPY=", "JPY için geçerli kur yok."},
      {"unit_placeholder_word", kJpy, -1, "-", RateType::EfektifAlis, nullptr, "2JPY=", "JPY için geçerli kur yok."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rates_ = defaultPageRates();
    if (c.position >= 0) rates_.setValue(c.broken, c.position, c.spoiled);
    load(c.broken, c.position >= 0 ? "1" : c.spoiled);
    evaluator_.setRateType(c.rateType);
    evaluator_.setResultCurrency(c.resultCurrency ? std::optional<std::string>(c.resultCurrency) : std::nullopt);
    sink_.messages.clear();
    const CalcOutcome result = evaluateShowing(evaluator_, c.text, sink_);
    EXPECT_EQ(result.status, CalcStatus::NoRate);
    EXPECT_EQ(result.text, "");
    std::string said;
    for (const Message& m : sink_.messages) said += (said.empty() ? "" : "|") + cp1254ToUtf8(m.text);
    EXPECT_EQ(said, c.messages);
    EXPECT_EQ(sink_.messages.back().icon, MessageIcon::Warning);

    // Another kind or another currency still works.
    evaluator_.setResultCurrency(std::nullopt);
    evaluator_.setRateType(c.broken == kUsd ? RateType::Satis : RateType::EfektifAlis);
    EXPECT_EQ(evaluateShowing(evaluator_, "1USD=", sink_).status, CalcStatus::Ok);
  }
}

// An archive written by an older Zelvo for a bulletin without BGL: unit 0 and rates 0.
// The rate is judged first, so it says what is wrong rather than "Hata:Pozitif
// sonsuzluk.". A good rate with an explicit unit 0 still divides by zero.
TEST_F(CalcRates, OldArchiveWithUnitZeroAndRatesZeroHasNoRate) {
  rates_.setValue(kBgl, 0, "0");
  rates_.setValue(kBgl, 1, "0");
  load(kBgl, "0");
  const CalcOutcome result = evaluateShowing(evaluator_, "1BGL=", sink_);
  EXPECT_EQ(result.status, CalcStatus::NoRate);
  ASSERT_EQ(sink_.messages.size(), 1u);
  EXPECT_EQ(cp1254ToUtf8(sink_.messages[0].text), "BGL için geçerli kur yok.");
  evaluator_.setResultCurrency("BGL");
  EXPECT_EQ(evaluateShowing(evaluator_, "1USD=", sink_).status, CalcStatus::NoRate);
  evaluator_.setResultCurrency(std::nullopt);
  EXPECT_EQ(eval("2USD="), "2,992,288TRL");  // other currencies unaffected
}

// A rate of which nothing is left per unit (17 fraction digits) would count as 0.
TEST_F(CalcRates, RateThatVanishesPerUnitIsNoRate) {
  rates_.setValue(kJpy, kEfektifAlis, "0.000000000001");
  load(kJpy, "100,000,000");
  EXPECT_EQ(evaluateShowing(evaluator_, "1JPY=", sink_).status, CalcStatus::NoRate);
  load(kJpy, "100");
  EXPECT_EQ(eval("1JPY="), "0.00000000000001TRL");
}

// A "," separates thousands only between groups of exactly three digits before the point.
// Any other comma (a decimal comma, most likely) makes the rate no rate: never another
// number, as 50,5 read without its comma (505) would be. The same for units.
TEST_F(CalcRates, CommaOnlyBetweenGroupsOfThreeDigits) {
  struct Case {
    const char* rate;
    const char* twoUsd;  // the result of "2USD=", or "" when USD has no rate
  };
  const Case cases[] = {
      {"50,5", ""},          {"1,23,4", ""},          {"1,234", "2,468TRL"},
      {"1,234.5", "2,469TRL"}, {"12,34", ""},         {"1,497,192", "2,994,384TRL"},
      {"1234,567", ""},      {"1,2345", ""},          {"1.234,5", ""},
      {"1,234,56", ""},      {",123", ""},            {"1,234,", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    EXPECT_EQ(commasSeparateThousands(c.rate), *c.twoUsd != '\0');
    rates_ = defaultPageRates();
    rates_.setValue(kUsd, kEfektifAlis, c.rate);
    load(kUsd, "1");
    sink_.messages.clear();
    const CalcOutcome result = evaluateShowing(evaluator_, "2USD=", sink_);
    EXPECT_EQ(result.text, c.twoUsd);
    if (*c.twoUsd == '\0') {
      EXPECT_EQ(result.status, CalcStatus::NoRate);
      ASSERT_EQ(sink_.messages.size(), 1u);
      EXPECT_EQ(cp1254ToUtf8(sink_.messages[0].text), "USD için geçerli kur yok.");
    }
  }
  rates_ = defaultPageRates();
  load(kJpy, "1,00");  // a unit with a misplaced comma is no unit
  EXPECT_EQ(evaluateShowing(evaluator_, "1JPY=", sink_).status, CalcStatus::NoRate);
  load(kJpy, "1,000");
  EXPECT_EQ(evaluator_.rate(kJpy, kAlis), "13.65");
}

TEST_F(CalcRates, OneCharacterRateKeepsItsText) {
  rates_.setValue(kUsd, kEfektifAlis, "7");
  load(kUsd, "1");
  EXPECT_EQ(eval("2USD="), "14TRL");
}

TEST(CalcRatesBeforeLoading, NoCurrencyHasARate) {
  const Evaluator evaluator;
  RecordingSink sink;
  EXPECT_EQ(evaluateShowing(evaluator, "2USD+3TRL=", sink).status, CalcStatus::NoRate);
  EXPECT_EQ(evaluateShowing(evaluator, "3TRL=", sink).text, "3TRL");
  EXPECT_EQ(evaluator.rate(kUsd, kAlis), "0");
  EXPECT_EQ(evaluator.rate(-1, 0), "");
  EXPECT_EQ(evaluator.rate(kUsd, 4), "");
}

}  // namespace
}  // namespace zelvo::calc
