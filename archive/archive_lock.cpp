/*
 * Takes and releases an exclusive flock on a file inside the archive folder. acquire opens the
 * file, then tries the lock again and again until it is granted, fails or the patience runs out.
 * The descriptor passes to the returned ArchiveLock, whose destructor closes it.
 */
#include "archive/archive_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "archive/archive_paths.h"

namespace zelvo::archive {

std::filesystem::path lockFilePath(const std::filesystem::path& workingFolder) {
  return archiveFolder(workingFolder) / "index.lock";
}

std::optional<ArchiveLock> ArchiveLock::acquire(const std::filesystem::path& workingFolder,
                                                LockFailure& failure,
                                                std::chrono::milliseconds patience) {
  const std::filesystem::path path = lockFilePath(workingFolder);
  // O_CLOEXEC keeps a program started meanwhile from inheriting the descriptor: flock lasts until
  // every copy is closed, so such a copy would keep the lock.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0666);
  // A lock file another user created may be read-only for this one; flock needs no
  // write access.
  if (fd < 0 && errno == EACCES) {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY);
    if (fd < 0) errno = EACCES;  // the reason is the first refusal, not a missing file
  }
  if (fd < 0) {
    failure = {LockFailure::Kind::CannotOpen, errno};
    return std::nullopt;
  }
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    // The deadline is looked at only after a refused try, so a patience of zero still gets one
    // attempt.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return ArchiveLock(fd);
    // Kept at once, because close may change errno.
    const int error = errno;
    if (error == EINTR) continue;
    if (error != EWOULDBLOCK) {
      ::close(fd);
      failure = {LockFailure::Kind::CannotLock, error};
      return std::nullopt;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      ::close(fd);
      failure = {LockFailure::Kind::Busy, 0};
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

ArchiveLock::~ArchiveLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace zelvo::archive
