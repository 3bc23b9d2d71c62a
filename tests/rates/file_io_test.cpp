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
#include "rates/file_texts.h"
#include "tests/support/test_folder.h"
#include "tests/support/unprivileged.h"

namespace zelvo {
namespace {

namespace fs = std::filesystem;

// Counts hidden files too, so a temporary left behind by a write shows up whatever its name. The
// iterator itself leaves out "." and "..".
std::size_t entriesIn(const fs::path& folder) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
  return count;
}

TEST(FileRead, OnlyANonexistentFileIsMissing) {
  const test_support::TestFolder folder;
  EXPECT_EQ(readTextFile(folder.path() / "absent").status, ReadStatus::Missing);

  // The file is made with the writer under test, so a broken write stops the test here and does
  // not look like a read fault.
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
  // Nobody ever opens the other end of this pipe, so a plain blocking open for reading would hang
  // the test.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path zero = folder.path() / "zero";
  // The link has to be judged by its target: /dev/zero never reaches an end, so reading until end
  // of file would not finish.
  fs::create_symlink("/dev/zero", zero);
  const fs::path big = folder.path() / "big";
  // One byte over the cap is the smallest file that must be refused. The cap binds reading only;
  // writing this file succeeds.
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
    EXPECT_EQ(cp1254ToUtf8(failureReason(read.failure)), c.reason);
    // The size plays no part in fileReadable: the oversized file passes although readTextFile
    // refuses it. A true result therefore does not promise that a read will succeed.
    EXPECT_EQ(fileReadable(c.path), c.path == big) << "only a regular file exists as one";
  }
}

// Permission faults, met as an ordinary user: a file of mode 000 and a file in a folder
// that may not be entered are unreadable, never missing; a read-only folder refuses a
// write and keeps the old file.
TEST(FilePermissions, AsAnOrdinaryUser) {
  const test_support::TestFolder folder;
  // The folder is opened to everyone so that the unprivileged run can reach the entries below;
  // each refusal then comes from the entry's own mode.
  fs::permissions(folder.path(), fs::perms::all);
  const fs::path closed = folder.path() / "closed";
  ASSERT_TRUE(writeFileAtomically(closed, "secret"));
  fs::permissions(closed, fs::perms::none);
  const fs::path locked = folder.path() / "locked";
  fs::create_directory(locked);
  ASSERT_TRUE(writeFileAtomically(locked / "inside", "x"));
  // The mode is narrowed only after the file inside has been written. Other users then cannot even
  // look names up in the folder.
  fs::permissions(locked, fs::perms::owner_all);
  const fs::path readOnly = folder.path() / "read-only";
  fs::create_directory(readOnly);
  ASSERT_TRUE(writeFileAtomically(readOnly / "sonuc.ini", "old"));
  // The file itself is writable by all, so the refusal has to come from the folder: replacing a
  // file by rename needs write permission there, not on the file.
  fs::permissions(readOnly / "sonuc.ini", fs::perms::all);
  fs::permissions(readOnly, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);

  // The outcomes are gathered into one string and compared after the unprivileged run has ended.
  const std::string said = test_support::runUnprivileged([&] {
    std::string out;
    // The third path does not exist, but the closed folder hides that. It must count as
    // unreadable, because reporting it missing would claim something the caller could not find
    // out.
    for (const fs::path& path : {closed, locked / "inside", locked / "absent"}) {
      const FileContent read = readTextFile(path);
      out += read.status == ReadStatus::Read      ? "read"
             : read.status == ReadStatus::Missing ? "missing"
                                                  : "unreadable: " + cp1254ToUtf8(failureReason(read.failure));
      out += "; ";
    }
    const FileWrite write = writeFileAtomically(readOnly / "sonuc.ini", "new");
    out += write ? "written" : cp1254ToUtf8(failureReason(write.failure));
    return out;
  });
  EXPECT_EQ(said,
            "unreadable: erişim izni yok; unreadable: erişim izni yok; "
            "unreadable: erişim izni yok; erişim izni yok");
  EXPECT_EQ(*readFileBytes(readOnly / "sonuc.ini"), "old");
  // The refused write leaves no temporary beside the old file.
  EXPECT_EQ(entriesIn(readOnly), 1u);
}

TEST(FileRead, UnreadableMessageNamesFileAndReason) {
  // The message shows only the last part of the path, and the reason is passed in CP1254 like the
  // message itself.
  EXPECT_EQ(cp1254ToUtf8(unreadableFileMessage("/x/kur.raw", utf8ToCp1254("erişim izni yok"))),
            "kur.raw okunamıyor: erişim izni yok.");
}

TEST(AtomicWrite, LeavesNoTemporaryFilesAndKeepsPermissions) {
  const test_support::TestFolder folder;
  const fs::path file = folder.path() / "sonuc.ini";
  ASSERT_TRUE(writeFileAtomically(file, "old"));
  // The mode is set between the two writes. The second write puts a new file in place, so 0640
  // survives only if the writer carries it over from the old one.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(writeFileAtomically(file, "new"));
  EXPECT_EQ(*readFileBytes(file), "new");
  // The mask keeps the nine read, write and execute bits and drops the special ones.
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(entriesIn(folder.path()), 1u);
}

TEST(AtomicWrite, NeverFollowsAPlantedTemporaryLink) {
  const test_support::TestFolder folder;
  const fs::path victim = folder.path() / "victim";
  ASSERT_TRUE(writeFileAtomically(victim, "precious"));
  // Two easily predicted temporary names are already taken by links to the victim. A writer that
  // opened either one and followed it would overwrite the victim's text.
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
  // The limit applies to a whole process, so it is set in a child and leaves the test runner
  // alone. The child leaves through _exit, which skips the exit handlers inherited from the
  // runner, and passes its verdict as the exit status.
  if (child == 0) {
    // By default SIGXFSZ kills the process. With the signal ignored, the write call fails with an
    // error instead, and the writer gets the chance to clean up and report.
    std::signal(SIGXFSZ, SIG_IGN);
    // With 100 bytes allowed and 5000 to write, the failure comes after some data may already have
    // been stored.
    const rlimit limit{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const FileWrite write = writeFileAtomically(file, std::string(5000, 'n'));
    ::_exit(!write && cp1254ToUtf8(failureReason(write.failure)) == "dosya boyutu sınırı aşıldı" ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Status 0 means that the write failed and gave the file-size limit as its reason; a success or
  // another reason gives 1.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(*readFileBytes(file), "old page");
  EXPECT_EQ(entriesIn(folder.path()), 1u);
}

// A writer killed at any moment leaves the old file or the new one, whole: the child
// rewrites a large file again and again and is killed after delays that sweep the
// whole of one write (temporary created, filled, synced, renamed).
TEST(AtomicWrite, AKillAtAnyPointLeavesTheOldOrTheNewFileWhole) {
  const test_support::TestFolder folder;
  const fs::path file = folder.path() / "kur.raw";
  // The pages differ in letter and by one byte in length, so a cut page or a mixture equals
  // neither of them.
  const std::string oldPage(1 << 20, 'o');
  const std::string newPage((1 << 20) - 1, 'n');
  // The sweep makes 31 rounds, from no delay to 60 ms in steps of 2 ms.
  for (int delayUs = 0; delayUs <= 60000; delayUs += 2000) {
    // Each round starts from the old page again; otherwise a new page left by an earlier round
    // would hide a write that never completed.
    ASSERT_TRUE(writeFileAtomically(file, oldPage));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child never leaves this loop by itself, so it cannot run on into the parent's checks.
      for (;;) writeFileAtomically(file, newPage);
    }
    ::usleep(static_cast<useconds_t>(delayUs));
    ::kill(child, SIGKILL);
    int status = 0;
    // Waiting makes sure that the child is gone before the file is read and before the next round
    // writes it. Entries are not counted in this test, since a killed writer cannot tidy up after
    // itself.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const std::optional<std::string> seen = readFileBytes(file);
    ASSERT_TRUE(seen.has_value()) << "after " << delayUs << " us";
    ASSERT_TRUE(*seen == oldPage || *seen == newPage)
        << "torn file of " << seen->size() << " bytes after " << delayUs << " us";
  }
}

TEST(AtomicWrite, ConcurrentWritersEachLeaveAWholeFile) {
  const test_support::TestFolder folder;
  const fs::path file = folder.path() / "kur.raw";
  // Different letters and lengths make a mixture of the two writers' data recognisable.
  const std::string a(20000, 'a');
  const std::string b(30000, 'b');
  pid_t children[2];
  for (int i = 0; i < 2; ++i) {
    children[i] = ::fork();
    ASSERT_GE(children[i], 0);
    if (children[i] == 0) {
      bool ok = true;
      // The write stands before "&& ok" so that it still runs after an earlier failure; the other
      // order would skip the remaining rounds.
      for (int round = 0; round < 200; ++round) ok = writeFileAtomically(file, i == 0 ? a : b) && ok;
      ::_exit(ok ? 0 : 1);
    }
  }
  // The parent reads while both children write. Until the first write is complete there is no
  // file, so an empty result is accepted, but content that is present must be whole.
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
  // One entry after 400 writes shows that both writers removed or renamed all their temporaries,
  // even while working in the same folder.
  EXPECT_EQ(entriesIn(folder.path()), 1u);
}

}  // namespace
}  // namespace zelvo
