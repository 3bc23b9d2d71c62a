// The bulletin's currencies beyond the 18: which ones they are in the bank's real
// bulletins, their values as the page writes them, and each computed exactly.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/calculate.h"
#include "calc/evaluator.h"
#include "calc/thousands.h"
#include "tests/update/update_test_data.h"
#include "update/bulletin.h"
#include "update/bulletin_xml.h"
#include "update/bulletin_rates.h"
#include "update/stored_extras.h"

namespace zelvo {
namespace {

// Follows the currencies outside the fixed 18 from bulletin to calculated result. Real bulletins
// are read by readBulletinXml, furtherCurrencies picks out and checks the extra entries, and
// bulletinRates builds the RateSet that the calculator works with. Hand-made entries then show
// which fields are refused and which entries are dropped. Each calculation sets up its own
// evaluator, so no result depends on an earlier one.
Bulletin realBulletin(const char* name) {
  std::string whyNot;
  // A file that cannot be read fails the test with its reason, and the caller goes on with an
  // empty Bulletin instead of reading an empty optional.
  const std::optional<Bulletin> b = readBulletinXml(test_support::updateTestData(name).toStdString(), &whyNot);
  EXPECT_TRUE(b) << name << ": " << whyNot;
  return b.value_or(Bulletin{});
}

std::string calculate(const RateSet& rates, int rateType, const std::string& text) {
  calc::Evaluator evaluator;
  evaluator.SetRates(rates);
  evaluator.SetUnits(rates);
  evaluator.setRateType(static_cast<RateType>(rateType));  // rows give RateType order
  RecordingSink sink;
  return calc::calculateText(evaluator, text, sink).text;
}

TEST(FurtherCurrencies, RealBulletinsListEveryCurrencyBeyondThe18) {
  struct Case {
    const char* file;
    std::vector<std::string> codes;
  };
  for (const Case& c : std::vector<Case>{
           {"today-2020-10-08.xml", {"BGN", "RON", "RUB", "CNY", "PKR", "QAR", "XDR"}},
           {"today-2015-12-04.xml", {"BGN", "RON", "RUB", "CNY", "PKR"}},
           {"archive-2010-01-04.xml", {"XDR"}}}) {
    // The vectors compare in order, so the sequence of the codes is checked too.
    std::vector<std::string> codes;
    for (const FurtherCurrency& f : furtherCurrencies(realBulletin(c.file))) codes.push_back(f.code);
    EXPECT_EQ(codes, c.codes) << c.file;
  }
}

TEST(FurtherCurrencies, RealBulletinValuesAreComputedExactly) {
  const Bulletin bulletin = realBulletin("today-2020-10-08.xml");
  const RateSet rates = bulletinRates(bulletin);
  EXPECT_EQ(rates.bulletinNumber, "2020/192");
  // Stops here on a wrong count, because indexes 2 and 6 are read below.
  ASSERT_EQ(rates.further.size(), 7u);
  const FurtherCurrency& rub = rates.further[2];
  EXPECT_EQ(rub.unit, "1");
  // Slot 0 is the forex buying rate and slot 1 the selling rate, whereas calculate takes these as
  // rate types 2 and 3.
  EXPECT_EQ(rub.values, (std::array<std::string, kMaxValues>{"0.10088", "0.10220", "", ""}));
  EXPECT_EQ(rates.further[6].values, (std::array<std::string, kMaxValues>{"11.1446", "", "", ""}));
  // Every one: 1000 units at ALIŞ and SATIŞ are 1000 times the bulletin's value.
  for (const BulletinCurrency& entry : bulletin.currencies) {
    // XDR is left out because it has no selling rate for the loop to compare; it is checked after
    // the loop.
    if (entry.code != "BGN" && entry.code != "RON" && entry.code != "RUB" && entry.code != "CNY" &&
        entry.code != "PKR" && entry.code != "QAR")
      continue;
    // Moves the decimal point three places within the text, so no floating-point rounding enters
    // the expected value. "0.10088" gives the digits "010088" with five decimals; the point goes
    // in at 6 - (5 - 3) = 4, making "0100.88", then "100.88". The value must have a point and at
    // least three decimals, or the unsigned subtraction wraps.
    const auto times1000 = [](std::string v) {
      const std::size_t point = v.find('.');
      std::string digits = v.substr(0, point) + v.substr(point + 1);
      const std::size_t fraction = v.size() - point - 1;
      digits.insert(digits.size() - (fraction - 3), ".");
      digits.erase(0, digits.find_first_not_of('0'));
      // Stripping zeros can leave the point in front: 0.00012 becomes "0000.12", then ".12", then
      // "0.12".
      if (digits[0] == '.') digits.insert(0, "0");
      while (digits.back() == '0') digits.pop_back();
      // The point stops the loop above before it reaches whole-number zeros: "100.00" shrinks to
      // "100." and ends as "100".
      if (digits.back() == '.') digits.pop_back();
      return calc::groupThousands(digits, "TRL");
    };
    EXPECT_EQ(calculate(rates, 2, "1000" + entry.code + "="), times1000(entry.forexBuying)) << entry.code;
    EXPECT_EQ(calculate(rates, 3, "1000" + entry.code + "="), times1000(entry.forexSelling)) << entry.code;
    // No banknote rates: the forex rate of the same side stands in.
    EXPECT_EQ(calculate(rates, 0, "1000" + entry.code + "="), times1000(entry.forexBuying)) << entry.code;
  }
  EXPECT_EQ(calculate(rates, 2, "2XDR="), "22.2892TRL");
  EXPECT_EQ(calculate(rates, 3, "2XDR="), "");  // no selling rate of either kind
}

TEST(FurtherCurrencies, EachValueIsCheckedOnItsOwn) {
  // Runs a single entry through furtherCurrencies; the code "-" marks an entry that was dropped.
  const auto one = [](BulletinCurrency e) {
    Bulletin b;
    b.currencies = {std::move(e)};
    const std::vector<FurtherCurrency> further = furtherCurrencies(b);
    return further.empty() ? FurtherCurrency{"-", "", "", {}} : further[0];
  };
  struct Case {
    const char* name;
    BulletinCurrency entry;
    FurtherCurrency expected;
  };
  // A bad value or unit only empties its own field and the currency stays, but an unsuitable code
  // drops the whole entry. Accepted values gain thousands commas, 1234.5 becoming "1,234.5", while
  // a comma in the input, as in "3,5", is refused.
  const std::vector<Case> cases = {
      {"page_form", {"KWX", " AD ", "1", "1234.5", "1234.6", "", ""}, {"KWX", "AD", "1", {"1,234.5", "1,234.6", "", ""}}},
      {"refused_values_empty", {"KRW", "", "100", "3,5", "0", "-1", "1.2.3"}, {"KRW", "", "100", {"", "", "", ""}}},
      {"refused_unit_empty", {"AZN", "", "0", "28.7", "", "", ""}, {"AZN", "", "", {"28.7", "", "", ""}}},
      {"too_long", {"IDR", "", "1", "123456789012.5", "", "", ""}, {"IDR", "", "1", {"", "", "", ""}}},
      {"fyp_is_the_syrian_pound", {"FYP", "", "1", "", "", "1", "2"}, {"-", "", "", {}}},
      {"one_of_the_18", {"USD", "", "1", "1", "2", "", ""}, {"-", "", "", {}}},
      {"no_code", {"", "", "1", "1", "2", "", ""}, {"-", "", "", {}}},
      {"not_three_letters", {"AB1", "", "1", "1", "2", "", ""}, {"-", "", "", {}}},
  };
  for (const Case& c : cases) {
    const FurtherCurrency got = one(c.entry);
    EXPECT_EQ(got.code, c.expected.code) << c.name;
    EXPECT_EQ(got.name, c.expected.name) << c.name;
    EXPECT_EQ(got.unit, c.expected.unit) << c.name;
    EXPECT_EQ(got.values, c.expected.values) << c.name;
  }
  // When a code comes twice the first entry wins: 1.1 is kept and 2.2 ignored.
  Bulletin twice;
  twice.currencies = {{"RON", "", "1", "1.1", "", "", ""}, {"RON", "", "1", "2.2", "", "", ""}};
  ASSERT_EQ(furtherCurrencies(twice).size(), 1u);
  EXPECT_EQ(furtherCurrencies(twice)[0].values[0], "1.1");
}

}  // namespace
}  // namespace zelvo
