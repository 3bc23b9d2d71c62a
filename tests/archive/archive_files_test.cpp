// Opening archive files: whole rate files only, inside the folder only.

#include "archive/archive_files.h"

#include <gtest/gtest.h>

#include "archive/archive_store.h"
#include "rates/rate_file.h"
#include "tests/archive/archive_fixture.h"

namespace zelvo::archive {
namespace {

// Saves the built-in page's rates as an archive before each test and keeps its bytes in archive_,
// so a test can write back a changed copy under the same name.
class ArchiveFiles : public ArchiveTest {
 protected:
  void SetUp() override {
    // Has to come first, because it fills the rates_ that are saved below.
    ArchiveTest::SetUp();
    // A sink of its own keeps messages_ empty, so a test can check that opening raised no message.
    RecordingSink ignored;
    ASSERT_TRUE(saveAndTell(folder_, rates_, ignored));
    // The name carries the bulletin's date, 27/08/2004. The optional can be dereferenced because
    // the save above was asserted.
    archive_ = *readFileBytes(archiveDir() / "T27082004-1.ars");
  }
  std::string archive_;
};

TEST_F(ArchiveFiles, OpeningGivesValuesUnitsAndTheLastLinesTexts) {
  std::string edited = archive_;
  // The new value differs from the built-in page, so finding it later proves that it was read from
  // the file. Both values have nine characters, which keeps the columns in place.
  edited.replace(edited.find("1,497,192"), 9, "1,400,000");
  ASSERT_TRUE(writeFileAtomically(archiveDir() / "T27082004-1.ars", edited));
  const std::optional<RateSet> archived = openAndTell(folder_, indexed("T27082004-1.ars"), messages_);
  ASSERT_TRUE(archived);
  EXPECT_TRUE(messages_.messages.empty());
  EXPECT_EQ(archived->value(0, 0), "1,400,000");
  // Currencies are counted without TRL here: ROL is 14, while the result currency dialog, which
  // begins with TRL, has it at 15.
  EXPECT_EQ(archived->value(14, 1), rates_.value(14, 1));  // ROL, banknote selling
  EXPECT_EQ(archived->unit(6), rates_.unit(6));
  EXPECT_EQ(archived->dateText, cp("T.C.M.B 27 AĞUSTOS 2004"));
  EXPECT_EQ(archived->timeText, "15:30");
  EXPECT_EQ(archived->source, RateSource::archive(indexed("T27082004-1.ars"), false));

  // The copy gets another page date, so the checks can tell which of the two sets each field came
  // from: values and source from the archive, page date from the current rates.
  RateSet current = rates_;
  current.pageDate = "30/08/2004";
  const RateSet installed = archivedRatesOver(current, *archived);
  EXPECT_EQ(installed.value(0, 0), "1,400,000");
  EXPECT_EQ(installed.pageDate, "30/08/2004");  // the last page's, for later archives
  EXPECT_EQ(installed.source, archived->source);  // the file it came from stays known
}

TEST_F(ArchiveFiles, AManualArchiveOpensWithTheUnitsOfManualEntry) {
  std::tm entered{};
  entered.tm_mday = 14;
  // Months count from 0 and years from 1900 in std::tm, so 9 and 105 mean October 2005. The same
  // date stands in dateText and in the expected file name.
  entered.tm_mon = 9;
  entered.tm_year = 105;
  ASSERT_TRUE(writeManualRateFile(folder_ / kManualRateFile, rates_, entered));
  RateSet manual = rates_;
  manual.dateText = "El ile 14/10/2005 ";
  manual.timeText = "00:00";
  manual.source = RateSource::Manual;
  RecordingSink ignored;
  // Manual rates are saved under E, where the bank's archives have T.
  ASSERT_EQ(saveAndTell(folder_, manual, ignored), indexed("E14102005-1.ars"));
  const std::optional<RateSet> archived = openAndTell(folder_, indexed("E14102005-1.ars"), messages_);
  ASSERT_TRUE(archived);
  EXPECT_EQ(archived->unit(0), "1");    // USD
  EXPECT_EQ(archived->unit(6), "100");  // JPY, typed per 100 although the file says 1
  EXPECT_EQ(archived->unit(14), "100");  // ROL
  EXPECT_EQ(archived->dateText, "El ile 14/10/2005 ");
  EXPECT_EQ(archived->timeText, "00:00");
  // The second argument is true for an archive of manual rates and false for one of the bank's.
  EXPECT_EQ(archived->source, RateSource::archive(indexed("E14102005-1.ars"), true));
}

// An archive of a bulletin without ILS holds "-" for its unit and values: it opens, and
// ILS has no rate (never a unit or rate of 0).
TEST_F(ArchiveFiles, ACurrencyWithoutRatesOpensWithoutRates) {
  RateSet rates = rates_;
  rates.setUnit(17, "");
  rates.setValue(17, 0, "");
  rates.setValue(17, 1, "");
  // Replaces the archive from SetUp. The closing line with date and time is added by hand, because
  // a file without it is refused.
  ASSERT_TRUE(writeFileAtomically(archiveDir() / "T27082004-1.ars",
                                  formatRateLines(rates, UnitColumn::FromSet) +
                                      cp("T.C.M.B 27 AĞUSTOS 2004 15:30 \r\n")));
  const std::optional<RateSet> archived = openAndTell(folder_, indexed("T27082004-1.ars"), messages_);
  ASSERT_TRUE(archived);
  EXPECT_TRUE(messages_.messages.empty());
  EXPECT_EQ(archived->unit(17), "");
  EXPECT_EQ(archived->value(17, 0), "");
  EXPECT_EQ(archived->value(17, 1), "");
  // The row before ILS still has its own value.
  EXPECT_EQ(archived->value(16, 1), rates_.value(16, 1));
}

TEST_F(ArchiveFiles, FilesThatAreNoWholeRateFileAreRefused) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string missingValue = archive_;
  missingValue.erase(missingValue.find("1,504,413"), 9);  // USD selling: every later word shifts
  // The opposite of the missing value: a blank in place of the comma turns one word into two, so
  // the row has one too many.
  std::string splitValue = archive_;
  splitValue.replace(splitValue.find("1,504,413"), 9, "1,504 413");
  // Ten characters replace ten, so the unit is the only thing wrong with this file.
  std::string noUnit = archive_;
  noUnit.replace(noUnit.find("EUR      1"), 10, "EUR      x");
  // The binary case passes its length, since a string made from the bare literal would stop at the
  // leading zero byte and repeat the empty case.
  const Case cases[] = {
      {"empty", ""},
      {"truncated_in_the_rows", archive_.substr(0, archive_.size() / 2)},
      {"no_last_line", archive_.substr(0, archive_.find("T.C.M.B 27"))},
      {"value_missing", missingValue},
      {"value_split", splitValue},
      {"unit_not_a_number", noUnit},
      {"not_a_rate_file", std::string(3000, 'x')},
      {"binary", std::string("\0\1\2\3", 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The name is a valid one in every case, so the refusal can come from the contents alone.
    ASSERT_TRUE(writeFileAtomically(archiveDir() / "T27082004-1.ars", c.bytes));
    RecordingSink messages;
    EXPECT_EQ(openAndTell(folder_, indexed("T27082004-1.ars"), messages), std::nullopt);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text,
              "\"" + indexed("T27082004-1.ars") +
                  cp("\" bir kur dosyası olarak okunamıyor (eksik ya da bozuk); kurlar değiştirilmedi."));
  }
}

TEST_F(ArchiveFiles, OnlyRegularFilesOfTheArchiveFormInsideTheFolderAreOpened) {
  // A good rate file outside the folder, named by index lines in every way they could.
  ASSERT_TRUE(writeFileAtomically(folder_ / "outside.ars", archive_));
  // The link has a valid archive name and leads to a good rate file, so neither name nor contents
  // would give a reason to refuse it.
  std::filesystem::create_symlink(folder_ / "outside.ars", archiveDir() / "T01012004-1.ars");
  std::filesystem::create_directory(archiveDir() / "T01012004-2.ars");
  struct Case {
    const char* name;
    std::string file;
    const char* message;  // UTF-8, after the quoted file
  };
  // The first two cases fail by their names. The last two have proper names and fail by what
  // stands behind them, hence the different message.
  const Case cases[] = {
      {"parent", "..\\outside.ars", " Arşiv klasöründe bir arşiv dosyası adı değil; dosyaya dokunulmadı."},
      {"absolute", (folder_ / "outside.ars").string(),
       " Arşiv klasöründe bir arşiv dosyası adı değil; dosyaya dokunulmadı."},
      {"link_out", indexed("T01012004-1.ars"), " düz bir dosya değil (bağlantı ya da klasör); dosyaya dokunulmadı."},
      {"folder", indexed("T01012004-2.ars"), " düz bir dosya değil (bağlantı ya da klasör); dosyaya dokunulmadı."},
  };
  for (const Case& c : cases) {
    RecordingSink messages;
    EXPECT_EQ(openAndTell(folder_, c.file, messages), std::nullopt) << c.name;
    ASSERT_EQ(messages.messages.size(), 1u) << c.name;
    EXPECT_EQ(messages.messages[0].text, "\"" + c.file + "\"" + cp(c.message)) << c.name;
    EXPECT_EQ(messages.messages[0].caption, cp("Uyarı")) << c.name;
  }
  // A proper name with no file behind it gets the general file error, which does not quote the
  // name.
  RecordingSink messages;
  EXPECT_EQ(openAndTell(folder_, indexed("T01012004-9.ars"), messages), std::nullopt);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].text, cp("Hata:Dosya ya yazılamıyor.Dizin izin ayarlarını kontrol ediniz."));
}

}  // namespace
}  // namespace zelvo::archive
