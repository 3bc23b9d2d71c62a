// The file layer: what counts as missing, what as unreadable, and writes that are
// whole or absent.
#include "rates/file_io.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "rates/cp1254.h"
#include "tests/support/test_folder.h"

namespace zelvo {
namespace {

namespace fs = std::filesystem;

std::size_t entriesIn(const fs::path& folder) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
  return count;
}

TEST(FileRead, OnlyANonexistentFileIsMissing) {
  const test_support::TestFolder folder;
  EXPECT_EQ(readTextFile(folder.path() / "absent").status, ReadStatus::Missing);

  ASSERT_TRUE(writeFileAtomically(folder.path() / "page", "abc"));
  const FileContent read = readTextFile(folder.path() / "page");
  EXPECT_EQ(read.status, ReadStatus::Read);
  EXPECT_EQ(read.bytes, "abc");
}

TEST(FileRead, ThingsThatAreNotSmallRegularFilesAreUnreadableNeverMissing) {
  const test_support::TestFolder folder;
  const fs::path dir = folder.path() / "a folder";
  fs::create_directory(dir);
  const fs::path fifo = folder.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path zero = folder.path() / "zero";
  fs::create_symlink("/dev/zero", zero);
  const fs::path big = folder.path() / "big";
  ASSERT_TRUE(writeFileAtomically(big, std::string(kMaxTextFileBytes + 1, 'x')));

  struct Case {
    const char* name;
    fs::path path;
    const char* reason;  // UTF-8
  };
  const Case cases[] = {
      {"folder", dir, "bir klasör, dosya değil"},
      {"fifo does not block", fifo, "düzenli bir dosya değil"},
      {"device is never read", zero, "düzenli bir dosya değil"},
      {"over the cap", big, "dosya çok büyük (en çok 1024 KB)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FileContent read = readTextFile(c.path);
    EXPECT_EQ(read.status, ReadStatus::Unreadable);
    EXPECT_EQ(cp1254ToUtf8(read.reason), c.reason);
    EXPECT_EQ(fileReadable(c.path), c.path == big) << "only a regular file exists as one";
  }
}

TEST(FileRead, UnreadableMessageNamesFileAndReason) {
  EXPECT_EQ(cp1254ToUtf8(unreadableFileMessage("/x/kur.raw", utf8ToCp1254("erişim izni yok"))),
            "kur.raw okunamıyor: erişim izni yok.");
}

TEST(AtomicWrite, LeavesNoTemporaryFilesAndKeepsPermissions) {
  const test_support::TestFolder folder;
  const fs::path file = folder.path() / "sonuc.ini";
  ASSERT_TRUE(writeFileAtomically(file, "old"));
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(writeFileAtomically(file, "new"));
  EXPECT_EQ(*readFileBytes(file), "new");
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(entriesIn(folder.path()), 1u);
}

TEST(AtomicWrite, NeverFollowsAPlantedTemporaryLink) {
  const test_support::TestFolder folder;
  const fs::path victim = folder.path() / "victim";
  ASSERT_TRUE(writeFileAtomically(victim, "precious"));
  fs::create_symlink(victim, folder.path() / "sonuc.ini.tmp");
  fs::create_symlink(victim, folder.path() / ".sonuc.ini.tmp");

  ASSERT_TRUE(writeFileAtomically(folder.path() / "sonuc.ini", "rates"));
  EXPECT_EQ(*readFileBytes(victim), "precious");
  EXPECT_EQ(*readFileBytes(folder.path() / "sonuc.ini"), "rates");
}

TEST(AtomicWrite, AFullDiskLeavesTheOldFileWholeAndNoTemporary) {
  const test_support::TestFolder folder;
  const fs::path file = folder.path() / "kur.raw";
  ASSERT_TRUE(writeFileAtomically(file, "old page"));

  // A file-size limit in a child stands in for a full disk: the write fails part way.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::string reason;
    const bool ok = writeFileAtomically(file, std::string(5000, 'n'), &reason);
    ::_exit(!ok && cp1254ToUtf8(reason) == "dosya boyutu sınırı aşıldı" ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(*readFileBytes(file), "old page");
  EXPECT_EQ(entriesIn(folder.path()), 1u);
}

TEST(AtomicWrite, ConcurrentWritersEachLeaveAWholeFile) {
  const test_support::TestFolder folder;
  const fs::path file = folder.path() / "kur.raw";
  const std::string a(20000, 'a');
  const std::string b(30000, 'b');
  pid_t children[2];
  for (int i = 0; i < 2; ++i) {
    children[i] = ::fork();
    ASSERT_GE(children[i], 0);
    if (children[i] == 0) {
      bool ok = true;
      for (int round = 0; round < 200; ++round) ok = writeFileAtomically(file, i == 0 ? a : b) && ok;
      ::_exit(ok ? 0 : 1);
    }
  }
  for (int round = 0; round < 400; ++round) {
    const std::optional<std::string> seen = readFileBytes(file);
    if (seen) {
      ASSERT_TRUE(*seen == a || *seen == b) << "torn file of " << seen->size() << " bytes";
    }
  }
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(entriesIn(folder.path()), 1u);
}

}  // namespace
}  // namespace zelvo
