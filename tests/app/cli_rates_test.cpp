/*
 * Runs the command line through runCommand() and checks the exit status, the normal output and the
 * error output together. The cases cover status 0 for success, 1 for a command that fails at its
 * work and 2 for wrong arguments. The rates tests share a fixture that names a working folder
 * without creating it, so each test decides what the command finds there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/cli.h"
#include "tests/app/command_run.h"
#include "tests/support/test_folder.h"

namespace zelvo {
namespace {

CommandRun run(const std::vector<std::string>& args) { return runCommand(args); }

class RatesCommand : public ::testing::Test {
 protected:
  // Must stay ahead of folder_: members are initialised in order of declaration, and folder_ is
  // made from this one's path.
  test_support::TestFolder scratch_;
  std::filesystem::path folder_ = scratch_.path() / "work";  // created by the command
};

TEST_F(RatesCommand, EmptyFolderWarnsOnceAndPrintsTheDefaultRates) {
  const CommandRun first = run({"rates", "--workdir", folder_.string()});
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(first.err, "Hata: Kur Taban Dosyası bulunamadı\nDosya varsayılan eski değerlerle yaratılıyor\n");
  EXPECT_TRUE(first.out.starts_with("Tarih: 27 AĞUSTOS 2004  Saat: 15:30"));
  EXPECT_NE(first.out.find("USD  1      ABD DOLARI                    1,497,192      1,504,413      "
                           "1,496,144      1,506,670\n"),
            std::string::npos);
  EXPECT_NE(first.out.find("ILS  1      YENİ İSRAİL ŞEKELİ                                            "
                           "321,146        337,615\n"),
            std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(folder_ / "sonuc.ini"));

  // The first run left sonuc.ini behind, so this one must print the same rates without the
  // warning. It also covers the spelling of --workdir with an equals sign.
  const CommandRun second = run({"rates", "--workdir=" + folder_.string()});
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(second.err, "");
  EXPECT_EQ(second.out, first.out);
}

TEST_F(RatesCommand, UnreadablePageEndsWithHataAndStatusOne) {
  // A folder under the file's name cannot be read as a file, whatever rights the test runs with.
  std::filesystem::create_directories(folder_ / "kur.raw");
  const CommandRun result = run({"rates", "--workdir", folder_.string()});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(result.err.ends_with("\nzelvo: Hata\n"));
  EXPECT_EQ(result.out, "");
}

TEST_F(RatesCommand, FolderThatCannotBeCreatedIsReported) {
  std::filesystem::create_directories(folder_);
  // A plain file stands where a parent folder is needed, so creating "sub" below it has to fail.
  std::ofstream(folder_ / "file") << "x";
  const CommandRun result = run({"rates", "--workdir", (folder_ / "file" / "sub").string()});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(result.err.starts_with("Hata: çalışma klasörü yaratılamadı"));
}

TEST(CommandLine, UsageAndBadArguments) {
  struct Case { std::vector<std::string> args; int status; bool usageOnOut; };
  const Case cases[] = {
      {{}, 0, true},
      {{"--help"}, 0, true},
      {{"bogus"}, 2, false},
      {{"rates", "--workdir"}, 2, false},
      {{"rates", "extra"}, 2, false},
  };
  for (const Case& k : cases) {
    const CommandRun result = run(k.args);
    EXPECT_EQ(result.status, k.status);
    EXPECT_EQ(result.out.find("Kullanım:") != std::string::npos, k.usageOnOut);
    // Error output must be empty exactly when the status is 0.
    EXPECT_EQ(result.err.empty(), k.status == 0);
  }
}

}  // namespace
}  // namespace zelvo
