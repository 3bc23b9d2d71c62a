/*
 * Finds archive files that the index does not name and appends a line for each. The search
 * compares the folder's names with the raw index bytes; the repair then rebuilds source and date
 * from the file name alone. The caller holds the archive lock throughout, so the index read here
 * is still the one appended to.
 */
#include "archive/archive_orphans.h"

#include <sys/stat.h>

#include <algorithm>

#include "archive/archive_index.h"
#include "archive/archive_paths.h"
#include "rates/cp1254.h"
#include "rates/file_io.h"

namespace zelvo::archive {

std::vector<std::string> unindexedArchives(const std::filesystem::path& workingFolder,
                                           std::string_view indexBytes) {
  std::vector<std::string> names;
  std::error_code failure;
  // A folder that cannot be opened sets the error code and the loop does not run.
  for (std::filesystem::directory_iterator it(archiveFolder(workingFolder), failure), end;
       !failure && it != end; it.increment(failure)) {
    const std::string name = it->path().filename().string();
    if (!isArchiveFileName(name)) continue;
    struct stat info {};
    // lstat does not follow links, so a symbolic link with an archive's name is skipped.
    if (::lstat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    // Named anywhere in the index, even on a line the manager cannot parse, counts as
    // indexed: adding a second line for it would list it twice.
    if (indexBytes.find("\\" + name) != std::string_view::npos) continue;
    names.push_back(name);
  }
  // Directory order is unspecified; sorting makes the order of the new lines predictable.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> indexOrphanArchives(const std::filesystem::path& workingFolder,
                                             const ArchiveLock& held) {
  const FileContent index = readTextFile(indexFilePath(workingFolder));
  // A missing index passes this test, and appendToIndex then creates it.
  if (index.status == ReadStatus::Unreadable) return {};
  const std::vector<std::string> orphans = unindexedArchives(workingFolder, index.bytes);
  if (orphans.empty()) return {};
  std::string lines;
  for (const std::string& name : orphans) {
    const char* source = name[0] == 'E' ? "El ile" : "T.C.M.B";
    // The name was checked by isArchiveFileName, so these positions hold digits: "T27082004-1.ars"
    // gives "27/08/2004".
    const std::string date = name.substr(1, 2) + "/" + name.substr(3, 2) + "/" + name.substr(5, 4);
    lines += formatIndexLine(source, date, indexPathOf(name));
  }
  if (!appendToIndex(workingFolder, lines, held)) return {};
  return orphans;
}

}  // namespace zelvo::archive
