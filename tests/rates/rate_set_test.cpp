/*
 * Checks the set of rates held in memory and the fixed tables it rests on. A currency is a plain
 * index from 0 to 17, and its entry decides how many values it has, where they stand in the rate
 * file and which rate kinds it knows. The tests go from these tables to RateSet's own storage,
 * where texts are cut to their fields and positions that do not exist are ignored.
 */
#include "rates/rate_set.h"

#include <gtest/gtest.h>

#include "rates/cp1254.h"

namespace zelvo {
namespace {

TEST(RateSet, FreshSetIsEmpty) {
  const RateSet set;
  for (Currency c = 0; c < kCurrencyCount; ++c) {
    EXPECT_EQ(set.unit(c), "");
    for (int p = 0; p < currencyInfo(c).valueCount; ++p) EXPECT_EQ(set.value(c, p), "");
  }
}

TEST(RateSet, TablesFollowTheFixedCurrencyOrder) {
  // The lines of the rate file follow the same order, so moving an entry would also move the word
  // numbers of the values.
  const char* codes[] = {"USD", "AUD", "DKK", "GBP", "CHF", "SEK", "JPY", "CAD", "KWD",
                         "NOK", "SAR", "EUR", "BGL", "IRR", "ROL", "SYP", "JOD", "ILS"};
  for (Currency c = 0; c < kCurrencyCount; ++c) {
    EXPECT_EQ(currencyInfo(c).code, codes[c]);
    EXPECT_EQ(currencyByCode(codes[c]), c);
    EXPECT_EQ(currencyInfo(c).valueCount, c < 12 ? 4 : 2);
  }
  EXPECT_EQ(currencyByCode("TRL"), -1);
  EXPECT_EQ(currencyInfo(10).keyword, utf8ToCp1254("ARABİSTAN"));
  EXPECT_EQ(currencyInfo(17).name, utf8ToCp1254("YENİ İSRAİL ŞEKELİ"));
  EXPECT_EQ(currencyInfo(6).manualUnit, "100");
  EXPECT_EQ(currencyInfo(13).manualUnit, "100");
  EXPECT_EQ(currencyInfo(14).manualUnit, "100");
  EXPECT_EQ(currencyInfo(0).manualUnit, "1");
}

TEST(RateSet, RateKindsMapToPagePositions) {
  const Currency usd = 0, bgl = 12;
  EXPECT_EQ(valuePosition(usd, RateType::Alis), 0);
  EXPECT_EQ(valuePosition(usd, RateType::Satis), 1);
  EXPECT_EQ(valuePosition(usd, RateType::EfektifAlis), 2);
  EXPECT_EQ(valuePosition(usd, RateType::EfektifSatis), 3);
  // A two-value currency has only the banknote kinds, and they move down to positions 0 and 1. The
  // other kinds give -1, which a caller must check before using it as a position.
  EXPECT_EQ(valuePosition(bgl, RateType::EfektifAlis), 0);
  EXPECT_EQ(valuePosition(bgl, RateType::EfektifSatis), 1);
  EXPECT_EQ(valuePosition(bgl, RateType::Alis), -1);
  EXPECT_EQ(valuePosition(bgl, RateType::Satis), -1);
  EXPECT_EQ(rateTypeText(RateType::EfektifSatis), utf8ToCp1254("EFEKTİF SATIŞ"));
  EXPECT_EQ(rateSourceCaption(RateSource::Archive), utf8ToCp1254("(Arşiv)Güncelleme Tarihi"));
}

TEST(RateSet, SourceCaptionsFollowTheSource) {
  EXPECT_EQ(rateSourceCaption(RateSource::TCMB), utf8ToCp1254("T.C.M.B Güncelleme Tarihi"));
  EXPECT_EQ(rateSourceCaption(RateSource::Manual), utf8ToCp1254("El ile Güncelleme Tarihi"));
  // A chosen day's bulletin is named by the day of the bulletin in use, not the day chosen.
  const RateSource chosen = RateSource::bulletinOf({2026, 9, 27}, {2026, 9, 25});
  EXPECT_EQ(rateSourceCaption(chosen), utf8ToCp1254("T.C.M.B. 25.09.2026 Bülteni"));
  // Equality does not take the chosen day into account. isCurrentBank() is what tells such a
  // bulletin from the current page.
  EXPECT_TRUE(chosen == RateSource::TCMB);
  EXPECT_FALSE(chosen.isCurrentBank());
  // The byte FE is "ş" in CP1254, and the escape ends there because "i" is not a hex digit. The
  // path does not appear in the caption.
  EXPECT_EQ(rateSourceCaption(RateSource::archive("Ar\xFEiv\\E14102005-1.ars", true)),
            utf8ToCp1254("(Arşiv)Güncelleme Tarihi"));
}

TEST(RateSet, ValueWordNumbersMatchTheRateFileTable) {
  struct Row { const char* code; int first; int last; };
  // Words count from 0: USD has its code, unit and two name words at 0 to 3, so its values start
  // at 4. EUR has a one-word name, 89 to 91 in all, and starts at 92.
  const Row rows[] = {{"USD", 4, 7},     {"AUD", 12, 15},  {"JPY", 52, 55},  {"SAR", 85, 88},
                      {"EUR", 92, 95},   {"BGL", 100, 101}, {"ROL", 112, 113}, {"ILS", 131, 132}};
  for (const Row& row : rows) {
    const Currency c = currencyByCode(row.code);
    EXPECT_EQ(valueWordNumber(c, 0), row.first) << row.code;
    EXPECT_EQ(valueWordNumber(c, currencyInfo(c).valueCount - 1), row.last) << row.code;
  }
}

TEST(RateSet, SetsValuesByWordNumberOnly) {
  RateSet set;
  set.setValueByWordNumber(4, "1,497,192");
  set.setValueByWordNumber(88, "404,164");
  set.setValueByWordNumber(132, "337,615");
  // Most of these lie right beside a run of values: 3 and 8 enclose USD's 4 to 7, 89 follows SAR,
  // 96 follows EUR and 133 is past the last word.
  for (int notAValue : {-1, 0, 3, 8, 89, 96, 133, 1000}) set.setValueByWordNumber(notAValue, "X");
  EXPECT_EQ(set.value(0, 0), "1,497,192");
  EXPECT_EQ(set.value(10, 3), "404,164");
  EXPECT_EQ(set.value(17, 1), "337,615");
  for (Currency c = 0; c < kCurrencyCount; ++c)
    for (int p = 0; p < currencyInfo(c).valueCount; ++p) EXPECT_NE(set.value(c, p), "X");
}

TEST(RateSet, CutsTextsToTheirFieldsAndIgnoresMissingPositions) {
  RateSet set;
  // The cut gives no signal. Code that must not keep a shortened number has to check the length
  // first.
  set.setValue(0, 0, "123456789012345678");
  set.setUnit(0, "1234567890123456789");
  set.setValue(12, 2, "1");  // BGL has two values only
  EXPECT_EQ(set.value(0, 0), "12345678901234");
  EXPECT_EQ(set.unit(0), "123456789012345");
  EXPECT_EQ(set.value(12, 2), "");
  EXPECT_EQ(set.value(99, 0), "");
}

TEST(RateSet, CopiesValuesAndUnitsSeparately) {
  RateSet from, to;
  from.setValue(3, 1, "2,708,545");
  from.setUnit(3, "100");
  // Values and units are read from a rate file by separate functions, so each copy must leave the
  // other half of the target alone.
  to.copyValuesFrom(from);
  EXPECT_EQ(to.value(3, 1), "2,708,545");
  EXPECT_EQ(to.unit(3), "");
  to.copyUnitsFrom(from);
  EXPECT_EQ(to.unit(3), "100");
}

}  // namespace
}  // namespace zelvo
