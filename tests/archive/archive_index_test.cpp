// Reading index lines, and rewriting the index whole or not at all.

#include "archive/archive_index.h"

#include <gtest/gtest.h>

#include "tests/archive/archive_fixture.h"

namespace zelvo::archive {
namespace {

// Covers the index text in both directions: lines parsed into IndexEntry rows, and lines removed
// from or added to index.dat on disk. The parsing tests work on strings alone. The rewrite tests
// put raw bytes in place with writeIndex, make one change while holding the archive lock, and
// compare indexBytes with the exact bytes expected. Failures are checked the same way, because a
// change that cannot be completed has to leave the old index as it was.
TEST(IndexLines, ParsedByTheirFirstCharacter) {
  struct Case {
    const char* name;
    std::string line;
    IndexEntry parsed;  // line filled in below
  };
  // The hex escape ends at "i", which is no hex digit, so \xFE is one byte: "ş" in code page 1254.
  const std::string t = "T.C.M.B 27/08/2004 Ar\xFEiv\\T27082004-1.ars";
  const std::string e = "El ile 14/10/2005 Ar\xFEiv\\E14102005-2.ars";
  // The last three cases each break one width: "T.C.M.B.XX" has 10 characters, "27/08/20041" has
  // 11 and the file text 35. A part that is too long empties the whole row; it is not cut to fit.
  const Case cases[] = {
      // Lines as the archive writes them.
      {"central_bank", t, {"T.C.M.B", "27/08/2004", "Ar\xFEiv\\T27082004-1.ars", ""}},
      {"manual_source_holds_a_blank", e, {"El ile", "14/10/2005", "Ar\xFEiv\\E14102005-2.ars", ""}},
      {"crlf_end", t + "\r\n", {"T.C.M.B", "27/08/2004", "Ar\xFEiv\\T27082004-1.ars", ""}},
      {"cr_cr_lf_end", t + "\r\r\n", {"T.C.M.B", "27/08/2004", "Ar\xFEiv\\T27082004-1.ars", ""}},
      {"words_after_the_file", t + " extra", {"T.C.M.B", "27/08/2004", "Ar\xFEiv\\T27082004-1.ars", ""}},
      // Lines that give an empty row.
      {"blank_line", "", {}},
      {"other_first_letter", "X.C.M.B 27/08/2004 Ar\xFEiv\\T27082004-1.ars", {}},
      {"leading_blank", " " + t, {}},
      {"no_file", "T.C.M.B 27/08/2004", {}},
      {"source_over_9", "T.C.M.B.XX 27/08/2004 Ar\xFEiv\\T27082004-1.ars", {}},
      {"date_over_10", "T.C.M.B 27/08/20041 Ar\xFEiv\\T27082004-1.ars", {}},
      {"file_over_29", "T.C.M.B 27/08/2004 Ar\xFEiv\\T27082004-1.ars.and.more.text", {}},
  };
  for (const Case& c : cases) {
    IndexEntry expected = c.parsed;
    std::string_view line = c.line;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    // Even an empty row keeps its text without the line end: "X.C.M.B ..." has no source, date or
    // file, but its line is intact. Removal matches on that text, so such a row can still be
    // deleted.
    expected.line = std::string(line);
    EXPECT_EQ(parseIndexLine(c.line), expected) << c.name;
  }
}

TEST(IndexLines, EveryLineIsARowLfOrCrLf) {
  // Four rows: a CR LF line, a blank line, "Q", and a last line with no line end, which still
  // counts.
  const std::vector<IndexEntry> entries =
      parseIndex("T.C.M.B 27/08/2004 Ar\xFEiv\\T27082004-1.ars\r\n\nQ\nEl ile 14/10/2005 Ar\xFEiv\\E14102005-2.ars");
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].date, "27/08/2004");
  EXPECT_EQ(entries[1].file, "");
  EXPECT_EQ(entries[2].line, "Q");
  EXPECT_EQ(entries[3].source, "El ile");
  // A blank line is a row, but a text of no bytes has none.
  EXPECT_TRUE(parseIndex("").empty());
}

class IndexRewrite : public ArchiveTest {};

TEST_F(IndexRewrite, RemovingDropsEveryEqualLineAndKeepsTheOthersByteForByte) {
  const std::string one = "T.C.M.B 27/08/2004 Ar\xFEiv\\T27082004-1.ars";
  const std::string other = "El ile 14/10/2005 Ar\xFEiv\\E14102005-2.ars";
  // Three copies of one, ended by CR LF, by LF and by nothing, must all go. The lines between them
  // keep their own ends, LF and CR CR LF, so the rewrite may not normalise line ends.
  writeIndex(one + "\r\n" + other + "\n" + one + "\n" + "Q\r\r\n" + one);
  ASSERT_TRUE(removeFromIndex(folder_, one, lock()));
  EXPECT_EQ(indexBytes(), other + "\n" + "Q\r\r\n");
}

TEST_F(IndexRewrite, AppendingEndsAnUnfinishedLastLineFirst) {
  writeIndex("Q");
  // Without the added line end the text would run together as "QT.C.M.B 27/08/2004 ...", which
  // starts with Q and would parse as an empty row.
  ASSERT_TRUE(appendToIndex(folder_, formatIndexLine("T.C.M.B", "27/08/2004", indexed("T27082004-1.ars")), lock()));
  EXPECT_EQ(indexBytes(), "Q\r\nT.C.M.B 27/08/2004 Ar\xFEiv\\T27082004-1.ars\r\n");
}

TEST_F(IndexRewrite, AnUnreadableOrMissingIndexIsNeverReplaced) {
  std::filesystem::create_directories(archiveDir());
  EXPECT_FALSE(removeFromIndex(folder_, "x", lock()));  // no index
  std::filesystem::create_directories(indexFilePath(folder_));  // a folder where the index belongs
  EXPECT_FALSE(removeFromIndex(folder_, "x", lock()));
  EXPECT_FALSE(appendToIndex(folder_, "x\r\n", lock()));
  // Putting a new file here would lose whatever the unreadable index held.
  EXPECT_TRUE(std::filesystem::is_directory(indexFilePath(folder_)));
}

TEST_F(IndexRewrite, AFullDiskLeavesTheOldIndexWhole) {
  std::string index;
  for (int i = 1; i <= 99; ++i)
    index += "T.C.M.B 27/08/2004 Ar\xFEiv\\T27082004-" + std::to_string(i) + ".ars\r\n";
  writeIndex(index);
  // Counting the folder's entries also shows a temporary file left behind by the failed write.
  const std::size_t before = entriesInArchive();
  const auto expectUnchanged = [&](const char* what, const std::function<bool()>& change) {
    EXPECT_EQ(withFileSizeLimit(1000, change), 1) << what;
    EXPECT_EQ(indexBytes(), index) << what;
    EXPECT_EQ(entriesInArchive(), before) << what;
  };
  // The index is 9 lines of 42 bytes and 90 of 43, 4248 in all, so it stays far over the 1000 byte
  // limit even with one line less.
  expectUnchanged("remove", [&] { return removeFromIndex(folder_, "T.C.M.B 27/08/2004 Ar\xFEiv\\T27082004-1.ars", lock()); });
  expectUnchanged("append", [&] { return static_cast<bool>(appendToIndex(folder_, "Q\r\n", lock())); });
}

}  // namespace
}  // namespace zelvo::archive
