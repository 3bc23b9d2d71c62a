// Files the user names: only a regular file or a new name is replaced; a link is
// followed and stays a link; a device, a FIFO or an open descriptor is written in place
// and stays what it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <grp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "rates/cp1254.h"
#include "rates/file_texts.h"
#include "rates/file_io.h"
#include "tests/support/test_folder.h"
#include "tests/support/unprivileged.h"

namespace zelvo {
namespace {

namespace fs = std::filesystem;

std::string written(const fs::path& path, std::string_view bytes) {
  const FileWrite write = writeUserFile(path, bytes);
  return write ? "written" : cp1254ToUtf8(failureReason(write.failure));
}

std::string readAllFrom(int fd) {
  std::string bytes;
  char chunk[4096];
  for (ssize_t got; (got = ::read(fd, chunk, sizeof chunk)) != 0;) {
    if (got < 0) {
      if (errno == EINTR) continue;
      break;
    }
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  return bytes;
}

// Reads `count` bytes from a FIFO. Before a writer opens it, a read finds the end of
// the file at once, so an empty read only means "not yet".
std::string readFromFifo(int fd, std::size_t count) {
  std::string bytes;
  char chunk[4096];
  while (bytes.size() < count) {
    const ssize_t got = ::read(fd, chunk, std::min(sizeof chunk, count - bytes.size()));
    if (got < 0 && errno != EINTR) break;
    if (got == 0) ::usleep(1000);
    if (got > 0) bytes.append(chunk, static_cast<std::size_t>(got));
  }
  return bytes;
}

std::size_t entriesIn(const fs::path& folder) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
  return count;
}

TEST(UserFile, NamesAndLinksToThemAreWrittenAsTheirTargets) {
  struct Case {
    const char* name;
    std::function<fs::path(const fs::path& folder)> make;  // returns the name to write
    const char* outcome;                                    // UTF-8
    const char* landsIn;                                    // the regular file that holds "new", if any
    std::vector<std::string> linksKept;                     // links that must still be links
  };
  const Case cases[] = {
      {"new_name", [](const fs::path& f) { return f / "out.csv"; }, "written", "out.csv", {}},
      {"regular_file",
       [](const fs::path& f) {
         EXPECT_TRUE(writeFileAtomically(f / "out.csv", "old"));
         return f / "out.csv";
       },
       "written", "out.csv", {}},
      {"relative_link_to_a_file",
       [](const fs::path& f) {
         EXPECT_TRUE(writeFileAtomically(f / "target.csv", "old"));
         fs::create_symlink("target.csv", f / "link.csv");
         return f / "link.csv";
       },
       "written", "target.csv", {"link.csv"}},
      {"chain_into_another_folder",
       [](const fs::path& f) {
         fs::create_directory(f / "sub");
         EXPECT_TRUE(writeFileAtomically(f / "sub" / "target.csv", "old"));
         fs::create_symlink("target.csv", f / "sub" / "inner");
         fs::create_symlink("sub/inner", f / "outer");
         return f / "outer";
       },
       "written", "sub/target.csv", {"outer", "sub/inner"}},
      {"dangling_link_creates_its_target",
       [](const fs::path& f) {
         fs::create_symlink(f / "made.csv", f / "link.csv");
         return f / "link.csv";
       },
       "written", "made.csv", {"link.csv"}},
      {"folder",
       [](const fs::path& f) {
         fs::create_directory(f / "dir");
         return f / "dir";
       },
       "bir klasör, dosya değil", nullptr, {}},
      {"link_to_a_folder",
       [](const fs::path& f) {
         fs::create_directory(f / "dir");
         fs::create_symlink("dir", f / "link");
         return f / "link";
       },
       "bir klasör, dosya değil", nullptr, {"link"}},
      {"link_loop",
       [](const fs::path& f) {
         fs::create_symlink("b", f / "a");
         fs::create_symlink("a", f / "b");
         return f / "a";
       },
       "çözülemeyen bağlantı", nullptr, {"a", "b"}},
      {"missing_folder", [](const fs::path& f) { return f / "no such folder" / "out.csv"; }, "klasör bulunamadı",
       nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const test_support::TestFolder folder(std::string("UserFile_") + c.name);
    const fs::path name = c.make(folder.path());
    const std::size_t entries = entriesIn(folder.path());
    const bool creates = c.landsIn != nullptr && !fs::exists(folder.path() / c.landsIn);
    EXPECT_EQ(written(name, "new"), c.outcome);
    if (c.landsIn != nullptr) {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder.path() / c.landsIn)));
      EXPECT_EQ(readFileBytes(folder.path() / c.landsIn), "new");
    }
    for (const std::string& link : c.linksKept) EXPECT_TRUE(fs::is_symlink(folder.path() / link)) << link;
    // No temporary left beside anything; only a new name adds an entry.
    EXPECT_EQ(entriesIn(folder.path()), entries + (creates ? 1 : 0));
  }
}

TEST(UserFile, AFifoIsWrittenInPlaceAndNeverWaitedOnWithoutAReader) {
  const test_support::TestFolder folder;
  const fs::path fifo = folder.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_symlink("fifo", folder.path() / "link");

  // Nobody reads: refused at once, not waited on.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(written(fifo, "x"), "FIFO'yu okuyan yok");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

  // A reader takes more than a pipe holds, through the link as well.
  const std::string bytes(300000, 'c');
  for (const fs::path& name : {fifo, folder.path() / "link"}) {
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ::fcntl(reader, F_SETFL, 0);
    std::string received;
    std::thread reading([&] { received = readFromFifo(reader, bytes.size()); });
    EXPECT_EQ(written(name, bytes), "written");
    reading.join();
    ::close(reader);
    EXPECT_EQ(received, bytes);
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
  }
  EXPECT_TRUE(fs::is_symlink(folder.path() / "link"));
  EXPECT_EQ(entriesIn(folder.path()), 2u);
}

TEST(UserFile, AReaderThatGoesAwayFailsTheWriteNotTheProcess) {
  const test_support::TestFolder folder;
  const fs::path fifo = folder.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ::fcntl(reader, F_SETFL, 0);
  std::thread leaving([&] {
    readFromFifo(reader, 100);
    ::close(reader);
  });
  EXPECT_EQ(written(fifo, std::string(1 << 20, 'c')), "okuyan taraf kapandı");
  leaving.join();
  sigset_t pending;
  ASSERT_EQ(::sigpending(&pending), 0);
  EXPECT_FALSE(sigismember(&pending, SIGPIPE));  // nothing left to end the process later
  EXPECT_TRUE(fs::is_fifo(fifo));
}

// Devices made in the test's own folder (root only), and the machine's own /dev/full
// and /dev/null written by an ordinary user, who could not replace them even if the
// writer tried.
TEST(UserFile, ADeviceIsWrittenInPlaceAndStaysADevice) {
  struct Device {
    const char* name;
    unsigned major, minor;
    const char* outcome;
  };
  const Device devices[] = {{"full", 1, 7, "diskte yer yok"}, {"null", 1, 3, "written"}};
  if (::geteuid() == 0) {
    const test_support::TestFolder folder;
    for (const Device& d : devices) {
      SCOPED_TRACE(d.name);
      const fs::path device = folder.path() / d.name;
      ASSERT_EQ(::mknod(device.c_str(), S_IFCHR | 0666, makedev(d.major, d.minor)), 0);
      const fs::path link = folder.path() / (std::string(d.name) + ".csv");
      fs::create_symlink(d.name, link);
      for (const fs::path& name : {device, link}) {
        EXPECT_EQ(written(name, "date,value\n"), d.outcome) << name;
        struct stat info {};
        ASSERT_EQ(::lstat(device.c_str(), &info), 0);
        EXPECT_TRUE(S_ISCHR(info.st_mode));
        EXPECT_EQ(info.st_rdev, makedev(d.major, d.minor));
      }
      EXPECT_TRUE(fs::is_symlink(link));
    }
    EXPECT_EQ(entriesIn(folder.path()), 4u);
  }
  if (!fs::exists("/dev/full") || !fs::exists("/dev/null")) GTEST_SKIP() << "no /dev/full or /dev/null";
  struct stat full {}, null {};
  ASSERT_EQ(::stat("/dev/full", &full), 0);
  ASSERT_EQ(::stat("/dev/null", &null), 0);
  EXPECT_EQ(test_support::runUnprivileged([] { return written("/dev/full", "x") + "; " + written("/dev/null", "x"); }),
            "diskte yer yok; written");
  struct stat fullAfter {}, nullAfter {};
  ASSERT_EQ(::stat("/dev/full", &fullAfter), 0);
  ASSERT_EQ(::stat("/dev/null", &nullAfter), 0);
  EXPECT_EQ(fullAfter.st_ino, full.st_ino);
  EXPECT_EQ(nullAfter.st_ino, null.st_ino);
  EXPECT_TRUE(S_ISCHR(fullAfter.st_mode) && S_ISCHR(nullAfter.st_mode));
}

// /dev/fd/N and /dev/stdout name a descriptor of this process: written as it is open,
// at its offset and with its flags, never looked up by the name its link shows.
TEST(UserFile, ADescriptorIsWrittenAsItIsOpen) {
  const test_support::TestFolder folder;
  int channel[2];
  ASSERT_EQ(::pipe(channel), 0);
  for (const std::string prefix : {"/dev/fd/", "/proc/self/fd/"})
    EXPECT_EQ(written(prefix + std::to_string(channel[1]), prefix), "written");
  ::close(channel[1]);
  EXPECT_EQ(readAllFrom(channel[0]), "/dev/fd//proc/self/fd/");
  ::close(channel[0]);

  // A file opened for appending (`>> out`) keeps what it had and stays the same file.
  const fs::path out = folder.path() / "out";
  ASSERT_TRUE(writeFileAtomically(out, "head\n"));
  struct stat before {};
  ASSERT_EQ(::stat(out.c_str(), &before), 0);
  const int appending = ::open(out.c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(appending, 0);
  EXPECT_EQ(written("/dev/fd/" + std::to_string(appending), "tail\n"), "written");
  EXPECT_EQ(readFileBytes(out), "head\ntail\n");
  struct stat after {};
  ASSERT_EQ(::stat(out.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);

  const int readOnly = ::open(out.c_str(), O_RDONLY);
  ASSERT_GE(readOnly, 0);
  EXPECT_EQ(written("/dev/fd/" + std::to_string(readOnly), "x"), "dosya tanımlayıcısı yazmaya açık değil");
  ::close(readOnly);
  ::close(appending);
  EXPECT_EQ(written("/dev/fd/" + std::to_string(appending), "x"), "dosya tanımlayıcısı yazmaya açık değil");
  EXPECT_EQ(readFileBytes(out), "head\ntail\n");

  // /dev/stdout in a child whose standard output is a pipe. The child gives up root
  // first, so that a writer that replaced names could never replace the machine's
  // /dev/stdout; it stays dumpable to keep /proc/self/fd its own.
  ASSERT_EQ(::pipe(channel), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::dup2(channel[1], 1);
    ::close(channel[0]);
    ::close(channel[1]);
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(test_support::kNobody) != 0 ||
                             ::setuid(test_support::kNobody) != 0 || ::prctl(PR_SET_DUMPABLE, 1) != 0))
      ::_exit(2);
    ::_exit(writeUserFile("/dev/stdout", "to stdout") ? 0 : 1);
  }
  ::close(channel[1]);
  EXPECT_EQ(readAllFrom(channel[0]), "to stdout");
  ::close(channel[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace zelvo
