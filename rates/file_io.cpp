#include "rates/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>

#include "rates/cp1254.h"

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

std::string errorReason(int error) {
  switch (error) {
    case EACCES:
    case EPERM: return utf8ToCp1254("erişim izni yok");
    case EISDIR: return utf8ToCp1254("bir klasör, dosya değil");
    case ELOOP: return utf8ToCp1254("çözülemeyen bağlantı");
    case ENOSPC: return utf8ToCp1254("diskte yer yok");
    case EFBIG: return utf8ToCp1254("dosya boyutu sınırı aşıldı");
    case EROFS: return utf8ToCp1254("salt okunur dosya sistemi");
    case EDQUOT: return utf8ToCp1254("disk kotası doldu");
    case ENOENT: return utf8ToCp1254("klasör bulunamadı");
    case ENOTDIR: return utf8ToCp1254("yoldaki bir ad klasör değil");
    case EIO: return utf8ToCp1254("okuma/yazma hatası");
    case EEXIST: return utf8ToCp1254("aynı adda başka bir şey var");
    default: return utf8ToCp1254("sistem hatası ") + std::to_string(error);
  }
}

namespace {

FileContent unreadable(std::string reason) {
  return {ReadStatus::Unreadable, {}, std::move(reason)};
}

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

// A name no other writer uses at the same moment: process id, a counter and the clock.
std::filesystem::path temporaryNameFor(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  std::filesystem::path temporary = target.parent_path();
  temporary /= "." + target.filename().string() + "." + std::to_string(::getpid()) + "." +
               std::to_string(counter++) + "." + std::to_string(ticks % 1000000007) + ".tmp";
  return temporary;
}

// Flushes the folder entry of a rename; a failure here loses nothing already written.
void syncFolder(const std::filesystem::path& folder) {
  Descriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.valid()) ::fsync(dir.get());
}

}  // namespace

FileContent readTextFile(const std::filesystem::path& path, std::size_t maxBytes) {
  // O_NONBLOCK: opening a FIFO for reading must not wait for a writer.
  Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!file.valid()) {
    const int error = errno;
    if (error == ENOENT) return {ReadStatus::Missing, {}, {}};
    return unreadable(errorReason(error));
  }
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return unreadable(errorReason(errno));
  if (S_ISDIR(info.st_mode)) return unreadable(errorReason(EISDIR));
  if (!S_ISREG(info.st_mode)) return unreadable(utf8ToCp1254("düzenli bir dosya değil"));
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
    return unreadable(utf8ToCp1254("dosya çok büyük (en çok ") +
                      std::to_string(maxBytes / 1024) + " KB)");

  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  char chunk[65536];
  for (;;) {
    const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return unreadable(errorReason(errno));
    }
    if (got == 0) break;
    // The file may grow while it is read; the cap holds all the same.
    if (bytes.size() + static_cast<std::size_t>(got) > maxBytes)
      return unreadable(utf8ToCp1254("dosya çok büyük (en çok ") +
                        std::to_string(maxBytes / 1024) + " KB)");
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

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* failureReason) {
  auto fail = [&](int error) {
    if (failureReason != nullptr) *failureReason = errorReason(error);
    return false;
  };

  // A replaced file keeps its permissions; a new one gets 0666 less the umask.
  struct stat old {};
  const bool replacing = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);

  std::filesystem::path temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = temporaryNameFor(path);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0 && errno != EEXIST) return fail(errno);
  }
  if (fd < 0) return fail(EEXIST);
  Descriptor file(fd);

  auto discard = [&](int error) {
    file.close();
    ::unlink(temporary.c_str());
    return fail(error);
  };
  if (replacing) ::fchmod(file.get(), old.st_mode & 07777);
  if (!writeAll(file.get(), bytes)) return discard(errno);
  if (::fsync(file.get()) != 0) return discard(errno);
  if (!file.close()) return discard(errno);
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return fail(error);
  }
  syncFolder(path.parent_path());
  return true;
}

std::string unreadableFileMessage(const std::filesystem::path& path, const std::string& reason) {
  return utf8ToCp1254(path.filename().string()) + utf8ToCp1254(" okunamıyor: ") + reason + ".";
}

std::string readFailureMessage(const std::filesystem::path& path, const FileContent& content) {
  if (content.status == ReadStatus::Missing)
    return utf8ToCp1254(path.filename().string()) + utf8ToCp1254(" bulunamadı.");
  return unreadableFileMessage(path, content.reason);
}

}  // namespace zelvo
