#pragma once
// The archive's advisory lock: every Zelvo process that changes the archive (a new
// archive file and its index line, "Sil", "Tümünü Sil") holds it from reading the index
// to renaming the new one into place, so two saves never pick the same number and no
// index rewrite loses another's line.
//
// The lock is `flock` on "Arşiv/index.lock", a file that is created once and never
// holds anything. Waiting is bounded: a process stopped while holding it must not
// freeze a window, so after a few seconds the caller is told so instead.

#include <chrono>
#include <filesystem>
#include <optional>

namespace zelvo::archive {

// Why the lock was not taken (its text: archive_texts.h).
struct LockFailure {
  enum class Kind {
    CannotOpen,  // the lock file cannot be opened or created; `error` holds the errno
    CannotLock,  // flock itself failed; `error` holds the errno
    Busy,        // another process kept the lock longer than the patience
  };
  Kind kind = Kind::Busy;
  int error = 0;
  bool operator==(const LockFailure&) const = default;
};

class ArchiveLock {
 public:
  // Takes the lock of the archive folder of `workingFolder` (which must exist), waiting
  // at most `patience`. Nothing, with `failure` saying why, when the lock file cannot be
  // opened or another process keeps the lock that long.
  static std::optional<ArchiveLock> acquire(
      const std::filesystem::path& workingFolder, LockFailure& failure,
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
