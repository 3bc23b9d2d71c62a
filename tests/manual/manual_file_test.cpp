// elsonuc.ini on real files: its creation from sonuc.ini, the dialog's reads and
// writes, and the checked read that turns it into current rates.

#include "manual/manual_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "rates/cp1254.h"
#include "rates/default_page.h"
#include "rates/file_io.h"
#include "rates/startup_load.h"
#include "tests/support/test_folder.h"

namespace zelvo::manual {
namespace {

// A Currency is an index into the rate table, so these numbers must follow its order. ILS is the
// last entry and has only two values, at positions 0 and 1, while USD and JPY also have a position
// 2.
constexpr Currency kUsd = 0, kJpy = 6, kIls = 17;

// Builds a time in December 2026: tm_mon counts from 0 and tm_year from 1900, hence 11 and 126.
// at(15, 7, 5) is written to the file as "15/12/2026  07:05". The weekday and seconds stay 0, as
// nothing normalises the struct.
std::tm at(int day, int hour, int minute) {
  std::tm t{};
  t.tm_mday = day, t.tm_mon = 11, t.tm_year = 126, t.tm_hour = hour, t.tm_min = minute;
  return t;
}

class ManualFile : public ::testing::Test {
 protected:
  std::filesystem::path file(const char* name) const { return scratch_.path() / name; }
  std::string bytes(const char* name) const { return readFileBytes(file(name)).value_or("<none>"); }

  test_support::TestFolder scratch_;
  // GoogleTest builds a new fixture for each test, so the list starts empty. A check at the end of
  // a test therefore covers every call that was given this sink.
  RecordingSink messages_;
};

// The bank's rates with JPY, IRR and ROL per 100 units, as the dialog asks for them.
RateSet pageRatesInManualUnits() {
  RateSet rates = defaultPageRates();
  // Only the unit is relabelled and the values are not rescaled, so "13,599" for JPY now counts as
  // a rate per 100.
  for (Currency c = 0; c < kCurrencyCount; ++c) rates.setUnit(c, currencyInfo(c).manualUnit);
  return rates;
}

TEST_F(ManualFile, FirstOpeningCopiesSonucAndAddsAnLfOnlyManualLine) {
  // The set is already in the dialog's units, so creation has nothing to convert and the copy can
  // be compared byte for byte.
  const std::string sonucInManualUnits = formatRateLines(pageRatesInManualUnits(), UnitColumn::FromSet);
  ASSERT_TRUE(writeFileAtomically(file(kRateFile), sonucInManualUnits));
  EXPECT_TRUE(ensureManualRateFile(scratch_.path(), at(15, 7, 5), messages_));
  EXPECT_EQ(bytes(kManualRateFile), sonucInManualUnits + "El ile 15/12/2026  07:05\n");

  // Once it exists it is kept, whatever sonuc.ini now holds.
  ASSERT_TRUE(writeFileAtomically(file(kRateFile), "other"));
  // A later time and a source without rates would both show in the result if the file were written
  // again. An existing file counts as success.
  EXPECT_TRUE(ensureManualRateFile(scratch_.path(), at(16, 8, 0), messages_));
  EXPECT_EQ(bytes(kManualRateFile), sonucInManualUnits + "El ile 15/12/2026  07:05\n");
  EXPECT_TRUE(messages_.messages.empty());

  RateSet working;
  EXPECT_TRUE(readWorkingSet(scratch_.path(), working, messages_));
  EXPECT_EQ(working.value(kUsd, 2), "1,496,144");
  EXPECT_EQ(working.value(kIls, 1), "337,615");
}

// Without this a page that quotes JPY per 1 unit would be copied under "100 JPY:" and,
// once confirmed, used per 100 units: every conversion 100 times off.
TEST_F(ManualFile, CopiedRatesAreBroughtToTheUnitsTheDialogAsksFor) {
  struct Case {
    const char* name;
    Currency currency;
    const char* unit;  // in sonuc.ini
    const char* rate;  // EFEKTİF ALIŞ in sonuc.ini
    const char* copied;
  };
  // The copied value is the rate times the dialog's unit, divided by the unit in sonuc.ini: 13,599
  // * 100 / 1 = 1,359,900 and 5 * 1 / 100 = 0.05. Unit 0 cannot be divided by, 5 / 3 has no finite
  // decimal form, and 12,345,678,901 * 100 grows too long, so those three rates keep their text.
  const Case cases[] = {
      // per 1 unit where the dialog asks per 100
      {"jpy_per_one", kJpy, "1", "13,599", "1,359,900"},
      {"irr_per_one", 13, "1", "137", "13,700"},
      {"decimals_per_one", kJpy, "1", "136.5", "13,650"},
      {"zero_rate", kJpy, "1", "0", "0"},
      // per 100 where the dialog asks per 1
      {"usd_per_hundred", kUsd, "100", "149,614,400", "1,496,144"},
      {"usd_per_hundred_fraction", kUsd, "100", "5", "0.05"},
      // already in the dialog's units: the file is a byte copy
      {"jpy_per_hundred", kJpy, "100", "13,599", "13,599"},
      // not expressible: kept as they were
      {"unit_zero", kUsd, "0", "5", "5"},
      {"endless_fraction", kUsd, "3", "5", "5"},
      {"too_long", kJpy, "1", "12,345,678,901", "12,345,678,901"},
  };
  for (const Case& k : cases) {
    // Each case needs its own folder: creation keeps an existing elsonuc.ini, so in a shared one
    // the second case would read back the copy of the first.
    test_support::TestFolder folder(std::string("case_") + k.name);
    RateSet sonuc = pageRatesInManualUnits();
    sonuc.setUnit(k.currency, k.unit);
    sonuc.setValue(k.currency, valuePosition(k.currency, RateType::EfektifAlis), k.rate);
    ASSERT_TRUE(writeFileAtomically(folder.path() / kRateFile, formatRateLines(sonuc, UnitColumn::FromSet)));
    ASSERT_TRUE(ensureManualRateFile(folder.path(), at(1, 0, 0), messages_)) << k.name;
    RateSet copied;
    ASSERT_TRUE(readWorkingSet(folder.path(), copied, messages_)) << k.name;
    for (Currency c = 0; c < kCurrencyCount; ++c)
      for (int p = 0; p < currencyInfo(c).valueCount; ++p) {
        // The rate under test must match the table and the other currencies must come through
        // unchanged. The remaining values of the tested currency are left out of the comparison,
        // because a new unit rescales them as well.
        const bool changed = c == k.currency && p == valuePosition(c, RateType::EfektifAlis);
        if (changed) {
          EXPECT_EQ(copied.value(c, p), k.copied) << k.name;
        } else if (c != k.currency) {
          EXPECT_EQ(copied.value(c, p), sonuc.value(c, p)) << k.name << " " << c << " " << p;
        }
      }
  }
  EXPECT_TRUE(messages_.messages.empty());
}

// A bulletin without the six banknote-only currencies leaves "-" for them in sonuc.ini;
// the first copy keeps them without rates (never "0"), with or without rates brought to
// the dialog's units, and so does every later read.
TEST_F(ManualFile, FirstCopyKeepsCurrenciesWithoutRatesWithoutRates) {
  for (const char* jpyUnit : {"100", "1"}) {  // "1": the copy is rewritten, not byte for byte
    SCOPED_TRACE(jpyUnit);
    test_support::TestFolder folder(std::string("jpy_") + jpyUnit);
    RateSet sonuc = pageRatesInManualUnits();
    sonuc.setUnit(kJpy, jpyUnit);
    // Currencies 12 to 17 have two values each, so clearing the unit and positions 0 and 1 leaves
    // them with no rate at all.
    for (Currency c = 12; c < kCurrencyCount; ++c) {
      sonuc.setUnit(c, "");
      sonuc.setValue(c, 0, "");
      sonuc.setValue(c, 1, "");
    }
    ASSERT_TRUE(writeFileAtomically(folder.path() / kRateFile, formatRateLines(sonuc, UnitColumn::FromSet)));
    ASSERT_TRUE(ensureManualRateFile(folder.path(), at(1, 0, 0), messages_));
    const std::string copy = readFileBytes(folder.path() / kManualRateFile).value_or("");
    // Two searches are needed: a zero inside a line is followed by a blank, a zero at the end of a
    // line by the CR of its line break.
    EXPECT_EQ(copy.find(" 0 "), std::string::npos);
    EXPECT_EQ(copy.find(" 0\r"), std::string::npos);

    // Starts from a full set on purpose. If the read skipped missing rates instead of clearing
    // them, the old values would remain and the checks for "" below would fail.
    RateSet working = defaultPageRates();
    ASSERT_TRUE(readWorkingSet(folder.path(), working, messages_));
    const StoredManualRates stored = readStoredManualRates(folder.path() / kManualRateFile);
    ASSERT_EQ(stored.status, StoredStatus::Loaded) << cp1254ToUtf8(stored.problem);
    for (Currency c = 12; c < kCurrencyCount; ++c)
      for (int p = 0; p < 2; ++p) {
        EXPECT_EQ(working.value(c, p), "") << c;
        EXPECT_EQ(stored.values.value(c, p), "") << c;
      }
    EXPECT_EQ(working.value(kUsd, 2), "1,496,144");
  }
  EXPECT_TRUE(messages_.messages.empty());
}

// Older versions wrote "0" for a missing rate: such a stored file is no damage and
// loads; its zeros are no rate wherever rates are used.
TEST_F(ManualFile, StoredFileOfAnOlderVersionWithZerosLoads) {
  RateSet old = defaultPageRates();
  old.setValue(kIls, 0, "0");
  old.setValue(kIls, 1, "0");
  ASSERT_TRUE(writeFileAtomically(file(kManualRateFile),
                                  formatRateLines(old, UnitColumn::AllOnes) + "El ile 15/12/2026  07:30\r\n"));
  const StoredManualRates stored = readStoredManualRates(file(kManualRateFile));
  ASSERT_EQ(stored.status, StoredStatus::Loaded) << cp1254ToUtf8(stored.problem);
  // The reader passes the text on as it stands and does not turn "0" into the empty string that
  // marks a missing rate.
  EXPECT_EQ(stored.values.value(kIls, 0), "0");
}

TEST_F(ManualFile, CreationFailuresGiveOneMessageEach) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> prepare;
    const char* message;  // UTF-8; nullptr: no message, nothing created
  };
  const Case cases[] = {
      {"no_sonuc", [](const std::filesystem::path&) {}, "Hata:Taban Dosyası bulunamadı."},
      {"sonuc_is_a_folder",
       [](const std::filesystem::path& f) { std::filesystem::create_directory(f / kRateFile); },
       "Hata:Taban Dosyası bulunamadı."},
  };
  for (const Case& k : cases) {
    test_support::TestFolder folder(std::string("case_") + k.name);
    k.prepare(folder.path());
    // A sink for each case, hiding nothing from the count below: with the messages of earlier
    // cases in it, the size could not be 1.
    RecordingSink messages;
    EXPECT_FALSE(ensureManualRateFile(folder.path(), at(1, 0, 0), messages)) << k.name;
    ASSERT_EQ(messages.messages.size(), 1u) << k.name;
    EXPECT_EQ(messages.messages[0].text, utf8ToCp1254(k.message)) << k.name;
    EXPECT_EQ(messages.messages[0].caption, "") << k.name;
    // A failed creation must not leave a file behind, as the next opening would find it and keep
    // it.
    EXPECT_FALSE(std::filesystem::is_regular_file(folder.path() / kManualRateFile)) << k.name;
  }
}

TEST_F(ManualFile, AnUnreadableFileIsNeitherReplacedNorRead) {
  // A folder of that name gives a path that exists but cannot be opened as a file, without
  // depending on access rights.
  std::filesystem::create_directory(file(kManualRateFile));
  ASSERT_TRUE(writeFileAtomically(file(kRateFile), formatRateLines(defaultPageRates(), UnitColumn::FromSet)));
  // Something already has the name, so this reports success and leaves it alone, although
  // sonuc.ini is good and could be copied.
  EXPECT_TRUE(ensureManualRateFile(scratch_.path(), at(1, 0, 0), messages_));
  EXPECT_TRUE(std::filesystem::is_directory(file(kManualRateFile)));

  RateSet working = defaultPageRates();
  // A value that differs from the default, so that a failed read which reset or partly filled the
  // set would be noticed.
  working.setValue(kUsd, 0, "42");
  EXPECT_FALSE(readWorkingSet(scratch_.path(), working, messages_));
  EXPECT_EQ(working.value(kUsd, 0), "42");  // unchanged

  // The write that OK makes cannot replace a folder: reported, the folder stays.
  EXPECT_FALSE(writeWorkingSet(scratch_.path(), working, at(1, 0, 0), messages_));
  EXPECT_TRUE(std::filesystem::is_directory(file(kManualRateFile)));
  const std::string cannotWrite = utf8ToCp1254("Hata:Dosya ya yazılamıyor.Dizin izin ayarlarını kontrol ediniz.");
  // The sink is shared by the three calls above, so this counts the messages of them all.
  ASSERT_EQ(messages_.messages.size(), 2u);
  EXPECT_EQ(messages_.messages[0].text, cannotWrite);
  EXPECT_EQ(messages_.messages[1].text, cannotWrite);
}

TEST_F(ManualFile, WrittenWorkingSetReadsBackAsTheManualCurrentSet) {
  RateSet working = defaultPageRates();
  working.setValue(kJpy, 2, "13,650");
  ASSERT_TRUE(writeWorkingSet(scratch_.path(), working, at(15, 7, 30), messages_));
  // The line break in front shows that the date stands on a line of its own. Unlike the first
  // copy, a written set ends in CR LF.
  EXPECT_TRUE(bytes(kManualRateFile).ends_with("\r\nEl ile 15/12/2026  07:30\r\n"));

  const StoredManualRates stored = readStoredManualRates(file(kManualRateFile));
  ASSERT_EQ(stored.status, StoredStatus::Loaded) << stored.problem;
  RateSet current = defaultPageRates();  // as the bank's page left it
  current.pageDate = "27/08/2004";
  // Values come from the stored file, the date and time from its last line, and the page date from
  // the current set, which is why that is given a date of its own above.
  const RateSet manual = manualRateSet(current, stored.values, stored.lastLine);
  for (Currency c = 0; c < kCurrencyCount; ++c) {
    EXPECT_EQ(manual.unit(c), c == 6 || c == 13 || c == 14 ? "100" : "1") << c;
    for (int p = 0; p < currencyInfo(c).valueCount; ++p) EXPECT_EQ(manual.value(c, p), working.value(c, p));
  }
  // Two blanks separate date and time in the file. One is dropped as the separator and the other
  // stays at the end of the date text.
  EXPECT_EQ(manual.dateText, "El ile 15/12/2026 ");
  EXPECT_EQ(manual.timeText, "07:30");
  EXPECT_EQ(manual.source, RateSource::Manual);
  EXPECT_EQ(manual.pageDate, "27/08/2004");
  EXPECT_TRUE(messages_.messages.empty());
}

TEST_F(ManualFile, StoredFileThatIsNotAManualRateFileLoadsNothing) {
  const std::string good = formatRateLines(defaultPageRates(), UnitColumn::AllOnes) + "El ile 15/12/2026  07:30\r\n";
  // Changes the first occurrence only. The searched text must occur in the good file: otherwise
  // find gives npos and replace throws std::out_of_range.
  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  struct Case {
    const char* name;
    std::string content;  // "<folder>" makes a folder of that name
    StoredStatus status;
    const char* problem;  // UTF-8
  };
  // The reader goes by word position, so one word too many or too few shows up further on. With
  // "1,497 192" USD still gets valid numbers, but everything after it moves by one and an AUD
  // value lands on "DOLARI". With a value removed, the last USD value lands on the next line's
  // "AUD". A wrong word is reported as "bozuk", a text that ends too early as "eksik", and both
  // count as Damaged.
  const Case cases[] = {
      {"missing", "", StoredStatus::Missing, "elsonuc.ini bulunamadı: henüz el ile değer belirlenmedi"},
      {"folder", "<folder>", StoredStatus::Unreadable, "elsonuc.ini okunamıyor: "},
      // word numbering broken by hand
      {"value_with_letters", replaced("1,497,192", "1,49x,192"), StoredStatus::Damaged,
       "elsonuc.ini bozuk: USD için geçersiz değer: 1,49x,192"},
      {"decimal_comma", replaced("1,497,192", "1497,19"), StoredStatus::Damaged,
       "elsonuc.ini bozuk: USD için geçersiz değer: 1497,19 (ondalık ayırıcı nokta: 1497.19)"},
      {"value_split_by_a_blank", replaced("1,497,192", "1,497 192"), StoredStatus::Damaged,
       "elsonuc.ini bozuk: AUD için geçersiz değer: DOLARI"},
      {"value_removed", replaced(" 1,497,192", ""), StoredStatus::Damaged,
       "elsonuc.ini bozuk: USD için geçersiz değer: AUD"},
      // cut short
      {"ends_in_ils_line", good.substr(0, good.rfind("337,615")), StoredStatus::Damaged,
       "elsonuc.ini eksik: ILS değerleri yok"},
      {"ends_after_usd_name", good.substr(0, good.find("1,497,192")), StoredStatus::Damaged,
       "elsonuc.ini eksik: USD değerleri yok"},
      {"no_last_line", good.substr(0, good.find("El ile")), StoredStatus::Damaged,
       "elsonuc.ini eksik: tarih satırı yok"},
      {"empty", "\r\n", StoredStatus::Damaged, "elsonuc.ini eksik: USD değerleri yok"},
  };
  for (const Case& k : cases) {
    test_support::TestFolder folder(std::string("case_") + k.name);
    const std::filesystem::path path = folder.path() / kManualRateFile;
    if (k.content == "<folder>") {
      std::filesystem::create_directory(path);
    } else if (k.status != StoredStatus::Missing) {
      ASSERT_TRUE(writeFileAtomically(path, k.content));
    }
    const StoredManualRates stored = readStoredManualRates(path);
    EXPECT_EQ(stored.status, k.status) << k.name;
    // Compares the beginning only, since the text for an unreadable file goes on after the colon
    // with a reason that is not fixed here.
    EXPECT_TRUE(stored.problem.starts_with(utf8ToCp1254(k.problem))) << k.name << ": " << cp1254ToUtf8(stored.problem);
  }
}

}  // namespace
}  // namespace zelvo::manual
