// The "=" path (character check, syntax check, Evaluate) on any text, with the built-in
// page's rates and every rate kind and result currency: a result is a grouped
// non-negative number and the result currency's code; a failure inserts nothing but
// its fixed text and has said why.
#include <optional>
#include <string>
#include <string_view>

#include "calc/calculate.h"
#include "calc/evaluator.h"
#include "calc/outcome_text.h"
#include "fuzz/fuzz_check.h"
#include "rates/default_page.h"

using namespace zelvo;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  if (size < 2) return 0;
  static const calc::Evaluator loaded = [] {
    calc::Evaluator evaluator;
    const RateSet rates = defaultPageRates();
    evaluator.SetRates(rates);
    evaluator.SetUnits(rates);
    return evaluator;
  }();
  calc::Evaluator evaluator = loaded;
  evaluator.setRateType(static_cast<RateType>(data[0] % kRateTypeCount));
  const int result = data[1] % (kCurrencyCount + 1);  // 0: TRL, n: Currency n - 1
  const std::string code = result >= 1 ? currencyInfo(result - 1).code : "TRL";
  evaluator.setResultCurrency(result >= 1 ? std::optional<std::string>(code) : std::nullopt);
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

  RecordingSink sink;
  const calc::CalcOutcome outcome = calc::calculateText(evaluator, text, sink);
  switch (outcome.status) {
    case calc::CalcStatus::Ok: {
      FUZZ_CHECK(outcome.text.size() > code.size() && outcome.text.ends_with(code));
      const std::string number = outcome.text.substr(0, outcome.text.size() - code.size());
      FUZZ_CHECK(number.find_first_not_of("0123456789,.") == std::string::npos);
      FUZZ_CHECK(number.front() != ',' && number.front() != '.' && number.back() != ',');
      break;
    }
    case calc::CalcStatus::ZeroDivisor:
      FUZZ_CHECK(outcome.text == calc::zeroDivisorText());
      break;
    default:
      FUZZ_CHECK(outcome.text.empty() && !sink.messages.empty());
  }

  // The evaluator alone reads any text the checks would refuse, without fault.
  RecordingSink raw;
  const calc::CalcOutcome evaluation = evaluator.Evaluate(text, raw);
  if (evaluation.status == calc::CalcStatus::Ok) FUZZ_CHECK(evaluation.text.ends_with(code));
  return 0;
}
