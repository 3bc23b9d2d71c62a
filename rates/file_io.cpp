#include "rates/file_io.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace zelvo {
namespace {

// Closes a descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { close(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now and tells whether the close succeeded (a late write error shows here).
  bool close() {
    if (fd_ < 0) return true;
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0;
  }

 private:
  int fd_;
};

}  // namespace

namespace {

FileContent unreadable(FileFailure failure) { return {ReadStatus::Unreadable, {}, failure}; }

FileFailure systemError(int error) { return {FileProblem::SystemError, error, 0}; }

FileWrite written() { return {true, {}}; }

FileWrite notWritten(FileFailure failure) { return {false, failure}; }

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        // A descriptor inherited in non-blocking mode: wait until it takes more.
        pollfd ready{fd, POLLOUT, 0};
        if (::poll(&ready, 1, -1) >= 0 || errno == EINTR) continue;
      }
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A name no other writer uses at the same moment: process id, a counter and the clock.
std::string temporaryNameFor(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  return "." + target.filename().string() + "." + std::to_string(::getpid()) + "." +
         std::to_string(counter++) + "." + std::to_string(ticks % 1000000007) + ".tmp";
}

// The process id in a temporary name of temporaryNameFor, or nothing for any other name.
std::optional<pid_t> writerOfTemporary(std::string_view name) {
  constexpr std::string_view suffix = ".tmp";
  if (name.size() < 2 || name.front() != '.' || !name.ends_with(suffix)) return std::nullopt;
  name.remove_suffix(suffix.size());
  std::string_view fields[3];  // ticks, counter, process id: from the end
  for (std::string_view& field : fields) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return std::nullopt;
    field = name.substr(dot + 1);
    name = name.substr(0, dot);
    if (field.empty() || field.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  }
  if (name.size() < 2) return std::nullopt;  // "." and at least one character of the target
  long pid = 0;
  const auto [end, error] = std::from_chars(fields[2].data(), fields[2].data() + fields[2].size(), pid);
  if (error != std::errc() || pid <= 0 || pid > INT_MAX) return std::nullopt;
  return static_cast<pid_t>(pid);
}

// writeTemporary, giving the new file `mode` (a replaced file's permissions) when set.
std::variant<TemporaryFile, FileFailure> writeTemporaryFile(const std::filesystem::path& folder,
                                                            const TemporaryNamer& nameFor,
                                                            std::string_view bytes, Durability durability,
                                                            std::optional<mode_t> mode) {
  std::filesystem::path temporary;
  int fd = -1;
  for (unsigned attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = folder / nameFor(attempt);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0 && errno != EEXIST) return systemError(errno);
  }
  if (fd < 0) return systemError(EEXIST);
  Descriptor file(fd);

  auto discard = [&](int error) {
    file.close();
    ::unlink(temporary.c_str());
    return systemError(error);
  };
  if (mode) ::fchmod(file.get(), *mode);
  if (!writeAll(file.get(), bytes)) return discard(errno);
  if (durability == Durability::Flushed && ::fsync(file.get()) != 0) return discard(errno);
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return discard(errno);
  if (!file.close()) return discard(errno);
  return TemporaryFile{temporary, info.st_dev, info.st_ino};
}

}  // namespace

void flushFolder(const std::filesystem::path& folder) {
  Descriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.valid()) ::fsync(dir.get());
}

int removeLeftoverTemporaries(const std::filesystem::path& folder) {
  int removed = 0;
  std::error_code failure;
  for (std::filesystem::directory_iterator it(folder, failure), end; !failure && it != end; it.increment(failure)) {
    const std::optional<pid_t> writer = writerOfTemporary(it->path().filename().string());
    if (!writer || *writer == ::getpid()) continue;
    // ESRCH: no such process. EPERM means it runs under another user: not ours to judge.
    if (::kill(*writer, 0) == 0 || errno != ESRCH) continue;
    struct stat info {};
    if (::lstat(it->path().c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::unlink(it->path().c_str()) == 0)
      ++removed;
  }
  return removed;
}

FileContent readTextFile(const std::filesystem::path& path, std::size_t maxBytes) {
  // O_NONBLOCK: opening a FIFO for reading must not wait for a writer.
  Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!file.valid()) {
    const int error = errno;
    if (error == ENOENT) return {ReadStatus::Missing, {}, {}};
    return unreadable(systemError(error));
  }
  const FileFailure tooLarge{FileProblem::TooLarge, 0, maxBytes};
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return unreadable(systemError(errno));
  if (S_ISDIR(info.st_mode)) return unreadable(systemError(EISDIR));
  if (!S_ISREG(info.st_mode)) return unreadable({FileProblem::NotRegular, 0, 0});
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return unreadable(tooLarge);

  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  char chunk[65536];
  for (;;) {
    const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return unreadable(systemError(errno));
    }
    if (got == 0) break;
    // The file may grow while it is read; the cap holds all the same.
    if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) return unreadable(tooLarge);
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  return {ReadStatus::Read, std::move(bytes), {}};
}

std::optional<std::string> readFileBytes(const std::filesystem::path& path) {
  FileContent content = readTextFile(path);
  if (content.status != ReadStatus::Read) return std::nullopt;
  return std::move(content.bytes);
}

bool fileReadable(const std::filesystem::path& path) {
  Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!file.valid()) return false;
  struct stat info {};
  return ::fstat(file.get(), &info) == 0 && S_ISREG(info.st_mode);
}

TemporaryNamer temporaryNamesFor(const std::filesystem::path& target) {
  return [target](unsigned) { return temporaryNameFor(target); };
}

std::variant<TemporaryFile, FileFailure> writeTemporary(const std::filesystem::path& folder,
                                                        const TemporaryNamer& nameFor,
                                                        std::string_view bytes, Durability durability) {
  return writeTemporaryFile(folder, nameFor, bytes, durability, std::nullopt);
}

FileWrite writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                              Durability durability) {
  // A replaced file keeps its permissions; a new one gets 0666 less the umask.
  struct stat old {};
  const bool replacing = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  const std::variant<TemporaryFile, FileFailure> staged = writeTemporaryFile(
      path.parent_path(), temporaryNamesFor(path), bytes, durability,
      replacing ? std::optional<mode_t>(old.st_mode & 07777) : std::nullopt);
  if (const FileFailure* failure = std::get_if<FileFailure>(&staged)) return notWritten(*failure);
  const std::filesystem::path& temporary = std::get<TemporaryFile>(staged).path;
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return notWritten(systemError(error));
  }
  if (durability == Durability::Flushed) flushFolder(path.parent_path());
  return written();
}

Publication publishWithoutReplacing(const std::filesystem::path& temporary,
                                    const std::filesystem::path& finalPath, FileFailure& failure) {
  int result = ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, finalPath.c_str(), RENAME_NOREPLACE);
  if (result != 0 && (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
    // No RENAME_NOREPLACE here: link() refuses an existing name just the same.
    result = ::link(temporary.c_str(), finalPath.c_str());
    if (result == 0) ::unlink(temporary.c_str());
  }
  if (result != 0) {
    if (errno == EEXIST) return Publication::NameTaken;
    failure = systemError(errno);
    return Publication::Failed;
  }
  flushFolder(finalPath.parent_path());
  return Publication::Done;
}

namespace {

// SIGPIPE held back while a FIFO or a descriptor is written: a reader that goes away
// makes the write fail with EPIPE instead of ending the process. A SIGPIPE raised by
// that write is taken off again; one already pending stays.
class BrokenPipeHeld {
 public:
  BrokenPipeHeld() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    sigemptyset(&pending);
    wasPending_ = ::sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
    ::pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
  }
  ~BrokenPipeHeld() {
    if (!wasPending_) {
      const timespec now{};
      while (::sigtimedwait(&pipe_, nullptr, &now) == SIGPIPE) {
      }
    }
    ::pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  BrokenPipeHeld(const BrokenPipeHeld&) = delete;
  BrokenPipeHeld& operator=(const BrokenPipeHeld&) = delete;

 private:
  sigset_t pipe_{};
  sigset_t old_{};
  bool wasPending_ = false;
};

// The descriptor number a /proc/<pid>/fd/<n> entry of this process names, or nothing.
// `folder` is the entry's folder with every link resolved (/dev/fd and /proc/self/fd
// both resolve to /proc/<pid>/fd; /proc/thread-self/fd to /proc/<pid>/task/<tid>/fd).
std::optional<int> ownDescriptor(const std::string& folder, const std::string& name) {
  auto number = [](std::string_view text) -> std::optional<long> {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0)
      return std::nullopt;
    return value;
  };
  std::string_view rest = folder;
  if (!rest.starts_with("/proc/")) return std::nullopt;
  rest.remove_prefix(6);
  const std::size_t slash = rest.find('/');
  if (slash == std::string_view::npos || number(rest.substr(0, slash)) != ::getpid()) return std::nullopt;
  rest.remove_prefix(slash);
  if (rest.starts_with("/task/")) {
    rest.remove_prefix(6);
    const std::size_t next = rest.find('/');
    if (next == std::string_view::npos || !number(rest.substr(0, next))) return std::nullopt;
    rest.remove_prefix(next);
  }
  if (rest != "/fd") return std::nullopt;
  const std::optional<long> fd = number(name);
  if (!fd || *fd > INT_MAX) return std::nullopt;
  return static_cast<int>(*fd);
}

// The folder of `link` with every link resolved, or empty when it cannot be resolved.
std::string resolvedFolderOf(const std::filesystem::path& link) {
  const std::filesystem::path folder = link.parent_path();
  std::unique_ptr<char, decltype(&std::free)> resolved(
      ::realpath(folder.empty() ? "." : folder.c_str(), nullptr), &std::free);
  return resolved ? std::string(resolved.get()) : std::string();
}

FileWrite writeToDescriptor(int fd, std::string_view bytes) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) return notWritten(systemError(EBADF));
  const BrokenPipeHeld held;
  if (writeAll(fd, bytes)) return written();
  return notWritten(systemError(errno));
}

// A device or a FIFO, written where it is. Opening without O_NONBLOCK would wait for a
// reader of a FIFO for ever; with it, a FIFO without one fails at once with ENXIO.
FileWrite writeInPlace(const std::filesystem::path& path, bool fifo, std::string_view bytes) {
  auto fail = [&](int error) {
    return notWritten(fifo && error == ENXIO ? FileFailure{FileProblem::NoFifoReader, error, 0}
                                             : systemError(error));
  };
  Descriptor file(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file.valid()) return fail(errno);
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return fail(errno);
  if (S_ISREG(info.st_mode)) {
    // Made a regular file since it was looked at: never write one in place.
    file.close();
    return writeFileAtomically(path, bytes);
  }
  const int flags = ::fcntl(file.get(), F_GETFL);
  if (flags >= 0) ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK);
  {
    const BrokenPipeHeld held;
    if (!writeAll(file.get(), bytes)) return fail(errno);
  }
  if (!file.close()) return fail(errno);
  return written();
}

}  // namespace

FileWrite writeUserFile(const std::filesystem::path& path, std::string_view bytes) {
  auto fail = [](int error) { return notWritten(systemError(error)); };
  std::filesystem::path name = path;
  for (int links = 0; links <= 40; ++links) {
    struct stat info {};
    if (::lstat(name.c_str(), &info) != 0) {
      const int error = errno;
      if (error != ENOENT) return fail(error);
      // A closed descriptor (/dev/stdout after `>&-`) is no new name to create.
      if (resolvedFolderOf(name).starts_with("/proc/")) return fail(EBADF);
      return writeFileAtomically(name, bytes);
    }
    if (S_ISREG(info.st_mode)) return writeFileAtomically(name, bytes);
    if (S_ISDIR(info.st_mode)) return fail(EISDIR);
    if (!S_ISLNK(info.st_mode)) return writeInPlace(name, S_ISFIFO(info.st_mode), bytes);
    // An entry of a descriptor folder is a link whose text need not be a path
    // ("pipe:[4242]"): this process's own descriptor is written as it is open.
    const std::string folder = resolvedFolderOf(name);
    if (const std::optional<int> fd = ownDescriptor(folder, name.filename().string()))
      return writeToDescriptor(*fd, bytes);
    if (folder.starts_with("/proc/")) return writeInPlace(name, false, bytes);
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(name, error);
    if (error) return fail(error.value());
    name = target.is_absolute() ? target : name.parent_path() / target;
  }
  return fail(ELOOP);
}

}  // namespace zelvo
