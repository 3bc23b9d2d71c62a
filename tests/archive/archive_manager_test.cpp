// The manager's work without its window: sorting, "Sil" and "Tümünü Sil".

#include "archive/archive_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "archive/archive_files.h"
#include "tests/archive/archive_fixture.h"

namespace zelvo::archive {
namespace {

// Exercises sorting and deleting on plain row vectors, with no window. Deletion tests write an
// index, load it into entries, delete by row position or all at once, then compare four things:
// the index bytes, the files, the vector and the recorded messages. The index is changed before
// any file goes, so a failed rewrite must leave files and rows alone. The deleting calls take the
// archive lock themselves, so a test must not hold it while calling them, unless it means to make
// them wait.
std::vector<std::string> column(const std::vector<IndexEntry>& entries, SortColumn c) {
  std::vector<std::string> out;
  for (const IndexEntry& e : entries)
    out.push_back(c == SortColumn::Date ? e.date : c == SortColumn::Source ? e.source : e.file);
  return out;
}

// Going through parseIndexLine fills the line field too, and a part over its width would give an
// empty row here as well.
IndexEntry entry(std::string source, std::string date, std::string file) {
  return parseIndexLine(source + " " + date + " " + file);
}

TEST(ArchiveSort, DatesLaterFirstTextsWithoutCaseAlwaysTheSameWay) {
  std::vector<IndexEntry> entries = {
      entry("T.C.M.B", "31/12/2004", indexed("T31122004-1.ars")),
      entry("El ile", "05/01/2005", indexed("E05012005-1.ars")),
      parseIndexLine(""),  // an empty row: its date is older than any
      entry("T.C.M.B", "30/12/2004", indexed("T30122004-1.ars")),
      entry("T.C.M.B", "01/12/2004", indexed("t01122004-1.ars")),
  };
  // The second pass sorts rows already in order: sorting by the same column again must not reverse
  // them.
  for (int click = 0; click < 2; ++click) {
    // Dates compare as year, month, day. As text "31/12/2004" would rank above "05/01/2005",
    // although it is the earlier date.
    sortEntries(entries, SortColumn::Date);
    EXPECT_EQ(column(entries, SortColumn::Date),
              (std::vector<std::string>{"05/01/2005", "31/12/2004", "30/12/2004", "01/12/2004", ""}));
  }
  for (int click = 0; click < 2; ++click) {
    // By byte value the lower-case "t01122004-1.ars" would come after both names in "T"; without
    // case it comes before them.
    sortEntries(entries, SortColumn::File);
    EXPECT_EQ(column(entries, SortColumn::File),
              (std::vector<std::string>{"", indexed("E05012005-1.ars"), indexed("t01122004-1.ars"),
                                        indexed("T30122004-1.ars"), indexed("T31122004-1.ars")}));
  }
  // This relies on the file order left by the loop above. The three "T.C.M.B" rows stand as 01/12,
  // 30/12, 31/12, and a stable sort keeps them so.
  sortEntries(entries, SortColumn::Source);
  EXPECT_EQ(column(entries, SortColumn::Source),
            (std::vector<std::string>{"", "El ile", "T.C.M.B", "T.C.M.B", "T.C.M.B"}));
  // Equal sources keep the order the file column gave them.
  EXPECT_EQ(entries[2].date, "01/12/2004");
}

class ArchiveDelete : public ArchiveTest {
 protected:
  void SetUp() override {
    ArchiveTest::SetUp();
    std::filesystem::create_directories(archiveDir());
    for (const char* name : {"T27082004-1.ars", "T27082004-2.ars"})
      ASSERT_TRUE(writeFileAtomically(archiveDir() / name, "rates"));
    // Stands beside the archive folder, not in it, as the target for index lines that point
    // outside. Its content shows whether a deletion reached it.
    ASSERT_TRUE(writeFileAtomically(folder_ / "kur.bak", "precious"));
  }
  std::vector<IndexEntry> load() const { return loadIndex(folder_).entries; }
  // Held without a line end, so that each test can choose its own and the text equals the line
  // field of a loaded row.
  std::string one_ = "T.C.M.B 27/08/2004 " + indexed("T27082004-1.ars");
  std::string two_ = "T.C.M.B 27/08/2004 " + indexed("T27082004-2.ars");
};

TEST_F(ArchiveDelete, SilRemovesTheFileAndEveryEqualLine) {
  writeIndex(one_ + "\r\n" + two_ + "\r\n" + one_ + "\r\n");
  std::vector<IndexEntry> entries = load();
  // Row 2 is the second copy of one_. Row 0 names the same file, so it has to leave the index and
  // the vector as well.
  ASSERT_TRUE(deleteAndTell(folder_, entries, 2, messages_));
  EXPECT_TRUE(messages_.messages.empty());
  EXPECT_FALSE(std::filesystem::exists(archiveDir() / "T27082004-1.ars"));
  EXPECT_EQ(indexBytes(), two_ + "\r\n");
  EXPECT_EQ(column(entries, SortColumn::File), std::vector<std::string>{indexed("T27082004-2.ars")});
}

TEST_F(ArchiveDelete, SilOnAMissingFileSaysSoAndRemovesTheLine) {
  writeIndex(one_ + "\r\n" + two_ + "\r\n");
  std::filesystem::remove(archiveDir() / "T27082004-2.ars");
  std::vector<IndexEntry> entries = load();
  // A file already gone is a warning, not a failure: the call still returns true and the stale
  // line is removed.
  ASSERT_TRUE(deleteAndTell(folder_, entries, 1, messages_));
  ASSERT_EQ(messages_.messages.size(), 1u);
  EXPECT_EQ(messages_.messages[0], (Message{indexed("T27082004-2.ars") + cp(" isimli dosya zaten yok."), cp("Uyarı"),
                                            MessageIcon::Warning}));
  EXPECT_EQ(indexBytes(), one_ + "\r\n");
  EXPECT_EQ(entries.size(), 1u);
}

TEST_F(ArchiveDelete, LinesNamingFilesOutsideTheFolderLoseTheLineNeverTheFile) {
  // The link has a proper archive name inside the folder, so a check of the name alone would let
  // it through; only looking at the file itself shows that it is a link.
  std::filesystem::create_symlink(folder_ / "kur.bak", archiveDir() / "T01012004-1.ars");
  const std::string lines[] = {
      "T.C.M.B 27/08/2004 ..\\kur.bak",
      "T.C.M.B 27/08/2004 /tmp/kur.bak",
      "T.C.M.B 01/01/2004 " + indexed("T01012004-1.ars"),
  };
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    writeIndex(line + "\r\n" + one_ + "\r\n");
    std::vector<IndexEntry> entries = load();
    // A new sink for each line keeps the count at one message per deletion.
    RecordingSink messages;
    ASSERT_TRUE(deleteAndTell(folder_, entries, 0, messages));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].caption, cp("Uyarı"));
    EXPECT_EQ(*readFileBytes(folder_ / "kur.bak"), "precious");
    EXPECT_EQ(indexBytes(), one_ + "\r\n");
    EXPECT_TRUE(std::filesystem::exists(archiveDir() / "T27082004-1.ars"));
  }
  EXPECT_TRUE(std::filesystem::is_symlink(archiveDir() / "T01012004-1.ars"));
}

TEST_F(ArchiveDelete, AnEmptyRowLeavesWithItsLineAndNoMessage) {
  writeIndex("\r\nQ\r\n" + one_ + "\r\n");
  std::vector<IndexEntry> entries = load();
  // Rows 0 and 1 are both empty once parsed, but only "Q" goes. Rows are matched by their text;
  // matching by source, date and file would take the blank line too.
  ASSERT_TRUE(deleteAndTell(folder_, entries, 1, messages_));
  EXPECT_TRUE(messages_.messages.empty());
  EXPECT_EQ(indexBytes(), "\r\n" + one_ + "\r\n");
}

TEST_F(ArchiveDelete, AFailedIndexRewriteDeletesNothing) {
  writeIndex(one_ + "\r\n");
  std::vector<IndexEntry> entries = load();
  // The rows are loaded first, so the call starts from a valid row and fails only when it reads
  // the index again.
  std::filesystem::remove(indexFilePath(folder_));
  std::filesystem::create_directory(indexFilePath(folder_));  // cannot be read as a file
  EXPECT_FALSE(deleteAndTell(folder_, entries, 0, messages_));
  EXPECT_EQ(texts(), std::vector<std::string>{cp("Dosya okunamıyor.Dosya izinlerini Kontrol ediniz.")});
  // The file survives because the index is rewritten first. In the other order a failure here
  // would leave a line naming a deleted file.
  EXPECT_TRUE(std::filesystem::exists(archiveDir() / "T27082004-1.ars"));
  EXPECT_EQ(entries.size(), 1u);
}

TEST_F(ArchiveDelete, TumunuSilEmptiesTheIndexThenDeletesTheFiles) {
  writeIndex(one_ + "\r\n" + "T.C.M.B 27/08/2004 ..\\kur.bak\r\n" + "T.C.M.B 27/08/2004 " +
             indexed("T27082004-5.ars") + "\r\n" + two_ + "\r\n");
  std::vector<IndexEntry> entries = load();
  ASSERT_TRUE(deleteAllAndTell(folder_, entries, messages_));
  EXPECT_EQ(indexBytes(), "");
  EXPECT_TRUE(entries.empty());
  EXPECT_EQ(entriesInArchive(), 1u);  // the index
  EXPECT_EQ(*readFileBytes(folder_ / "kur.bak"), "precious");
  // Rows one_ and two_ go without a word. The line outside the folder and the missing number 5
  // give one message each, in row order.
  ASSERT_EQ(messages_.messages.size(), 2u);
  EXPECT_EQ(messages_.messages[1].text, indexed("T27082004-5.ars") + cp(" isimli dosya zaten yok."));
}

TEST_F(ArchiveDelete, TumunuSilThatCannotEmptyTheIndexDeletesNothing) {
  writeIndex(one_ + "\r\n");
  std::vector<IndexEntry> entries = load();
  // A folder where the index belongs: no new index can be renamed over it.
  std::filesystem::remove(indexFilePath(folder_));
  std::filesystem::create_directory(indexFilePath(folder_));
  EXPECT_FALSE(deleteAllAndTell(folder_, entries, messages_));
  // The text differs from the one for a single delete: there reading the old index fails, here
  // creating the new one does.
  EXPECT_EQ(texts(), std::vector<std::string>{cp("Dosya oluşturalamıyor.Dosya izinlerini Kontrol ediniz.")});
  EXPECT_EQ(entries.size(), 1u);
  EXPECT_TRUE(std::filesystem::is_directory(indexFilePath(folder_)));
  EXPECT_TRUE(std::filesystem::exists(archiveDir() / "T27082004-1.ars"));
}

// "Sil" waits while another process holds the archive lock (flock conflicts between
// two descriptors of the lock file even in one process), and goes on once it is free;
// a lock kept too long is a message, not a frozen window.
TEST_F(ArchiveDelete, WaitsForTheArchiveLock) {
  writeIndex(one_ + "\r\n" + two_ + "\r\n");
  std::vector<IndexEntry> entries = load();
  std::optional<ArchiveLock> held = lock();
  LockFailure why;
  // On failure acquire returns no lock and fills why, which lockFailureText turns into the
  // message.
  EXPECT_FALSE(ArchiveLock::acquire(folder_, why, std::chrono::milliseconds(50)));
  EXPECT_EQ(lockFailureText(why), cp("Arşiv şu anda başka bir Zelvo işlemi tarafından kullanılıyor; biraz sonra yeniden deneyiniz."));

  const auto start = std::chrono::steady_clock::now();
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Checked before the reset, since the waiting delete may go on the moment the lock is free.
    EXPECT_EQ(indexBytes(), one_ + "\r\n" + two_ + "\r\n");  // nothing changed while held
    held.reset();
  });
  // EXPECT, not ASSERT: an early return would destroy a thread that is still joinable, which ends
  // the process.
  EXPECT_TRUE(deleteAndTell(folder_, entries, 0, messages_));
  release.join();
  // start is taken before the thread exists and sleep_for never sleeps less than asked, so a
  // delete that waited cannot finish sooner.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
  EXPECT_EQ(indexBytes(), two_ + "\r\n");
  EXPECT_FALSE(std::filesystem::exists(archiveDir() / "T27082004-1.ars"));
}

}  // namespace
}  // namespace zelvo::archive
