#pragma once
// Whole-file reads and crash-safe writes for the system's small text files.
//
// Reading tells three outcomes apart: the file is there and was read whole; it does
// not exist (the only case the system treats as "missing"); or it exists but cannot be
// read: no permission, a folder, a FIFO or device, a file over the size cap, an I/O
// error. A read never blocks on a FIFO and never reads more than the cap.
//
// Writing never touches the old file until the new content is complete and on disk:
// the bytes go to a temporary file of a unique name created exclusively beside the
// target (so it never follows a planted link nor shares a name with another process),
// are flushed with fsync, and the temporary file is renamed over the target. On any
// failure the temporary file is removed and the old file, if any, stays as it was.
// That is the rule for the working folder's own files: a link, FIFO or device planted
// under one of their names is replaced, never written through.
//
// A file the user names (an output file on the command line, a save dialog) may be
// something else than a regular file: writeUserFile replaces only a regular file or a
// new name that way, follows a symbolic link to its target, and writes a device, a
// FIFO or a descriptor of this process (/dev/stdout, /dev/fd/N) in place.
//
// A new file that must not replace anything (an archive file) is staged instead:
// written whole and flushed under a temporary name (writeTemporary), then given its
// name only if that name is free (publishWithoutReplacing).
//
// Every function here tells why it failed as a FileFailure; the Turkish texts of those
// are written in one place, rates/file_texts.h.

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace zelvo {

// The stored page is about 4 KB and a rate file about 3 KB; anything much larger is
// not one of the system's files.
inline constexpr std::size_t kMaxTextFileBytes = std::size_t{1} << 20;

// Why a file could not be read or written.
enum class FileProblem {
  SystemError,   // a system call failed; `error` holds its errno
  NotRegular,    // there, but a FIFO, a device or a socket: not read
  TooLarge,      // over `limit` bytes: not read
  NoFifoReader,  // a FIFO the user named that nobody reads: not written
};

struct FileFailure {
  FileProblem problem = FileProblem::SystemError;
  int error = 0;          // the errno of a SystemError
  std::size_t limit = 0;  // the cap in bytes of TooLarge
  bool operator==(const FileFailure&) const = default;
};

enum class ReadStatus { Read, Missing, Unreadable };

struct FileContent {
  ReadStatus status = ReadStatus::Missing;
  std::string bytes;    // the whole file, when Read
  FileFailure failure;  // when Unreadable: why
};

// How a write ended: `written`, or why not.
struct FileWrite {
  bool written = false;
  FileFailure failure;  // when not written
  explicit operator bool() const { return written; }
};

// Reads a regular file of at most `maxBytes` bytes.
FileContent readTextFile(const std::filesystem::path& path,
                         std::size_t maxBytes = kMaxTextFileBytes);

// The file's bytes, or nothing when it is missing or unreadable (as readTextFile).
std::optional<std::string> readFileBytes(const std::filesystem::path& path);

// Whether the file exists as a regular file that can be opened for reading: how the
// system tells that a file exists.
bool fileReadable(const std::filesystem::path& path);

// Whether a replaced file must be on disk before the call returns. A cache that is
// checked against what it was made from on every read (the history's digests) can be
// lost in a crash without harm, and spares the two disk flushes of each write.
enum class Durability { Flushed, CacheOnly };

// Replaces `path` with `bytes` as described above (without the flushes for CacheOnly:
// still never a half-written file for a reader while the system runs). Tells whether
// the new content is in place, or why not.
FileWrite writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                              Durability durability = Durability::Flushed);

// A complete file under a temporary name, waiting for its final name. `device` and
// `inode` tell it from any file that later stands under one of its names.
struct TemporaryFile {
  std::filesystem::path path;
  dev_t device = 0;
  ino_t inode = 0;
};

// Gives the temporary file's name within its folder for the attempt number `attempt`
// (0, 1, ...): a name already taken is never opened, the next attempt asks again.
using TemporaryNamer = std::function<std::string(unsigned attempt)>;

// The temporary names writeFileAtomically uses for `target` (".TARGET.PID.N.T.tmp"),
// which removeLeftoverTemporaries knows.
TemporaryNamer temporaryNamesFor(const std::filesystem::path& target);

// Writes `bytes` to a new file in `folder`, created exclusively (never through a planted
// link) under a name of `nameFor`, with mode 0666 less the umask, and flushes it to disk
// for Flushed. On failure nothing is left behind.
std::variant<TemporaryFile, FileFailure> writeTemporary(const std::filesystem::path& folder,
                                                        const TemporaryNamer& nameFor,
                                                        std::string_view bytes,
                                                        Durability durability = Durability::Flushed);

enum class Publication { Done, NameTaken, Failed };

// Gives `temporary` the name `finalPath` (in the same folder) only if nothing at all
// stands there: renameat2 with RENAME_NOREPLACE, or link() and unlink() where the file
// system lacks it. The folder entry is flushed after Done; `failure` is set on Failed.
Publication publishWithoutReplacing(const std::filesystem::path& temporary,
                                    const std::filesystem::path& finalPath, FileFailure& failure);

// Flushes a folder's entries (a rename, a removal) to disk; a failure here loses nothing
// already written.
void flushFolder(const std::filesystem::path& folder);

// Removes from `folder` the temporary files writeFileAtomically left behind when its
// process was killed (kill -9, a power cut) between creating and renaming them. Their
// names are ".TARGET.PID.N.T.tmp": one whose process PID no longer runs is a leftover;
// one of a running process (this one included) may be a write in progress and stays.
// Only regular files are removed; nothing else in the folder is touched. Returns how
// many were removed.
int removeLeftoverTemporaries(const std::filesystem::path& folder);

// Writes `bytes` to a file the user named, as the header comment says:
// - a new name or a regular file: replaced as writeFileAtomically does;
// - a symbolic link: followed (relative to the link's folder, up to 40 links); the
//   link stays a link and its target is written by these same rules;
// - /dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N: written to descriptor N of
//   this process, at its offset and with its flags (so `> out` and `>> out` of a shell
//   behave as they should); nothing is truncated;
// - a device or a FIFO: opened without creating or truncating and written in place.
//   A FIFO nobody reads is refused at once (NoFifoReader) instead of waiting; once
//   open, writes block until the reader takes them. A reader that goes away fails the
//   write (EPIPE) without ending the process;
// - a folder: refused.
// Tells whether everything was written, or why not (ENOSPC for /dev/full).
FileWrite writeUserFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace zelvo
