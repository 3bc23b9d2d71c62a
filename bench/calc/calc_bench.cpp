// Cost of evaluating the calculation area: a short expression against a full area of
// 5000 characters, per term. Linear growth means the two per-term costs stay close.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>

#include "calc/calculate.h"
#include "calc/edit_buffer.h"
#include "calc/evaluator.h"
#include "rates/default_page.h"
#include "rates/message_sink.h"

namespace {

using zelvo::calc::Evaluator;

class NullSink : public zelvo::MessageSink {
 public:
  void show(const zelvo::Message&) override {}
};

Evaluator defaultEvaluator() {
  Evaluator evaluator;
  const zelvo::RateSet rates = zelvo::defaultPageRates();
  evaluator.SetRates(rates);
  evaluator.SetUnits(rates);
  return evaluator;
}

// Terms are what the evaluation walks over: an amount and its code, ended by an operator.
int countTerms(const std::string& text) {
  int terms = 0;
  bool amount = false;
  for (char c : text) {
    if ((c >= '0' && c <= '9') || c == '.') amount = true;
    if (c == '+' || c == '-' || c == '*' || c == '/' || c == '=') {
      terms += amount ? 1 : 0;
      amount = false;
    }
  }
  return terms;
}

// One line of a full area: terms as (amount, operator after it); "%" stands for the next
// currency code in turn, so that a whole area uses every currency.
struct Term {
  const char* amount;
  const char* code;
  char op;
};

// How people use the area: amounts with decimals in every currency added and taken
// away, a subtotal multiplied or divided by a plain number ("*3TRL", "/4TRL").
constexpr std::array<Term, 8> kEverydayLine = {{{"1,250.75", "%", '+'},
                                                {"12.5", "%", '-'},
                                                {"0.4", "%", '*'},
                                                {"3", "TRL", '+'},
                                                {"250", "%", '/'},
                                                {"4", "TRL", '+'},
                                                {"19.99", "%", '-'},
                                                {"2", "%", '='}}};

// Currencies multiplied and divided by currencies: the running result carries 20 to
// 40 digits and 17 decimals, so every step works on long numbers.
constexpr std::array<Term, 8> kLongNumberLine = {{{"1,250.75", "%", '+'},
                                                  {"12.5", "%", '-'},
                                                  {"0.4", "%", '+'},
                                                  {"3", "%", '*'},
                                                  {"7", "%", '+'},
                                                  {"250", "%", '/'},
                                                  {"19.99", "%", '+'},
                                                  {"2", "%", '='}}};

// A full area as the keys build it, over several lines: each "=" is followed by the
// result the area showed, and the user goes on with "+" after it. The text ends with
// its last "=".
std::string fullArea(const Evaluator& evaluator, std::size_t limit,
                     const std::array<Term, 8>& pattern) {
  static const std::array<const char*, 18> codes = {
      "USD", "AUD", "DKK", "GBP", "CHF", "SEK", "JPY", "CAD", "KWD",
      "NOK", "SAR", "EUR", "BGL", "IRR", "ROL", "SYP", "JOD", "ILS"};
  NullSink sink;
  std::string text;
  std::size_t next = 0;
  for (;;) {
    std::string line;
    for (const Term& term : pattern) {
      line += term.amount;
      line += term.code[0] == '%' ? codes[next++ % codes.size()] : term.code;
      line += term.op;
    }
    const std::string result = evaluator.Evaluate(text + line, sink).text;
    const std::string piece = line + result + "\r\n+";
    if (text.size() + piece.size() + 5 > limit) break;
    text += piece;
  }
  text += "1USD=";
  return text;
}

void evaluate(benchmark::State& state, const std::string& text) {
  const Evaluator evaluator = defaultEvaluator();
  NullSink sink;
  for (auto _ : state) benchmark::DoNotOptimize(evaluator.Evaluate(text, sink));
  const int terms = countTerms(text);
  state.counters["terms"] = terms;
  state.counters["per_term"] = benchmark::Counter(
      static_cast<double>(terms), benchmark::Counter::kIsIterationInvariantRate |
                                      benchmark::Counter::kInvert);
  state.SetItemsProcessed(state.iterations() * terms);
}

void BM_EvaluateShort(benchmark::State& state) { evaluate(state, "2USD+5EUR="); }
BENCHMARK(BM_EvaluateShort);

void BM_EvaluateFullArea(benchmark::State& state) {
  const std::string text =
      fullArea(defaultEvaluator(), zelvo::calc::kCalcAreaLimit, kEverydayLine);
  state.counters["chars"] = static_cast<double>(text.size());
  evaluate(state, text);
}
BENCHMARK(BM_EvaluateFullArea)->Unit(benchmark::kMicrosecond);

void BM_EvaluateFullAreaLongNumbers(benchmark::State& state) {
  const std::string text =
      fullArea(defaultEvaluator(), zelvo::calc::kCalcAreaLimit, kLongNumberLine);
  state.counters["chars"] = static_cast<double>(text.size());
  evaluate(state, text);
}
BENCHMARK(BM_EvaluateFullAreaLongNumbers)->Unit(benchmark::kMicrosecond);

// The same kind of area cut at several sizes: the per-term cost stays flat.
void BM_EvaluateAreaBySize(benchmark::State& state) {
  const std::string text =
      fullArea(defaultEvaluator(), static_cast<std::size_t>(state.range(0)), kEverydayLine);
  state.SetComplexityN(static_cast<std::int64_t>(text.size()));
  evaluate(state, text);
}
BENCHMARK(BM_EvaluateAreaBySize)
    ->RangeMultiplier(2)
    ->Range(625, 5000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

// The command line's road: checks and evaluation of one short line.
void BM_CalculateLine(benchmark::State& state) {
  const Evaluator evaluator = defaultEvaluator();
  NullSink sink;
  for (auto _ : state)
    benchmark::DoNotOptimize(zelvo::calc::calculateText(evaluator, "2USD+5EUR=", sink));
}
BENCHMARK(BM_CalculateLine);

}  // namespace

BENCHMARK_MAIN();
