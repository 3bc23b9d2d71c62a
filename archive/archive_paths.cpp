/*
 * Builds and checks the names of archive files and converts them between the index's form and
 * paths on disk. A path read from the index reaches the disk only through fileSystemPathOf, which
 * asks archiveNameOf, which in turn accepts just what isArchiveFileName accepts. These functions
 * work on text alone and never look at the disk, so a returned path says nothing about whether the
 * file exists.
 */
#include "archive/archive_paths.h"

#include "rates/ascii.h"
#include "rates/cp1254.h"

namespace zelvo::archive {
namespace {

// "Arşiv" as the index writes it (code page 1254) and as the folder is named on disk.
const std::string& folderNameCp1254() {
  // Converted on the first call and then shared. In code page 1254 "ş" is one byte, in UTF-8 two,
  // so the index's bytes must be compared with this form and not with kFolderNameUtf8.
  static const std::string name = utf8ToCp1254("Arşiv");
  return name;
}
constexpr const char* kFolderNameUtf8 = "Arşiv";
constexpr const char* kIndexFileName = "index.dat";

using ascii::isDigit;

}  // namespace

char kindLetter(ArchiveKind kind) { return kind == ArchiveKind::Manual ? 'E' : 'T'; }

std::filesystem::path archiveFolder(const std::filesystem::path& workingFolder) {
  return workingFolder / kFolderNameUtf8;
}

std::filesystem::path indexFilePath(const std::filesystem::path& workingFolder) {
  return archiveFolder(workingFolder) / kIndexFileName;
}

bool isArchiveFileName(std::string_view name) {
  // Letter, 8 digits, "-", 1 or 2 digits, ".ars": 15 or 16 characters.
  if (name.size() != 15 && name.size() != 16) return false;
  if (name[0] != 'T' && name[0] != 'E') return false;
  for (std::size_t i = 1; i <= 8; ++i)
    if (!isDigit(name[i])) return false;
  if (name[9] != '-') return false;
  // Fourteen characters are fixed: the letter, eight digits, "-" and ".ars". A length of 15
  // therefore leaves one digit and 16 leaves two, never none.
  const std::string_view number = name.substr(10, name.size() - 14);
  for (const char c : number)
    if (!isDigit(c)) return false;
  // Refuses 0 as well as leading zeros, so that each number has a single spelling.
  if (number[0] == '0') return false;
  return name.substr(name.size() - 4) == ".ars";
}

// The arguments are not checked: a number above 99 would give a name that isArchiveFileName
// refuses.
std::string archiveFileName(ArchiveKind kind, std::string_view dateDigits, int number) {
  return std::string(1, kindLetter(kind)) + std::string(dateDigits) + "-" + std::to_string(number) +
         ".ars";
}

std::string indexPathOf(std::string_view fileName) {
  return folderNameCp1254() + "\\" + std::string(fileName);
}

std::string indexPathFromUserText(std::string_view cp1254) {
  const std::string& folder = folderNameCp1254();
  if (cp1254.find_first_of("/\\") == std::string_view::npos) return indexPathOf(cp1254);
  // Only the "/" spelling needs rewriting; text with the folder and "\" is already in the index's
  // form and falls through unchanged.
  if (cp1254.size() > folder.size() && cp1254.starts_with(folder) && cp1254[folder.size()] == '/')
    return indexPathOf(cp1254.substr(folder.size() + 1));
  return std::string(cp1254);
}

std::optional<std::string> archiveNameOf(std::string_view indexPath) {
  const std::string& folder = folderNameCp1254();
  // The length test comes first, so that the separator can be read and at least one character
  // follows it.
  if (indexPath.size() <= folder.size() + 1 || !indexPath.starts_with(folder) ||
      indexPath[folder.size()] != '\\')
    return std::nullopt;
  const std::string_view name = indexPath.substr(folder.size() + 1);
  // The archive form has no separator in it, so this also refuses deeper paths such as
  // "Arşiv\x\y.ars".
  if (!isArchiveFileName(name)) return std::nullopt;
  return std::string(name);
}

std::optional<std::filesystem::path> fileSystemPathOf(const std::filesystem::path& workingFolder,
                                                      std::string_view indexPath) {
  const std::optional<std::string> name = archiveNameOf(indexPath);
  if (!name) return std::nullopt;
  return archiveFolder(workingFolder) / *name;  // ASCII: the same in both encodings
}

}  // namespace zelvo::archive
