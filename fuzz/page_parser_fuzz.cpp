// The page reader on any bytes: every unit and value it takes is a whole
// whitespace-separated word of the page in the bank's number form, a currency without
// them is listed as unreadable, and the date texts never exceed their fields.
#include <set>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "rates/ascii.h"
#include "rates/page_parser.h"

using namespace zelvo;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string_view page(reinterpret_cast<const char*>(data), size);
  std::set<std::string_view> words;
  for (std::size_t i = 0; i < page.size();) {
    while (i < page.size() && zelvo::ascii::isBlank(page[i])) ++i;
    std::size_t end = i;
    while (end < page.size() && !zelvo::ascii::isBlank(page[end])) ++end;
    if (end > i) words.insert(page.substr(i, end - i));
    i = end;
  }

  RateSet rates;
  const PageReport report = parsePageRates(page, rates);
  std::set<Currency> unreadable(report.unreadable.begin(), report.unreadable.end());
  FUZZ_CHECK(unreadable.size() == report.unreadable.size());
  for (const Currency c : report.notPublished) {  // empty too, but not the page's fault
    FUZZ_CHECK(unreadable.count(c) == 0);
    unreadable.insert(c);
  }
  for (Currency c = 0; c < kCurrencyCount; ++c) {
    const bool listed = unreadable.count(c) != 0;
    FUZZ_CHECK(listed == rates.unit(c).empty());
    if (!listed) FUZZ_CHECK(isPageNumber(rates.unit(c)) && words.count(rates.unit(c)) != 0);
    for (int p = 0; p < currencyInfo(c).valueCount; ++p) {
      const std::string& value = rates.value(c, p);
      if (listed) {
        FUZZ_CHECK(value.empty());
      } else {
        FUZZ_CHECK(isPageNumber(value) && value.size() <= kValueField && words.count(value) != 0);
      }
    }
  }

  RateSet dated;
  parsePageDates(page, dated);
  FUZZ_CHECK(dated.timeText.size() <= 6 && dated.dateText.size() <= 16);
  return 0;
}
