#include "archive/staged_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "rates/file_io.h"

namespace zelvo::archive {
namespace {

constexpr std::string_view kStagedPrefix = ".kaydediliyor-";
constexpr std::string_view kStagedSuffix = ".tmp";

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

void syncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool isStagedName(std::string_view name) {
  return name.size() > kStagedPrefix.size() + kStagedSuffix.size() && name.starts_with(kStagedPrefix) &&
         name.ends_with(kStagedSuffix);
}

}  // namespace

std::optional<StagedFile> StagedFile::write(const std::filesystem::path& folder, std::string_view bytes,
                                            std::string& reason) {
  std::string pattern = (folder / (std::string(kStagedPrefix) + "XXXXXX" + std::string(kStagedSuffix))).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkostemps(name.data(), static_cast<int>(kStagedSuffix.size()), O_CLOEXEC);
  if (fd < 0) {
    reason = errorReason(errno);
    return std::nullopt;
  }
  const std::filesystem::path temporary(name.data());
  // mkostemps creates 0600; an archive file is as readable as the other rate files.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  struct stat info {};
  const bool ok = ::fchmod(fd, 0666 & ~mask) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0 &&
                  ::fstat(fd, &info) == 0;
  const int error = errno;
  if (::close(fd) != 0 || !ok) {
    reason = errorReason(ok ? errno : error);
    ::unlink(temporary.c_str());
    return std::nullopt;
  }
  return StagedFile(temporary, info.st_dev, info.st_ino);
}

StagedFile::Publish StagedFile::publishAs(const std::filesystem::path& finalPath, std::string& reason) {
  if (temporary_.empty()) {
    reason = errorReason(EINVAL);
    return Publish::Failed;
  }
  int result = ::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, finalPath.c_str(), RENAME_NOREPLACE);
  if (result != 0 && (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
    // No RENAME_NOREPLACE here: link() refuses an existing name just the same.
    result = ::link(temporary_.c_str(), finalPath.c_str());
    if (result == 0) ::unlink(temporary_.c_str());
  }
  if (result != 0) {
    if (errno == EEXIST) return Publish::NameTaken;
    reason = errorReason(errno);
    return Publish::Failed;
  }
  temporary_.clear();
  syncFolder(finalPath.parent_path());
  return Publish::Done;
}

bool StagedFile::isThisFile(const std::filesystem::path& path) const {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && info.st_dev == device_ && info.st_ino == inode_;
}

void StagedFile::withdraw(const std::filesystem::path& finalPath) {
  if (!temporary_.empty() || !isThisFile(finalPath)) return;
  ::unlink(finalPath.c_str());
  syncFolder(finalPath.parent_path());
}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : temporary_(std::move(other.temporary_)), device_(other.device_), inode_(other.inode_) {
  other.temporary_.clear();
}

StagedFile::~StagedFile() {
  if (!temporary_.empty() && isThisFile(temporary_)) ::unlink(temporary_.c_str());
}

void removeStaleStagedFiles(const std::filesystem::path& folder) {
  std::error_code failure;
  for (std::filesystem::directory_iterator it(folder, failure), end; !failure && it != end;
       it.increment(failure)) {
    const std::string name = it->path().filename().string();
    if (!isStagedName(name)) continue;
    struct stat info {};
    if (::lstat(it->path().c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(it->path().c_str());
  }
}

}  // namespace zelvo::archive
