// Random key streams and random texts: the calculator must neither crash nor hang, keep
// the area within its limit, and always answer with one of its defined outcomes. Fixed
// random streams keep every run the same.

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

#include "calc/calculate.h"
#include "calc/char_class.h"
#include "tests/calc/calc_harness.h"

namespace zelvo::calc {
namespace {

// Characters the way a user produces them: mostly what the rules know, some of
// everything else.
unsigned char randomKey(std::mt19937& rng) {
  static const std::string common = "0123456789.,+-*/=usdcaehjgbptklryoniwfUSDEJMQZ\b\b\r\n";
  std::uniform_int_distribution<int> pick(0, 99);
  const int p = pick(rng);
  if (p < 85) return static_cast<unsigned char>(common[rng() % common.size()]);
  if (p < 90) return p % 2 ? 0xFD : 0xDD;  // ı, İ
  return static_cast<unsigned char>(rng() % 256);
}

bool endsWithCode(const std::string& text) {
  return text.size() >= 3 && isLetter(static_cast<unsigned char>(text.back()));
}

// A result currency of the choices the window and the command line offer: none (TRL),
// one of the 18, "TRL" by its code, or a code the rates do not carry.
std::optional<std::string> randomResult(std::mt19937& rng) {
  const auto n = static_cast<int>(rng() % (kCurrencyCount + 3));
  if (n == 0) return std::nullopt;
  if (n <= kCurrencyCount) return currencyInfo(n - 1).code;
  return n == kCurrencyCount + 1 ? "TRL" : "XYZ";
}

RateType randomKind(std::mt19937& rng) { return static_cast<RateType>(rng() % kRateTypeCount); }

void expectDefinedOutcome(const CalcOutcome& outcome) {
  switch (outcome.status) {
    case CalcStatus::Ok: EXPECT_TRUE(endsWithCode(outcome.text)) << outcome.text; break;
    case CalcStatus::ZeroDivisor: EXPECT_EQ(outcome.text, zeroDivisorText()); break;
    default: EXPECT_EQ(outcome.text, ""); break;
  }
}

TEST(Robustness, RandomKeyStreamsKeepTheAreaWithinItsLimit) {
  for (unsigned stream : {1u, 2u, 3u}) {
    SCOPED_TRACE(stream);
    std::mt19937 rng(stream);
    CalcHarness calc;
    for (int k = 0; k < 15000; ++k) {
      const int action = static_cast<int>(rng() % 400);
      if (action == 0) calc.buffer.setText("");  // "Temizle"
      if (action == 1) {
        const std::size_t size = calc.buffer.text().size() + 1;
        calc.buffer.select(rng() % size, rng() % size);
      }
      if (action == 2) calc.evaluator.setResultCurrency(randomResult(rng));
      if (action == 3) calc.evaluator.setRateType(randomKind(rng));
      calc.input.OnChar(randomKey(rng));
      ASSERT_LE(calc.buffer.text().size(), kCalcAreaLimit);
    }
  }
}

TEST(Robustness, LongTypedStreamFillsTheAreaAndStops) {
  CalcHarness calc;
  for (int k = 0; k < 2000; ++k) calc.type("12,345.67u+");
  calc.type("=");
  EXPECT_LE(calc.buffer.text().size(), kCalcAreaLimit);
  EXPECT_GE(calc.buffer.text().size(), kCalcAreaLimit - 12);
}

// Texts of the area's size with every kind of piece, long numbers included.
std::string randomText(std::mt19937& rng, std::size_t length) {
  static const char* const pieces[] = {"USD", "EUR", "BGL", "JPY", "TRL", "XYZ", "ILS", "usd",
                                       "+",   "-",   "*",   "/",   "=",   ".",   ",",   "\r\n",
                                       " ",   "\xFD"};
  std::string text;
  while (text.size() < length) {
    if (rng() % 2) {
      const std::size_t digits = rng() % 16 == 0 ? rng() % 1200 : 1 + rng() % 8;
      for (std::size_t d = 0; d < digits; ++d) text += static_cast<char>('0' + rng() % 10);
    } else if (rng() % 20 == 0) {
      text += static_cast<char>(rng() % 256);
    } else {
      text += pieces[rng() % std::size(pieces)];
    }
  }
  return text.substr(0, length);
}

TEST(Robustness, RandomTextsGiveADefinedOutcome) {
  std::mt19937 rng(7);
  Evaluator evaluator = defaultEvaluator();
  for (int k = 0; k < 300; ++k) {
    evaluator.setRateType(randomKind(rng));
    evaluator.setResultCurrency(randomResult(rng));
    const std::string text = randomText(rng, rng() % 2 ? kCalcAreaLimit : rng() % 80);
    RecordingSink sink;
    expectDefinedOutcome(calculateText(evaluator, text, sink));
    // The evaluation itself, without the checks, must cope with the same text.
    const CalcOutcome e = evaluator.Evaluate(text, sink);
    if (e.status == CalcStatus::Ok) {
      EXPECT_TRUE(endsWithCode(e.text)) << e.text;
    }
  }
}

TEST(Robustness, RandomRatesAndUnitsGiveADefinedOutcome) {
  std::mt19937 rng(11);
  const auto randomField = [&](std::size_t maxLength) {
    static const std::string chars = "0123456789.,-x ";
    std::string s;
    const std::size_t n = rng() % (maxLength + 1);
    for (std::size_t i = 0; i < n; ++i) s += chars[rng() % chars.size()];
    return s;
  };
  for (int k = 0; k < 200; ++k) {
    RateSet rates;
    for (Currency c = 0; c < kCurrencyCount; ++c) {
      for (int p = 0; p < currencyInfo(c).valueCount; ++p)
        rates.setValue(c, p, randomField(kValueField));
      rates.setUnit(c, randomField(kUnitField));
    }
    Evaluator evaluator;
    evaluator.SetRates(rates);
    evaluator.SetUnits(rates);
    evaluator.setRateType(randomKind(rng));
    evaluator.setResultCurrency(randomResult(rng));
    RecordingSink sink;
    expectDefinedOutcome(calculateText(evaluator, "2USD+5EUR*3JPY/2BGL-1ILS=", sink));
  }
}

}  // namespace
}  // namespace zelvo::calc
