#pragma once
// A working folder with the built-in bank page loaded (so sonuc.ini exists), and small
// helpers for the archive's files. Texts are code page 1254 unless named UTF-8.

#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "archive/archive_files.h"
#include "archive/archive_lock.h"
#include "archive/archive_manager.h"
#include "archive/archive_paths.h"
#include "archive/archive_store.h"
#include "archive/archive_texts.h"
#include "rates/cp1254.h"
#include "rates/default_page.h"
#include "rates/file_io.h"
#include "rates/message_sink.h"
#include "rates/rate_set.h"
#include "rates/startup_load.h"
#include "tests/support/test_folder.h"

namespace zelvo::archive {

inline std::string cp(const char* utf8) { return utf8ToCp1254(utf8); }

// "Arşiv\<name>" as the index writes it.
inline std::string indexed(const char* name) { return indexPathOf(name); }

// Runs `act` in a child under a resource limit; returns the child's exit status (act's
// result: 0 true, 1 false). RLIMIT_FSIZE stands in for a full disk, RLIMIT_NOFILE 0 for
// a file that cannot be created even by root.
inline int withLimit(int resource, rlim_t value, const std::function<bool()>& act) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{value, value};
    ::setrlimit(resource, &limit);
    ::_exit(act() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The archive's commands as the window and `zelvo archive` run them: the core's outcome
// told through `messages` by archive_texts.h.
inline std::optional<std::string> saveAndTell(const std::filesystem::path& folder, const RateSet& rates,
                                              MessageSink& messages) {
  const SaveOutcome saved = ArchiveCurrentRates(folder, rates);
  tell(saved, messages);
  return saved.ending == SaveOutcome::Ending::Saved ? std::optional<std::string>(saved.file) : std::nullopt;
}
inline std::optional<RateSet> openAndTell(const std::filesystem::path& folder, const std::string& file,
                                          MessageSink& messages) {
  ArchiveRead read = readArchive(folder, file);
  tell(read, messages);
  return read.ending == ArchiveRead::Ending::Read ? std::optional<RateSet>(std::move(read.rates)) : std::nullopt;
}
inline bool deleteAndTell(const std::filesystem::path& folder, std::vector<IndexEntry>& entries, std::size_t row,
                          MessageSink& messages) {
  const EntryDeletion deletion = deleteEntry(folder, entries, row);
  tell(deletion, messages);
  return static_cast<bool>(deletion);
}
inline bool deleteAllAndTell(const std::filesystem::path& folder, std::vector<IndexEntry>& entries,
                             MessageSink& messages) {
  const EntryDeletion deletion = deleteAllEntries(folder, entries);
  tell(deletion, messages);
  return static_cast<bool>(deletion);
}

inline int withFileSizeLimit(rlim_t limitBytes, const std::function<bool()>& act) {
  return withLimit(RLIMIT_FSIZE, limitBytes, act);
}

class ArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(writeFileAtomically(folder_ / kStoredPageFile, withCrLf(defaultPage())));
    RecordingSink ignored;
    ASSERT_EQ(loadCentralBankRates(folder_, ignored, rates_).status, LoadStatus::Loaded);
    ASSERT_TRUE(readPageDates(folder_ / kStoredPageFile, rates_));
  }
  std::filesystem::path archiveDir() const { return archiveFolder(folder_); }
  std::string indexBytes() const { return readFileBytes(indexFilePath(folder_)).value_or("<none>"); }
  void writeIndex(const std::string& bytes) const {
    std::filesystem::create_directories(archiveDir());
    ASSERT_TRUE(writeFileAtomically(indexFilePath(folder_), bytes));
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const Message& m : messages_.messages) out.push_back(m.text);
    return out;
  }
  // Everything in the folder but the lock file, which holds nothing.
  std::size_t entriesInArchive() const { return entriesIn(archiveDir()); }
  static std::size_t entriesIn(const std::filesystem::path& dir) {
    std::size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      if (entry.path().filename() != "index.lock") ++n;
    return n;
  }
  // The archive lock of the working folder, held by the test (the folder must exist).
  ArchiveLock lock() const {
    LockFailure why;
    std::optional<ArchiveLock> held = ArchiveLock::acquire(folder_, why);
    if (!held) throw std::runtime_error(lockFailureText(why));
    return std::move(*held);
  }

  test_support::TestFolder scratch_;
  const std::filesystem::path& folder_ = scratch_.path();
  RateSet rates_;
  RecordingSink messages_;
};

}  // namespace zelvo::archive
