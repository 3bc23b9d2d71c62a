// The edits of the manual rates dialog without a window: what each kind shows, which
// entries are stored, and that a refused entry stores nothing.

#include "manual/manual_entry.h"

#include <gtest/gtest.h>

#include "rates/cp1254.h"
#include "rates/default_page.h"

namespace zelvo::manual {
namespace {

constexpr Currency kUsd = 0, kJpy = 6, kEur = 11, kBgl = 12, kIls = 17;

EditTexts textsFor(const RateSet& set, RateType type) {
  EditTexts texts;
  const EditRows rows = editRows(set, type);
  for (std::size_t c = 0; c < texts.size(); ++c) texts[c] = rows[c].text;
  return texts;
}

TEST(ManualEdits, EachKindShowsItsPositionAndTheSixBanknoteOnlyEditsFollowIt) {
  const RateSet set = defaultPageRates();
  struct Case {
    const char* name;
    RateType type;
    int fourValuePosition;
    int twoValuePosition;  // -1: empty and read-only
  };
  const Case cases[] = {
      {"efektif_alis", RateType::EfektifAlis, 2, 0},
      {"efektif_satis", RateType::EfektifSatis, 3, 1},
      {"alis", RateType::Alis, 0, -1},
      {"satis", RateType::Satis, 1, -1},
  };
  for (const Case& k : cases) {
    const EditRows rows = editRows(set, k.type);
    for (Currency c = 0; c < kCurrencyCount; ++c) {
      const EditRow& row = rows[static_cast<std::size_t>(c)];
      const int position = c < kBgl ? k.fourValuePosition : k.twoValuePosition;
      EXPECT_EQ(row.readOnly, position < 0) << k.name << " " << c;
      EXPECT_EQ(row.text, position < 0 ? "" : set.value(c, position)) << k.name << " " << c;
    }
  }
  EXPECT_EQ(editRows(set, RateType::EfektifAlis)[kUsd].text, "1,496,144");
}

// A currency without a rate shows an empty edit: never "0", which would become a rate
// of 0 at the next save.
TEST(ManualEdits, ACurrencyWithoutARateShowsAnEmptyEdit) {
  RateSet set = defaultPageRates();
  set.setValue(kIls, 0, "");    // "-" in the file
  set.setValue(kBgl, 0, "0");   // a file of an older version
  set.setValue(kUsd, 2, "0.00");
  set.setValue(kEur, 2, "0.5");  // small, but a rate
  const EditRows rows = editRows(set, RateType::EfektifAlis);
  EXPECT_EQ(rows[kIls].text, "");
  EXPECT_EQ(rows[kBgl].text, "");
  EXPECT_EQ(rows[kUsd].text, "");
  EXPECT_EQ(rows[kEur].text, "0.5");
  for (const EditRow& row : rows) EXPECT_FALSE(row.readOnly);
}

TEST(ManualEdits, RateEntriesAreTheBankPagesNumbers) {
  struct Case {
    const char* name;
    const char* text;
    bool accepted;
  };
  const Case cases[] = {
      // accepted forms
      {"grouped", "1,497,192", true},
      {"decimals", "48.9008", true},
      {"plain", "13650", true},
      {"single_digit", "7", true},
      {"small", "0.0001", true},
      {"fourteen_characters", "12,345,678,901", true},
      // no rate: an empty edit is stored as no rate, a zero is refused
      {"empty", "", false},
      {"zero", "0", false},
      {"zero_decimals", "0.00", false},
      {"zero_grouped", "0,000", false},
      // word breakers: the file would lose or gain a word
      {"inner_blank", "1 5", false},
      {"leading_blank", " 15", false},
      {"trailing_blank", "15 ", false},
      {"tab", "1\t5", false},
      // not a rate
      {"letters", "abc", false},
      {"minus", "-5", false},
      {"plus", "+5", false},
      {"two_points", "1.2.3", false},
      {"comma_decimal", "1,5.", false},
      {"leading_point", ".5", false},
      {"trailing_point", "5.", false},
      {"leading_comma", ",5", false},
      {"double_comma", "1,,2", false},
      {"turkish_letter", "\xDD" "5", false},
      // a "," only between groups of exactly three digits: a decimal comma is refused,
      // never read as a separator (50,5 would become 505)
      {"decimal_comma", "50,5", false},
      {"uneven_groups", "1,23,4", false},
      {"one_group", "1,234", true},
      {"group_and_decimals", "1,234.5", true},
      {"two_decimals_by_comma", "12,34", false},
      {"two_groups", "1,497,192", true},
      {"long_first_group", "1234,567", false},
      {"comma_in_decimals", "1.234,5", false},
      // longer than a value field
      {"fifteen_characters", "123,456,789,012", false},
  };
  for (const Case& k : cases) EXPECT_EQ(isRateEntry(k.text), k.accepted) << k.name;
  EXPECT_EQ(entryKind(""), EntryKind::NoRate);
  EXPECT_EQ(entryKind("0,000"), EntryKind::Zero);
  EXPECT_EQ(entryKind("1 5"), EntryKind::Invalid);
}

TEST(ManualEdits, StoringIsAllOrNoneAndNamesTheFirstRefusedCurrency) {
  struct Case {
    const char* name;
    RateType type;
    Currency bad;
    const char* text;
    const char* message;  // UTF-8
  };
  const Case cases[] = {
      {"blank_in_usd", RateType::EfektifAlis, kUsd, "1 5", "USD için geçersiz değer: 1 5"},
      {"zero_eur", RateType::Satis, kEur, "0", "EUR için kur sıfır olamaz: 0\nKur yoksa kutuyu boş bırakınız."},
      {"zero_decimals_bgl", RateType::EfektifAlis, kBgl, "0.00",
       "BGL için kur sıfır olamaz: 0.00\nKur yoksa kutuyu boş bırakınız."},
      {"zero_grouped_usd", RateType::Alis, kUsd, "0,000", "USD için kur sıfır olamaz: 0,000\nKur yoksa kutuyu boş bırakınız."},
      {"letters_in_last_banknote_only", RateType::EfektifSatis, kIls, "x", "ILS için geçersiz değer: x"},
      {"decimal_comma_shows_the_point_form", RateType::EfektifAlis, kUsd, "50,5",
       "USD için geçersiz değer: 50,5 (ondalık ayırıcı nokta: 50.5)"},
      {"two_decimals_by_comma", RateType::Alis, kEur, "12,34",
       "EUR için geçersiz değer: 12,34 (ondalık ayırıcı nokta: 12.34)"},
      {"uneven_groups_have_no_point_form", RateType::Alis, kUsd, "1,23,4", "USD için geçersiz değer: 1,23,4"},
  };
  for (const Case& k : cases) {
    RateSet working = defaultPageRates();
    const RateSet before = working;
    EditTexts texts = textsFor(working, k.type);
    for (std::string& text : texts) text = "7";  // every other entry good and different
    texts[static_cast<std::size_t>(k.bad)] = k.text;
    if (k.bad != kIls) texts[kIls] = "also bad";  // only the first is named
    const std::optional<RefusedEntry> refused = storeEntries(working, k.type, texts);
    ASSERT_TRUE(refused) << k.name;
    EXPECT_EQ(refusedEntryMessage(*refused),
              (Message{utf8ToCp1254(k.message), utf8ToCp1254("Uyarı"), MessageIcon::Warning}))
        << k.name;
    for (Currency c = 0; c < kCurrencyCount; ++c)
      for (int p = 0; p < currencyInfo(c).valueCount; ++p)
        EXPECT_EQ(working.value(c, p), before.value(c, p)) << k.name << " " << c << " " << p;
  }
}

// An empty edit stores no rate for its currency (and kind), and never a number.
TEST(ManualEdits, AnEmptyEditStoresNoRate) {
  RateSet working = defaultPageRates();
  EditTexts texts = textsFor(working, RateType::EfektifAlis);
  texts[kIls] = "";
  texts[kUsd] = "";
  texts[kEur] = "1,900,000";
  ASSERT_FALSE(storeEntries(working, RateType::EfektifAlis, texts));
  EXPECT_EQ(working.value(kIls, 0), "");
  EXPECT_EQ(working.value(kUsd, 2), "");
  EXPECT_EQ(working.value(kUsd, 0), defaultPageRates().value(kUsd, 0));  // other kinds kept
  EXPECT_EQ(working.value(kEur, 2), "1,900,000");
}

TEST(ManualEdits, StoringAKindTouchesOnlyItsPositions) {
  RateSet working = defaultPageRates();
  const RateSet before = working;
  EditTexts texts;
  texts.fill("5");
  texts[kBgl] = "not stored";  // read-only under ALIŞ: never checked
  ASSERT_FALSE(storeEntries(working, RateType::Alis, texts));
  for (Currency c = 0; c < kCurrencyCount; ++c)
    for (int p = 0; p < currencyInfo(c).valueCount; ++p)
      EXPECT_EQ(working.value(c, p), (c < kBgl && p == 0) ? "5" : before.value(c, p)) << c << " " << p;

  texts.fill("13,650");
  ASSERT_FALSE(storeEntries(working, RateType::EfektifSatis, texts));
  EXPECT_EQ(working.value(kJpy, 3), "13,650");
  EXPECT_EQ(working.value(kBgl, 1), "13,650");
  EXPECT_EQ(working.value(kBgl, 0), before.value(kBgl, 0));
}

}  // namespace
}  // namespace zelvo::manual
