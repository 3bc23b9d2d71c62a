// "Arşi&ve Kaydet": names, index lines, content, and what a failure leaves.

#include "archive/archive_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <functional>
#include <variant>

#include "archive/archive_index.h"
#include "archive/staged_file.h"
#include "rates/page_parser.h"
#include "rates/rate_file.h"
#include "rates/words.h"
#include "tests/archive/archive_fixture.h"

namespace zelvo::archive {
namespace {

using Store = ArchiveTest;

std::tm october14th2005() {
  std::tm t{};
  t.tm_mday = 14;
  t.tm_mon = 9;
  t.tm_year = 105;
  t.tm_hour = 9;
  t.tm_min = 5;
  return t;
}

TEST_F(Store, FirstUseCreatesFolderIndexAndTheFirstArchive) {
  ASSERT_FALSE(std::filesystem::exists(folder_ / "Arşiv"));
  EXPECT_EQ(saveAndTell(folder_, rates_, messages_), indexed("T27082004-1.ars"));
  EXPECT_EQ(texts(), std::vector<std::string>{cp("Bilgiler Arşivlendi.")});
  EXPECT_EQ(messages_.messages[0].icon, MessageIcon::Information);

  // The folder is "Arşiv" in UTF-8; the index names the file the old way, "\" and code page 1254.
  EXPECT_TRUE(std::filesystem::is_directory(folder_ / "Arşiv"));
  EXPECT_EQ(indexBytes(), "T.C.M.B 27/08/2004 Ar\xFEiv\\T27082004-1.ars\r\n");
  EXPECT_EQ(*readFileBytes(folder_ / "Arşiv" / "T27082004-1.ars"),
            *readFileBytes(folder_ / "sonuc.ini") + cp("T.C.M.B 27 AĞUSTOS 2004 15:30 \r\n"));
}

TEST_F(Store, TakesTheSmallestFreeNumberAgainAfterADelete) {
  EXPECT_EQ(saveAndTell(folder_, rates_, messages_), indexed("T27082004-1.ars"));
  EXPECT_EQ(saveAndTell(folder_, rates_, messages_), indexed("T27082004-2.ars"));
  std::filesystem::remove(archiveDir() / "T27082004-1.ars");
  EXPECT_EQ(saveAndTell(folder_, rates_, messages_), indexed("T27082004-1.ars"));
  EXPECT_EQ(indexBytes(),
            "T.C.M.B 27/08/2004 Ar\xFEiv\\T27082004-1.ars\r\n"
            "T.C.M.B 27/08/2004 Ar\xFEiv\\T27082004-2.ars\r\n"
            "T.C.M.B 27/08/2004 Ar\xFEiv\\T27082004-1.ars\r\n");
}

// A manual archive has the bytes of elsonuc.ini as the manual dialog writes it for the
// rates shown, so files made before and after read alike.
TEST_F(Store, ManualRatesAreElsonucUnderTheirOwnLetterAndDate) {
  ASSERT_TRUE(writeManualRateFile(folder_ / kManualRateFile, rates_, october14th2005()));
  RateSet manual = rates_;
  const LastLine last = *readLastLine(folder_ / kManualRateFile);
  manual.dateText = last.dateText;  // "El ile 14/10/2005 "
  manual.timeText = last.timeText;
  manual.source = RateSource::Manual;

  EXPECT_EQ(saveAndTell(folder_, manual, messages_), indexed("E14102005-1.ars"));
  EXPECT_EQ(indexBytes(), "El ile 14/10/2005 Ar\xFEiv\\E14102005-1.ars\r\n");
  EXPECT_EQ(*readFileBytes(archiveDir() / "E14102005-1.ars"), *readFileBytes(folder_ / kManualRateFile));
  // One date holds 99 archives of each kind: the bank's numbering is separate.
  EXPECT_EQ(saveAndTell(folder_, rates_, messages_), indexed("T27082004-1.ars"));
}

// The rates shown are archived even when sonuc.ini or elsonuc.ini no longer hold them:
// `zelvo update` in another process has replaced sonuc.ini with another day's rates,
// elsonuc.ini was rewritten or removed.
TEST_F(Store, ArchivesTheRatesShownNotTheRateFiles) {
  RateSet other = rates_;
  other.setValue(0, 2, "7.8876");
  other.setUnit(6, "1");
  struct Case {
    const char* name;
    bool manual;
    std::function<void()> meanwhile;
  };
  const Case cases[] = {
      {"sonuc_ini_replaced", false, [&] { ASSERT_TRUE(writeRateFile(folder_ / kRateFile, other)); }},
      {"sonuc_ini_removed", false, [&] { std::filesystem::remove(folder_ / kRateFile); }},
      {"elsonuc_ini_replaced", true,
       [&] { ASSERT_TRUE(writeManualRateFile(folder_ / kManualRateFile, other, october14th2005())); }},
      {"elsonuc_ini_removed", true, [&] { std::filesystem::remove(folder_ / kManualRateFile); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(archiveDir());
    RateSet shown = rates_;
    if (c.manual) {
      shown.dateText = "El ile 14/10/2005 ";
      shown.timeText = "09:05";
      shown.source = RateSource::Manual;
    }
    c.meanwhile();
    const std::optional<std::string> file = saveAndTell(folder_, shown, messages_);
    ASSERT_EQ(file, indexed(c.manual ? "E14102005-1.ars" : "T27082004-1.ars"));
    const std::string bytes = *readFileBytes(*fileSystemPathOf(folder_, *file));
    EXPECT_EQ(bytes, c.manual ? formatRateLines(rates_, UnitColumn::AllOnes) + formatManualLastLine(october14th2005())
                              : formatRateLines(rates_, UnitColumn::FromSet) +
                                    cp("T.C.M.B 27 AĞUSTOS 2004 15:30 \r\n"));
    RateSet back;
    readValueWords(bytes, back);
    EXPECT_EQ(back.value(0, 2), "1,496,144");  // the 2004 USD banknote buying rate
  }
}

TEST_F(Store, RefusalsWriteNothing) {
  struct Case {
    const char* name;
    std::function<void(RateSet&, const std::filesystem::path&)> prepare;
    const char* message;  // UTF-8
  };
  const Case cases[] = {
      {"all_99_numbers_taken",
       [](RateSet&, const std::filesystem::path& folder) {
         const std::filesystem::path dir = archiveFolder(folder);
         std::filesystem::create_directories(dir);
         std::string index;
         for (int n = 1; n <= 99; ++n) {
           const std::string name = "T27082004-" + std::to_string(n) + ".ars";
           ASSERT_TRUE(writeFileAtomically(dir / name, "x"));
           index += "T.C.M.B 27/08/2004 " + indexPathOf(name) + "\r\n";
         }
         ASSERT_TRUE(writeFileAtomically(indexFilePath(folder), index));
       },
       "Bir günde 100 den fazla Arşiv dosyası oluşturamasınız"},
      {"page_without_bulletin_date", [](RateSet& r, const std::filesystem::path&) { r.pageDate.clear(); },
       "Hata:Kurların tarihi (\"\") gg/aa/yyyy biçiminde değil; arşivlenemedi."},
      {"manual_date_text_mangled",
       [](RateSet& r, const std::filesystem::path&) {
         r.dateText = "El ile 14.10.2005 ";
         r.source = RateSource::Manual;  // the source, not the date text, makes rates manual
       },
       "Hata:Kurların tarihi (\"14.10.2005\") gg/aa/yyyy biçiminde değil; arşivlenemedi."},
      {"opened_from_the_archive", [](RateSet& r, const std::filesystem::path&) { r.source = RateSource::Archive; },
       "Bu kurlar arşivden açıldı ve arşivde zaten var; yeniden arşivlenmedi."},
      {"lock_file_is_a_link",
       [](RateSet&, const std::filesystem::path& folder) {
         std::filesystem::create_directories(archiveFolder(folder));
         ASSERT_TRUE(writeFileAtomically(indexFilePath(folder), ""));
         std::filesystem::create_symlink("nowhere", lockFilePath(folder));
       },
       "Arşiv kilidi (Arşiv\\index.lock) açılamıyor: çözülemeyen bağlantı."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TestFolder other(std::string("refusal_") + c.name);
    const std::filesystem::path& folder = other.path();
    ASSERT_TRUE(writeFileAtomically(folder / kStoredPageFile, withCrLf(defaultPage())));
    RateSet rates = rates_;
    RecordingSink ignored;
    ASSERT_EQ(loadCentralBankRates(folder, ignored, rates).status, LoadStatus::Loaded);
    c.prepare(rates, folder);
    const bool had99 = std::filesystem::exists(archiveFolder(folder) / "T27082004-99.ars");
    RecordingSink messages;
    EXPECT_EQ(saveAndTell(folder, rates, messages), std::nullopt);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, cp(c.message));
    EXPECT_FALSE(std::filesystem::exists(archiveFolder(folder) / "T27082004-100.ars"));
    if (std::filesystem::exists(archiveFolder(folder))) {
      // Only the prepared files, and the empty index of a folder created on first use.
      EXPECT_EQ(entriesIn(archiveFolder(folder)), had99 ? 100u : 1u);
      if (!had99) { EXPECT_EQ(*readFileBytes(indexFilePath(folder)), ""); }
    }
  }
}

TEST_F(Store, AnArchiveReadsBackAsTheRatesItWasMadeOf) {
  ASSERT_TRUE(saveAndTell(folder_, rates_, messages_));
  const std::string bytes = *readFileBytes(archiveDir() / "T27082004-1.ars");
  RateSet back;
  EXPECT_TRUE(readValueWords(bytes, back).complete());
  EXPECT_TRUE(parseUnitsByKeyword(bytes, back, false).complete());
  for (Currency c = 0; c < kCurrencyCount; ++c) {
    EXPECT_EQ(back.unit(c), rates_.unit(c));
    for (int p = 0; p < currencyInfo(c).valueCount; ++p) EXPECT_EQ(back.value(c, p), rates_.value(c, p));
  }
  const LastLine last = splitLastLine(bytes);
  EXPECT_EQ(last.dateText, cp("T.C.M.B 27 AĞUSTOS 2004"));
  EXPECT_EQ(last.timeText, "15:30");
}

// A full disk in the middle: the archive file, or the index rewrite after it, cannot be
// written whole. Neither the new file nor the new line remains, and the old index is
// intact.
TEST_F(Store, AFullDiskLeavesNeitherFileNorLine) {
  struct Case {
    const char* name;
    std::size_t indexLines;  // lines in the index before
    rlim_t limit;
  };
  // The archive file is some 2 KB: 1000 bytes stop it; 2500 let it through but not an
  // index of 100 lines (4 KB).
  const Case cases[] = {{"archive_file", 1, 1000}, {"index_rewrite", 100, 2500}};
  // The first message names the file that could not be written, never just its folder.
  const char* const firstMessages[] = {"Arşiv\\T27082004-1.ars: dosya boyutu sınırı aşıldı",
                                       "index.dat: dosya boyutu sınırı aşıldı"};
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(archiveDir());
    std::string index;
    for (std::size_t i = 0; i < c.indexLines; ++i) index += "T.C.M.B 01/01/2004 Ar\xFEiv\\T01012004-1.ars\r\n";
    writeIndex(index);
    const std::size_t before = entriesInArchive();
    EXPECT_EQ(withFileSizeLimit(c.limit, [&] {
                RecordingSink messages;
                return !saveAndTell(folder_, rates_, messages).has_value() &&
                       !messages.messages.empty() && messages.messages.front().text == cp(firstMessages[k]);
              }),
              0);
    EXPECT_EQ(indexBytes(), index);
    EXPECT_EQ(entriesInArchive(), before);  // no archive, no temporary file
  }
}

// A save killed between publishing its file and adding its line leaves a whole archive
// without a line (and perhaps a temporary file). The next save indexes such files, so
// they are listed again and no number stays taken unseen; it removes the temporary
// file; it never indexes a link, nor a file some line already names.
TEST_F(Store, TheNextSaveIndexesOrphanArchivesAndClearsLeftovers) {
  const std::string one = "T.C.M.B 27/08/2004 " + indexed("T27082004-1.ars");
  const std::string unparsed = "X 27/08/2004 " + indexed("T27082004-3.ars");
  writeIndex(one + "\r\n" + unparsed + "\r\n");
  for (const char* name : {"T27082004-1.ars", "T27082004-2.ars", "T27082004-3.ars", "E14102005-1.ars"})
    ASSERT_TRUE(writeFileAtomically(archiveDir() / name, "rates"));
  std::filesystem::create_symlink(folder_ / kStoredPageFile, archiveDir() / "T27082004-4.ars");
  ASSERT_TRUE(writeFileAtomically(archiveDir() / ".kaydediliyor-Ab12Cd.tmp", "half"));

  EXPECT_EQ(saveAndTell(folder_, rates_, messages_), indexed("T27082004-5.ars"));
  EXPECT_EQ(texts(), std::vector<std::string>{cp("Bilgiler Arşivlendi.")});
  EXPECT_EQ(indexBytes(), one + "\r\n" + unparsed + "\r\n" +
                              "El ile 14/10/2005 " + indexed("E14102005-1.ars") + "\r\n" +
                              "T.C.M.B 27/08/2004 " + indexed("T27082004-2.ars") + "\r\n" +
                              "T.C.M.B 27/08/2004 " + indexed("T27082004-5.ars") + "\r\n");
  EXPECT_FALSE(std::filesystem::exists(archiveDir() / ".kaydediliyor-Ab12Cd.tmp"));
  EXPECT_TRUE(std::filesystem::is_symlink(archiveDir() / "T27082004-4.ars"));
  EXPECT_EQ(*readFileBytes(archiveDir() / "T27082004-2.ars"), "rates");
  EXPECT_EQ(entriesInArchive(), 7u);  // the index, six names
}

// When the index line cannot be added the new file goes again, and only it; the
// messages say why the index could not be read, as `archive list` does.
TEST_F(Store, AFailedIndexLineWithdrawsTheNewFileOnly) {
  struct Case {
    const char* name;
    std::function<void()> spoilIndex;
    const char* why;
  };
  const Case cases[] = {
      {"a folder", [&] { std::filesystem::create_directories(indexFilePath(folder_)); },
       "index.dat okunamıyor: bir klasör, dosya değil."},
      {"over the size cap", [&] { writeIndex(std::string(kMaxTextFileBytes + 1, 'x')); },
       "index.dat okunamıyor: dosya çok büyük (en çok 1024 KB)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(archiveDir());
    messages_.messages.clear();
    c.spoilIndex();
    ASSERT_TRUE(writeFileAtomically(archiveDir() / "T27082004-1.ars", "another's"));
    EXPECT_EQ(saveAndTell(folder_, rates_, messages_), std::nullopt);
    EXPECT_EQ(texts(), (std::vector<std::string>{cp(c.why), cp("Dosya açılamıyor")}));
    EXPECT_EQ(*readFileBytes(archiveDir() / "T27082004-1.ars"), "another's");
    EXPECT_EQ(entriesInArchive(), 2u);  // the index and the other file
  }
}

// The archive file is staged under a temporary name that is created for this process
// alone, yet it ends as readable as the other rate files: 0666 less the umask.
TEST_F(Store, AnArchiveFileHasTheModeOfTheUmask) {
  for (const mode_t mask : {mode_t{022}, mode_t{027}, mode_t{077}}) {
    SCOPED_TRACE(mask);
    std::filesystem::remove_all(archiveDir());
    const mode_t before = ::umask(mask);
    const SaveOutcome saved = ArchiveCurrentRates(folder_, rates_);
    ::umask(before);
    ASSERT_EQ(saved.ending, SaveOutcome::Ending::Saved);
    struct stat info {};
    ASSERT_EQ(::stat(fileSystemPathOf(folder_, saved.file)->c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0666 & ~mask);
  }
}

// The exclusive publication the numbering rests on.
TEST_F(Store, AStagedFileNeverReplacesAndWithdrawsOnlyItself) {
  std::filesystem::create_directories(archiveDir());
  const std::filesystem::path taken = archiveDir() / "T27082004-1.ars";
  const std::filesystem::path free = archiveDir() / "T27082004-2.ars";
  ASSERT_TRUE(writeFileAtomically(taken, "first"));
  std::filesystem::create_symlink("nowhere", archiveDir() / "T27082004-3.ars");  // dangling
  FileFailure why;
  {
    std::variant<StagedFile, FileFailure> written = StagedFile::write(archiveDir(), "second");
    ASSERT_TRUE(std::holds_alternative<StagedFile>(written));
    StagedFile* staged = &std::get<StagedFile>(written);
    EXPECT_EQ(staged->publishAs(taken, why), Publication::NameTaken);
    EXPECT_EQ(staged->publishAs(archiveDir() / "T27082004-3.ars", why), Publication::NameTaken);
    EXPECT_EQ(*readFileBytes(taken), "first");
    EXPECT_EQ(entriesInArchive(), 3u);  // and the staged file, until it is published or dropped
  }
  EXPECT_EQ(entriesInArchive(), 2u);
  std::variant<StagedFile, FileFailure> written = StagedFile::write(archiveDir(), "second");
  ASSERT_TRUE(std::holds_alternative<StagedFile>(written));
  StagedFile* staged = &std::get<StagedFile>(written);
  ASSERT_EQ(staged->publishAs(free, why), Publication::Done);
  EXPECT_EQ(*readFileBytes(free), "second");
  EXPECT_EQ(entriesInArchive(), 3u);
  // Someone else's file now stands under the name: withdrawing leaves it alone.
  ASSERT_TRUE(writeFileAtomically(free, "third"));
  staged->withdraw(free);
  EXPECT_EQ(*readFileBytes(free), "third");
}

}  // namespace
}  // namespace zelvo::archive
