// The bulletin reader on any bytes, and what an accepted bulletin becomes: it has a real
// date; its page reads back through the page reader with exactly the bulletin's units
// and values for every currency it gives a row, the others listed as not published and
// none as unreadable; the page's dates are the bulletin's; and its line in the history's
// digest reads back as the bulletin's texts. No input makes the reader spend more than
// a linear pass (the run's -timeout catches one that does).
#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "history/cache_digest.h"
#include "rates/page_parser.h"
#include "update/bulletin.h"
#include "update/bulletin_xml.h"

using namespace zelvo;

namespace {

constexpr Currency kSyrianPound = 15;

// The entry a currency is taken from: the first of its code (the Syrian pound's also
// "FYP").
const BulletinCurrency* entryOf(const Bulletin& b, Currency c) {
  for (const BulletinCurrency& entry : b.currencies)
    if (entry.code == currencyInfo(c).code || (c == kSyrianPound && entry.code == "FYP")) return &entry;
  return nullptr;
}

std::string withoutSeparators(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ','), text.end());
  return text;
}

// The one place that writes a digest line, so that a change of the digest's header
// touches only this function.
std::string writtenDigestLine(const history::DigestedBulletin& digested) {
  return history::digestLine(digested.bulletinDate, history::FileKey{}, digested);
}

void checkPage(const Bulletin& b) {
  const std::string page = bulletinPage(b);
  RateSet rates;
  const PageReport report = parsePageRates(page, rates);
  FUZZ_CHECK(report.unreadable.empty());
  const std::set<Currency> notPublished(report.notPublished.begin(), report.notPublished.end());
  for (Currency c = 0; c < kCurrencyCount; ++c) {
    const std::optional<BulletinRow> row = bulletinRow(b, c);
    FUZZ_CHECK(notPublished.count(c) == (row ? 0u : 1u));
    if (!row) {
      FUZZ_CHECK(rates.unit(c).empty());
      continue;
    }
    const BulletinCurrency* entry = entryOf(b, c);
    FUZZ_CHECK(entry != nullptr);
    FUZZ_CHECK(rates.unit(c) == row->unit && row->unit == entry->unit);
    const std::string* banknoteOnly[] = {&entry->banknoteBuying, &entry->banknoteSelling};
    const std::string* allFour[] = {&entry->forexBuying, &entry->forexSelling, &entry->banknoteBuying,
                                    &entry->banknoteSelling};
    const int count = currencyInfo(c).valueCount;
    FUZZ_CHECK(row->values.size() == static_cast<std::size_t>(count));
    for (int p = 0; p < count; ++p) {
      const std::string& bulletinValue = count == 2 ? *banknoteOnly[p] : *allFour[p];
      FUZZ_CHECK(rates.value(c, p) == row->values[static_cast<std::size_t>(p)]);
      FUZZ_CHECK(withoutSeparators(rates.value(c, p)) == bulletinValue);
    }
  }
  parsePageDates(page, rates);
  const std::string dotted = dottedText(b.date);
  FUZZ_CHECK(rates.pageDate == dotted.substr(0, 2) + "/" + dotted.substr(3, 2) + "/" + dotted.substr(6));
}

// Every text the update would take (a row it gives) reads back from the digest line
// exactly; every published kind of every currency has its place in the line.
void checkDigest(const Bulletin& b) {
  const history::DigestedBulletin digested = history::digestOf(b);
  const std::string line = writtenDigestLine(digested);
  FUZZ_CHECK(line.find('\n') == std::string::npos && line.find('\r') == std::string::npos);
  for (Currency c = 0; c < kCurrencyCount; ++c) {
    const std::optional<BulletinRow> row = bulletinRow(b, c);
    const BulletinCurrency* entry = entryOf(b, c);
    for (RateType kind : {RateType::EfektifAlis, RateType::EfektifSatis, RateType::Alis, RateType::Satis}) {
      const int position = valuePosition(c, kind);
      const std::optional<history::DigestValue> read = history::digestValue(line, c, kind);
      FUZZ_CHECK(read.has_value() == (position >= 0));
      if (!read) continue;
      FUZZ_CHECK(read->bulletinDate == digested.bulletinDate);
      if (!row) continue;
      FUZZ_CHECK(read->unit == entry->unit);
      FUZZ_CHECK(withoutSeparators(read->value) ==
                 withoutSeparators(row->values[static_cast<std::size_t>(position)]));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string whyNot;
  const std::optional<Bulletin> bulletin = readBulletinXml(bytes, &whyNot);
  if (!bulletin) {
    FUZZ_CHECK(!whyNot.empty());
    return 0;
  }
  FUZZ_CHECK(isCalendarDate(bulletin->date));
  checkPage(*bulletin);
  checkDigest(*bulletin);
  return 0;
}
