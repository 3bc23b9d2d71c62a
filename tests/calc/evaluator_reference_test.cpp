// Evaluate against the decimal text routines applied step by step. Short values take
// the evaluator's 128-bit forms and long ones the texts, and random lines cross between
// the two in both directions (a long product divided back into a short value); every
// result must be the grouped text the routines give, zero divisors included.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "calc/evaluator.h"
#include "calc/number_text.h"
#include "calc/outcome_text.h"
#include "calc/thousands.h"
#include "decimal/decimal.h"
#include "rates/default_page.h"
#include "rates/message_sink.h"

namespace zelvo::calc {
namespace {

constexpr Currency kUsd = 0, kEur = 3, kGbp = 4;

struct Term {
  std::string amount;  // in final form
  Currency currency;   // -1 for TRL
};

class Lines {
 public:
  explicit Lines(unsigned stream) : rng_(stream) {}

  std::vector<Term> terms() {
    std::vector<Term> t(1 + pick(6));
    for (Term& term : t) {
      term.amount = amount();
      const std::size_t c = pick(5);
      term.currency = c == 0 ? kUsd : c == 1 ? kEur : c == 2 ? kGbp : -1;
    }
    return t;
  }
  char op() { return "+-*/"[pick(4)]; }
  std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }

 private:
  // Short amounts most of the time; zeros (and so zero divisors); long ones that do
  // not fit the short forms.
  std::string amount() {
    switch (pick(8)) {
      case 0: return "0";
      case 1: return "0." + digits(1 + pick(5));
      case 2: return nonzero() + digits(30 + pick(30));
      case 3: return nonzero() + digits(pick(20)) + "." + digits(1 + pick(20));
      default: return nonzero() + digits(pick(6)) + (pick(2) ? "." + digits(1 + pick(3)) : "");
    }
  }
  std::string nonzero() { return std::string(1, static_cast<char>('1' + pick(9))); }
  std::string digits(std::size_t n) {
    std::string s(n, '0');
    for (char& c : s) c = pick(6) == 0 ? '0' : static_cast<char>('0' + pick(10));
    return s;
  }

  std::mt19937_64 rng_;
};

// The evaluation of one line from the texts alone, as the evaluator's rules say.
std::string reference(const Evaluator& ev, const std::vector<Term>& terms, const std::vector<char>& ops) {
  const auto rate = [&](Currency c) { return ev.rate(c, valuePosition(c, ev.rateType())); };
  const Currency result = ev.resultCurrency() ? currencyByCode(*ev.resultCurrency()) : -1;
  bool zero = false;
  const auto quotient = [&](const std::string& a, const std::string& b) {
    decimal::Division d = decimal::divide(a, b);
    zero = zero || d.zero_divisor;
    return normalised(d.quotient);
  };
  const auto toResult = [&](const std::string& v) { return result >= 0 ? quotient(v, rate(result)) : v; };
  std::string acc;
  for (std::size_t i = 0; i < terms.size(); ++i) {
    std::string value = terms[i].amount;
    if (terms[i].currency >= 0) value = normalised(decimal::carp(value, rate(terms[i].currency)));
    value = toResult(value);
    if (i == 0) {
      acc = value;
    } else {
      switch (ops[i - 1]) {
        case '+': acc = normalised(decimal::topla(acc, value)); break;
        case '-': acc = normalised(decimal::cikar(acc, value)); break;
        case '*': acc = normalised(decimal::carp(acc, value)); break;
        default: acc = quotient(acc, value);
      }
    }
    if (acc[0] == '-') acc = "0";
  }
  if (zero) return zeroDivisorText();
  return groupThousands(acc, result >= 0 ? currencyInfo(result).code : "TRL");
}

TEST(EvaluatorReference, GivesTheTextRoutinesResultsStepByStep) {
  Evaluator ev;
  const RateSet rates = defaultPageRates();
  ev.SetRates(rates);
  ev.SetUnits(rates);
  Lines make(1254);
  for (int i = 0; i < 3000; ++i) {
    ev.setRateType(static_cast<RateType>(make.pick(4)));
    const std::size_t result = make.pick(4);
    ev.setResultCurrency(result == 0 ? std::optional<std::string>(currencyInfo(kUsd).code)
                         : result == 1 ? std::optional<std::string>(currencyInfo(kGbp).code)
                                       : std::nullopt);
    const std::vector<Term> terms = make.terms();
    std::vector<char> ops;
    std::string text;
    for (std::size_t k = 0; k < terms.size(); ++k) {
      if (k > 0) {
        ops.push_back(make.op());
        text += ops.back();
      }
      text += terms[k].amount + (terms[k].currency >= 0 ? currencyInfo(terms[k].currency).code : "TRL");
    }
    text += "=";
    RecordingSink sink;
    const CalcOutcome got = ev.Evaluate(text, sink);
    ASSERT_NE(got.status, CalcStatus::NumberTooLong) << text;
    ASSERT_EQ(got.text, reference(ev, terms, ops))
        << text << " kind " << static_cast<int>(ev.rateType()) << " result " << ev.resultCurrency().value_or("TRL");
  }
}

}  // namespace
}  // namespace zelvo::calc
