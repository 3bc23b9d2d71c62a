// Evaluate against the decimal text routines applied step by step. Short values take
// the evaluator's 128-bit forms and long ones the texts, and random lines cross between
// the two in both directions (a long product divided back into a short value); every
// result must be the grouped text the routines give, zero divisors included.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "calc/evaluator.h"
#include "calc/number_text.h"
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
  const auto rate = [&](Currency c) { return ev.rate(c, valuePosition(c, RateType{ev.m_rateType})); };
  const auto toResult = [&](const std::string& v) {
    return ev.m_resultCurrency >= 1 ? normalised(decimal::bolm(v, rate(ev.m_resultCurrency - 1))) : v;
  };
  decimal::clear_zero_divisor_flag();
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
        default: acc = normalised(decimal::bolm(acc, value));
      }
    }
    if (acc[0] == '-') acc = "0";
  }
  const bool zero = decimal::zero_divisor_flag();
  decimal::clear_zero_divisor_flag();
  if (zero) return zeroDivisorText();
  const int result = ev.m_resultCurrency;
  return groupThousands(acc, result >= 1 ? currencyInfo(result - 1).code : "TRL");
}

TEST(EvaluatorReference, GivesTheTextRoutinesResultsStepByStep) {
  Evaluator ev;
  const RateSet rates = defaultPageRates();
  ev.SetRates(rates);
  ev.SetUnits(rates);
  Lines make(1254);
  for (int i = 0; i < 3000; ++i) {
    ev.m_rateType = static_cast<int>(make.pick(4));
    const std::size_t result = make.pick(4);
    ev.m_resultCurrency = result == 0 ? kUsd + 1 : result == 1 ? kGbp + 1 : 0;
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
    const Evaluation got = ev.Evaluate(text, sink);
    ASSERT_NE(got.status, EvaluationStatus::NumberTooLong) << text;
    ASSERT_EQ(got.text, reference(ev, terms, ops)) << text << " kind " << ev.m_rateType << " result "
                                                   << ev.m_resultCurrency;
  }
}

}  // namespace
}  // namespace zelvo::calc
