// The rate-file readers on any bytes: every value taken by word number is a piece of
// the file without a word separator, cut to its field, and the last line splits into
// texts taken from the file.
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "rates/rate_file.h"
#include "rates/words.h"

using namespace zelvo;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  RateSet rates;
  const WordReadResult read = readValueWords(bytes, rates);
  FUZZ_CHECK(read.wordsRead >= 0 && read.wordsRead <= kRateFileWords);
  for (Currency c = 0; c < kCurrencyCount; ++c)
    for (int p = 0; p < currencyInfo(c).valueCount; ++p) {
      const std::string& value = rates.value(c, p);
      FUZZ_CHECK(value.size() <= kValueField);
      for (const char ch : value) FUZZ_CHECK(!isWordSeparator(ch));
      if (!value.empty()) FUZZ_CHECK(bytes.find(value) != std::string_view::npos);
    }

  const LastLine last = splitLastLine(bytes);
  FUZZ_CHECK(last.dateText.size() + last.timeText.size() <= 200);
  FUZZ_CHECK(last.timeText.find(' ') == std::string::npos);
  if (!last.timeText.empty()) FUZZ_CHECK(bytes.find(last.timeText) != std::string_view::npos);
  return 0;
}
