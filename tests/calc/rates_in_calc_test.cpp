// How the calculator takes its rates and units, and what odd rates and units do.

#include <gtest/gtest.h>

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
  std::string eval(std::string_view text) { return evaluator_.Evaluate(text, sink_).text; }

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
  evaluator_.m_rateType = 2;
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

TEST_F(CalcRates, EmptyUnitReadsAsOne) {
  load(kUsd, "");
  EXPECT_EQ(evaluator_.rate(kUsd, kEfektifAlis), "1496144");
}

TEST_F(CalcRates, ZeroOrUnreadableUnitFailsOnlyEvaluationsThatUseTheCurrency) {
  for (const char* unit : {"0", "0.0", "x"}) {
    SCOPED_TRACE(unit);
    load(kJpy, unit);
    EXPECT_EQ(eval("2USD="), "2,992,288TRL");
    EXPECT_EQ(eval("2JPY="), "Hata:Pozitif sonsuzluk.");
    EXPECT_EQ(eval("2JPY="), "Hata:Pozitif sonsuzluk.");  // every time, not once
    evaluator_.m_resultCurrency = kJpy + 1;
    EXPECT_EQ(eval("2USD="), "Hata:Pozitif sonsuzluk.");
    evaluator_.m_resultCurrency = -1;
  }
}

TEST_F(CalcRates, UnreadableRateReadsAsZero) {
  for (const char* value : {"", "1.497.192", "-5", "abc", ","}) {
    SCOPED_TRACE(value);
    rates_.setValue(kUsd, kEfektifAlis, value);
    load(kUsd, "1");
    EXPECT_EQ(evaluator_.rate(kUsd, kEfektifAlis), "0");
    EXPECT_EQ(eval("2USD+1TRL="), "1TRL");
    evaluator_.m_resultCurrency = kUsd + 1;  // dividing by it is a zero divisor
    EXPECT_EQ(eval("2TRL="), "Hata:Pozitif sonsuzluk.");
    evaluator_.m_resultCurrency = -1;
  }
}

TEST_F(CalcRates, OneCharacterRateKeepsItsText) {
  rates_.setValue(kUsd, kEfektifAlis, "7");
  load(kUsd, "1");
  EXPECT_EQ(eval("2USD="), "14TRL");
}

TEST(CalcRatesBeforeLoading, EveryRateIsZero) {
  const Evaluator evaluator;
  RecordingSink sink;
  EXPECT_EQ(evaluator.Evaluate("2USD+3TRL=", sink).text, "3TRL");
  EXPECT_EQ(evaluator.rate(kUsd, kAlis), "0");
  EXPECT_EQ(evaluator.rate(-1, 0), "");
  EXPECT_EQ(evaluator.rate(kUsd, 4), "");
}

}  // namespace
}  // namespace zelvo::calc
