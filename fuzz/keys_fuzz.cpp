// The keyboard automaton on any stream of keys: the area never grows past its limit,
// never holds a character the keys are not allowed to leave there, and every "=" the
// area accepts evaluates without fault.
#include <string>

#include "calc/calc_input.h"
#include "calc/evaluator.h"
#include "calc/text_buffer.h"
#include "fuzz/fuzz_check.h"
#include "rates/default_page.h"

using namespace zelvo;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  static const calc::Evaluator evaluator = [] {
    calc::Evaluator loaded;
    const RateSet rates = defaultPageRates();
    loaded.SetRates(rates);
    loaded.SetUnits(rates);
    return loaded;
  }();
  // A small limit makes the full-area rules reachable by short inputs.
  const std::size_t limit = size > 0 && data[0] % 2 == 0 ? 40 : calc::kCalcAreaLimit;
  calc::TextBuffer buffer(limit);
  RecordingSink sink;
  calc::CalcInput input(buffer, evaluator, sink);
  for (std::size_t i = 1; i < size; ++i) {
    input.OnChar(data[i]);
    const std::string text = buffer.text();
    FUZZ_CHECK(text.size() <= limit);
    // Control characters only as whole line breaks.
    for (std::size_t k = 0; k < text.size(); ++k) {
      const auto ch = static_cast<unsigned char>(text[k]);
      if (ch == '\r') FUZZ_CHECK(k + 1 < text.size() && text[k + 1] == '\n');
      else if (ch == '\n') FUZZ_CHECK(k > 0 && text[k - 1] == '\r');
      else FUZZ_CHECK(ch >= 32 && ch != 127);
    }
  }
  return 0;
}
