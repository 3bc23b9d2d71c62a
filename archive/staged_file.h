#pragma once
// A file written whole under a temporary name, then given its final name only if that
// name is free: what a new archive file needs. Nobody ever sees it half-written, and it
// never replaces anything that stands under the final name (a file another process
// just wrote, a link, a folder); when the name is taken the caller tries the next one
// with the same staged content.
//
// The temporary name is "Arşiv/.kaydediliyor-XXXXXX.tmp". Staging happens only while
// the archive lock is held, so a file of that form found by a lock holder is the
// remainder of a killed save and may be removed (removeStaleStagedFiles).

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zelvo::archive {

class StagedFile {
 public:
  // Writes `bytes` to a new temporary file in `folder` and flushes it to disk. Nothing,
  // with `reason` (code page 1254), on failure; no temporary file is left.
  static std::optional<StagedFile> write(const std::filesystem::path& folder, std::string_view bytes,
                                         std::string& reason);

  enum class Publish { Done, NameTaken, Failed };

  // Gives the content the name `finalPath` (in the same folder) if nothing stands there:
  // renameat2 with RENAME_NOREPLACE, or link() where the file system lacks it. `reason`
  // on Failed.
  Publish publishAs(const std::filesystem::path& finalPath, std::string& reason);

  // Removes the published file again, but only while `finalPath` still is this file:
  // a file someone else has put there since is never touched.
  void withdraw(const std::filesystem::path& finalPath);

  StagedFile(StagedFile&& other) noexcept;
  StagedFile& operator=(StagedFile&&) = delete;
  StagedFile(const StagedFile&) = delete;
  ~StagedFile();  // removes the temporary name if it is still there

 private:
  StagedFile(std::filesystem::path temporary, dev_t device, ino_t inode)
      : temporary_(std::move(temporary)), device_(device), inode_(inode) {}
  bool isThisFile(const std::filesystem::path& path) const;

  std::filesystem::path temporary_;  // empty once published
  dev_t device_;
  ino_t inode_;
};

// Removes every leftover temporary file of a killed save from `folder`. Call only while
// holding the archive lock.
void removeStaleStagedFiles(const std::filesystem::path& folder);

}  // namespace zelvo::archive
