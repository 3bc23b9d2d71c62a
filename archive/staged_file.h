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

#include <filesystem>
#include <string_view>
#include <variant>

#include "rates/file_io.h"

namespace zelvo::archive {

// The writing and the exclusive naming are the file layer's (rates/file_io.h:
// writeTemporary, publishWithoutReplacing); this adds the archive's temporary names, the
// withdrawal and the clean-up of killed saves.
class StagedFile {
 public:
  // Writes `bytes` to a new temporary file in `folder` (0666 less the umask, as readable
  // as the other rate files) and flushes it to disk. On failure no temporary file is left.
  static std::variant<StagedFile, FileFailure> write(const std::filesystem::path& folder,
                                                     std::string_view bytes);

  // Gives the content the name `finalPath` (in the same folder) if nothing stands there.
  // NameTaken leaves it staged for the next name; `failure` on Failed.
  Publication publishAs(const std::filesystem::path& finalPath, FileFailure& failure);

  // Removes the published file again, but only while `finalPath` still is this file:
  // a file someone else has put there since is never touched.
  void withdraw(const std::filesystem::path& finalPath);

  StagedFile(StagedFile&& other) noexcept;
  StagedFile& operator=(StagedFile&&) = delete;
  StagedFile(const StagedFile&) = delete;
  ~StagedFile();  // removes the temporary name if it is still there

 private:
  explicit StagedFile(TemporaryFile file) : file_(std::move(file)) {}
  bool isThisFile(const std::filesystem::path& path) const;

  TemporaryFile file_;  // its path empty once published
};

// Removes every leftover temporary file of a killed save from `folder`. Call only while
// holding the archive lock.
void removeStaleStagedFiles(const std::filesystem::path& folder);

}  // namespace zelvo::archive
