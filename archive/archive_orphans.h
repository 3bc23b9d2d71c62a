#pragma once
// Archive files without an index line. A save publishes its file and then adds its line
// while holding the archive lock; a save killed between the two leaves a whole archive
// file that the manager does not list and whose number stays taken. The next save finds
// such files and gives each its index line, so the user sees them again (and can open or
// delete them) and no number is lost for good.

#include <filesystem>
#include <string>
#include <vector>

#include "archive/archive_lock.h"

namespace zelvo::archive {

// Names ("T27082004-1.ars") of the regular files of the archive form in the archive
// folder that no line of `indexBytes` names, in name order.
std::vector<std::string> unindexedArchives(const std::filesystem::path& workingFolder,
                                           std::string_view indexBytes);

// Adds an index line for every unindexed archive: source from the kind letter ("T.C.M.B"
// or "El ile"), date from the name's digits. Returns the names indexed; none when the
// index cannot be read (it is then left alone) or written.
std::vector<std::string> indexOrphanArchives(const std::filesystem::path& workingFolder,
                                             const ArchiveLock& held);

}  // namespace zelvo::archive
