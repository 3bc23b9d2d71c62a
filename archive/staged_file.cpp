/*
 * Writes a file under a temporary name, then publishes it under a free final name. A non-empty
 * path in file_ means this object still has a temporary name to remove; publishing or moving away
 * clears it, while the device and inode stay to recognise the file in withdraw. Leftovers of
 * killed saves are found by the same name pattern.
 */
#include "archive/staged_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <variant>

namespace zelvo::archive {
namespace {

// Shared by stagedName and isStagedName, so new names and the clean-up stay in step.
constexpr std::string_view kStagedPrefix = ".kaydediliyor-";
constexpr std::string_view kStagedSuffix = ".tmp";

bool isStagedName(std::string_view name) {
  // Strictly longer, so something must stand between prefix and suffix: ".kaydediliyor-812-0.tmp"
  // matches, ".kaydediliyor-.tmp" does not.
  return name.size() > kStagedPrefix.size() + kStagedSuffix.size() && name.starts_with(kStagedPrefix) &&
         name.ends_with(kStagedSuffix);
}

// ".kaydediliyor-<process id>-<count>.tmp": no other live process writes the same name,
// and a name a dead process left behind is taken, so it is never opened (O_EXCL): the
// file layer asks again and the count has moved on.
std::string stagedName(unsigned /*attempt*/) {
  // Atomic and shared by all calls in the process, so two threads never draw the same count until
  // it wraps.
  static std::atomic<unsigned> counter{0};
  return std::string(kStagedPrefix) + std::to_string(::getpid()) + "-" + std::to_string(counter++) +
         std::string(kStagedSuffix);
}

}  // namespace

std::variant<StagedFile, FileFailure> StagedFile::write(const std::filesystem::path& folder,
                                                        std::string_view bytes) {
  std::variant<TemporaryFile, FileFailure> written = writeTemporary(folder, stagedName, bytes);
  if (FileFailure* failure = std::get_if<FileFailure>(&written)) return *failure;
  return StagedFile(std::move(std::get<TemporaryFile>(written)));
}

Publication StagedFile::publishAs(const std::filesystem::path& finalPath, FileFailure& failure) {
  // Already published or moved from: fails with EINVAL without touching the disk.
  if (file_.path.empty()) {
    failure = {FileProblem::SystemError, EINVAL, 0};
    return Publication::Failed;
  }
  const Publication done = publishWithoutReplacing(file_.path, finalPath, failure);
  // From here the destructor leaves the file alone and withdraw may act.
  if (done == Publication::Done) file_.path.clear();
  return done;
}

bool StagedFile::isThisFile(const std::filesystem::path& path) const {
  struct stat info {};
  // lstat looks at a link itself, not its target; a failing lstat counts as a different file.
  return ::lstat(path.c_str(), &info) == 0 && info.st_dev == file_.device && info.st_ino == file_.inode;
}

void StagedFile::withdraw(const std::filesystem::path& finalPath) {
  if (!file_.path.empty() || !isThisFile(finalPath)) return;
  ::unlink(finalPath.c_str());
  flushFolder(finalPath.parent_path());
}

// A moved-from path has no guaranteed value; without the clear, the source's destructor could
// remove the new owner's file.
StagedFile::StagedFile(StagedFile&& other) noexcept : file_(std::move(other.file_)) { other.file_.path.clear(); }

StagedFile::~StagedFile() {
  if (!file_.path.empty() && isThisFile(file_.path)) ::unlink(file_.path.c_str());
}

void removeStaleStagedFiles(const std::filesystem::path& folder) {
  std::error_code failure;
  // The error_code forms do not throw: a folder that cannot be listed ends the loop quietly.
  for (std::filesystem::directory_iterator it(folder, failure), end; !failure && it != end;
       it.increment(failure)) {
    const std::string name = it->path().filename().string();
    if (!isStagedName(name)) continue;
    struct stat info {};
    // Links and folders with a matching name are left in place.
    if (::lstat(it->path().c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(it->path().c_str());
  }
}

}  // namespace zelvo::archive
