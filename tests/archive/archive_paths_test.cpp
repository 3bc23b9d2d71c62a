// The crossing between index paths and files on disk, and the names it lets through.

#include "archive/archive_paths.h"

#include <gtest/gtest.h>

#include "tests/archive/archive_fixture.h"

namespace zelvo::archive {
namespace {

// Checks the translation between index paths, with "\" and code page 1254, and UTF-8 paths on
// disk, in both directions. Paths are only computed and compared, so "/w" need not exist. The
// second test lists paths that must give std::nullopt from both archiveNameOf and
// fileSystemPathOf.
TEST(ArchivePaths, IndexPathsBecomeFilesInsideTheFolder) {
  const std::filesystem::path folder = "/w";
  EXPECT_EQ(fileSystemPathOf(folder, "Ar\xFEiv\\T27082004-1.ars"), std::filesystem::path("/w/Arşiv/T27082004-1.ars"));
  EXPECT_EQ(fileSystemPathOf(folder, "Ar\xFEiv\\E14102005-99.ars"), std::filesystem::path("/w/Arşiv/E14102005-99.ars"));
  EXPECT_EQ(indexPathOf("T27082004-1.ars"), "Ar\xFEiv\\T27082004-1.ars");
  EXPECT_EQ(indexFilePath(folder), std::filesystem::path("/w/Arşiv/index.dat"));
  // The kind picks the letter, E for Manual, and the date comes as eight digits, day first:
  // 14/10/2005 is "14102005".
  EXPECT_EQ(archiveFileName(ArchiveKind::Manual, "14102005", 12), "E14102005-12.ars");
}

TEST(ArchivePaths, OnlyNamesOfTheArchiveFormDirectlyInsideTheFolderPass) {
  struct Case {
    const char* name;
    std::string indexPath;
  };
  // With the correct folder in front, a case can fail only by what follows it.
  const std::string a = "Ar\xFEiv\\";
  // A bad path is refused, never repaired: "..\T27082004-1.ars" is not cut down to its valid last
  // part. The embedded_nul case passes its length, 17, because a plain literal would stop at the
  // NUL after 15 characters and leave a valid name.
  const Case refused[] = {
      // Out of the folder.
      {"parent_of_folder", "..\\kur.raw"},
      {"parent_inside_path", a + "..\\kur.raw"},
      {"parent_then_archive_name", a + "..\\T27082004-1.ars"},
      {"absolute", "/etc/passwd"},
      {"absolute_archive_name", "/tmp/T27082004-1.ars"},
      {"no_folder", "T27082004-1.ars"},
      {"subfolder", a + "x\\T27082004-1.ars"},
      {"slash_separator", "Ar\xFEiv/T27082004-1.ars"},
      {"folder_name_in_utf8", "Arşiv\\T27082004-1.ars"},
      {"folder_alone", a},
      {"empty", ""},
      // Not the archive form.
      {"other_kind_letter", a + "X27082004-1.ars"},
      {"lower_case_letter", a + "t27082004-1.ars"},
      {"seven_date_digits", a + "T2708200-1.ars"},
      {"letter_in_date", a + "T2708200a-1.ars"},
      {"number_zero", a + "T27082004-0.ars"},
      {"leading_zero", a + "T27082004-01.ars"},
      {"number_100", a + "T27082004-100.ars"},
      {"no_number", a + "T27082004-.ars"},
      {"other_extension", a + "T27082004-1.ini"},
      {"index_itself", a + "index.dat"},
      {"trailing_blank", a + "T27082004-1.ars "},
      {"embedded_nul", a + std::string("T27082004-1.ars\0x", 17)},
  };
  for (const Case& c : refused) {
    EXPECT_EQ(archiveNameOf(c.indexPath), std::nullopt) << c.name;
    // Checked separately because callers go straight to this function for the path of a file they
    // will open.
    EXPECT_EQ(fileSystemPathOf("/w", c.indexPath), std::nullopt) << c.name;
  }
}

}  // namespace
}  // namespace zelvo::archive
