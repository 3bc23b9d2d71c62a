#pragma once
// The archive's advisory lock: every Zelvo process that changes the archive (a new
// archive file and its index line, "Sil", "Tümünü Sil") holds it from reading the index
// to renaming the new one into place, so two saves never pick the same number and no
// index rewrite loses another's line.
//
// The lock is `flock` on "Arşiv/index.lock", a file that is created once and never
// holds anything. Waiting is bounded: a process stopped while holding it must not
// freeze a window, so after a few seconds the caller gets a message instead.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace zelvo::archive {

class ArchiveLock {
 public:
  // Takes the lock of the archive folder of `workingFolder` (which must exist), waiting
  // at most `patience`. Nothing, with `message` (Turkish, code page 1254) saying why,
  // when the lock file cannot be opened or another process keeps the lock that long.
  static std::optional<ArchiveLock> acquire(
      const std::filesystem::path& workingFolder, std::string& message,
      std::chrono::milliseconds patience = std::chrono::seconds(10));

  ArchiveLock(ArchiveLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  ArchiveLock& operator=(ArchiveLock&&) = delete;
  ArchiveLock(const ArchiveLock&) = delete;
  ~ArchiveLock();  // closing the descriptor releases the lock

 private:
  explicit ArchiveLock(int fd) : fd_(fd) {}
  int fd_;
};

// "Arşiv/index.lock".
std::filesystem::path lockFilePath(const std::filesystem::path& workingFolder);

}  // namespace zelvo::archive
