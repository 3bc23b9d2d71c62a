/*
 * Runs the rates and calc commands in process against a scratch folder and checks exit status,
 * standard output and standard error. The fixture's tests go through runCommand, which feeds
 * string streams; the stream-error test calls runCommandLine itself, because it has to hand over
 * streams that fail. An empty folder is filled with default rates on first use, with a warning, so
 * what a run prints depends on the runs before it in the same folder. Status 1 stands for a
 * failure at work, 2 for wrong arguments.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/cli.h"
#include "rates/default_page.h"
#include "tests/cli/command_run.h"
#include "tests/support/test_folder.h"

namespace zelvo {
namespace {

CommandRun run(const std::vector<std::string>& args) { return runCommand(args); }

class RatesCommand : public ::testing::Test {
 protected:
  test_support::TestFolder scratch_;
  // Does not exist when a test starts, so a test that plants its own files has to create it first.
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
  // The long gap is the two forex columns, left blank: ILS has only banknote rates here.
  EXPECT_NE(first.out.find("ILS  1      YENİ İSRAİL ŞEKELİ                                            "
                           "321,146        337,615\n"),
            std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(folder_ / "sonuc.ini"));

  // The same folder in the other spelling of the option. The first run left its files there, so
  // the warning is gone and the rates are unchanged.
  const CommandRun second = run({"rates", "--workdir=" + folder_.string()});
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(second.err, "");
  EXPECT_EQ(second.out, first.out);
}

// A zero in a hand-edited page is no rate: shown empty, as on the panel.
TEST_F(RatesCommand, AZeroRateIsShownEmpty) {
  std::filesystem::create_directories(folder_);
  std::string page = defaultPage();
  const std::size_t usdBuying = page.find("1,497,192");
  ASSERT_NE(usdBuying, std::string::npos);
  // Nine is the length of "1,497,192", so the figure alone is replaced and the rest of the page
  // stays as it was.
  page.replace(usdBuying, 9, "0");
  std::ofstream(folder_ / "kur.raw", std::ios::binary) << page;
  const CommandRun result = run({"rates", "--workdir", folder_.string()});
  EXPECT_EQ(result.status, 0) << result.err;
  // The blank rate keeps its column: the 20 blanks before it, its own 9 characters and the 6
  // blanks after it make 35 before 1,504,413, and the later rates do not move left.
  EXPECT_NE(result.out.find("USD  1      ABD DOLARI                                   1,504,413      "
                            "1,496,144      1,506,670\n"),
            std::string::npos)
      << result.out;
}

// Both commands name the page and the reason, write nothing and end with status 1.
TEST_F(RatesCommand, UnreadablePageIsNamedWithItsReasonAndEndsWithStatusOne) {
  // Creates both levels as folders. A folder in the place of kur.raw cannot be read as a file,
  // whatever rights the user running the test has.
  std::filesystem::create_directories(folder_ / "kur.raw");
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"rates"}, std::vector<std::string>{"calc", "2USD="}}) {
    std::vector<std::string> args = command;
    args.insert(args.end(), {"--workdir", folder_.string()});
    const CommandRun result = run(args);
    EXPECT_EQ(result.status, 1) << command[0];
    EXPECT_EQ(result.err, "Hata: kur.raw okunamıyor: bir klasör, dosya değil.\n") << command[0];
    EXPECT_EQ(result.out, "") << command[0];
    EXPECT_FALSE(std::filesystem::exists(folder_ / "sonuc.ini")) << command[0];
  }
}

TEST_F(RatesCommand, FolderThatCannotBeCreatedIsReported) {
  std::filesystem::create_directories(folder_);
  std::ofstream(folder_ / "file") << "x";
  // "file" is a regular file, so no folder can be made beneath it.
  const CommandRun result = run({"rates", "--workdir", (folder_ / "file" / "sub").string()});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(result.err.starts_with("Hata: çalışma klasörü yaratılamadı"));
}

// Standard output that takes nothing (a full disk, a closed descriptor).
class FullDevice : public std::streambuf {
  // No put area is ever set, so characters written to the buffer end up here, and the end-of-file
  // result puts the ostream into a failed state.
  int overflow(int) override { return traits_type::eof(); }
};

// Standard input that gives some text and then fails to read.
class BrokenInput : public std::streambuf {
 public:
  // The get area points into text_, the buffer's own copy, so the caller's string may go away but
  // text_ must not change afterwards.
  explicit BrokenInput(std::string text) : text_(std::move(text)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 private:
  // Called once the given text is used up. The istream catches the exception and sets badbit,
  // which is what tells a read error from a plain end of input.
  int underflow() override { throw std::ios_base::failure("read error"); }
  std::string text_;
};

// A write or read error on the standard streams is one message on standard error and a
// failing status, never success.
TEST(CommandLine, StreamErrorsAreReportedOnce) {
  const test_support::TestFolder folder;
  const std::string workdir = folder.path().string();
  std::istringstream none;
  std::ostringstream ignored;
  // Fills the folder beforehand, so that the warning of a first use does not end up in the
  // standard error compared below.
  ASSERT_EQ(runCommandLine({"rates", "--workdir", workdir}, none, ignored, ignored, systemClock()), 0);

  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    bool outputFails;
    bool inputFails;
    std::string out;
    std::string err;
  };
  // Without --kind, calc takes banknote buying: 2 x 1,496,144 = 2,992,288. That line was read
  // before the error, so its answer is still expected on standard output.
  const Case cases[] = {
      {"rates_to_full_output", {"rates"}, "", true, false, "", "Hata: standart çıktıya yazılamadı.\n"},
      {"calc_argument_to_full_output", {"calc", "2USD="}, "", true, false, "",
       "Hata: standart çıktıya yazılamadı.\n"},
      {"calc_lines_to_full_output", {"calc"}, "1USD=\n2USD=\n", true, false, "",
       "Hata: standart çıktıya yazılamadı.\n"},
      {"calc_input_read_error", {"calc"}, "2USD=\n", false, true, "2,992,288TRL\n",
       "Hata: standart girdi okunamadı.\n"},
      {"help_to_full_output", {"--help"}, "", true, false, "", "Hata: standart çıktıya yazılamadı.\n"},
      {"short_help_to_full_output", {"-h"}, "", true, false, "", "Hata: standart çıktıya yazılamadı.\n"},
      {"version_to_full_output", {"--version"}, "", true, false, "", "Hata: standart çıktıya yazılamadı.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--workdir", workdir});
    std::istringstream goodInput(c.input);
    BrokenInput brokenBuffer(c.input);
    std::istream brokenInput(&brokenBuffer);
    FullDevice full;
    std::ostream fullOutput(&full);
    std::ostringstream out, err;
    const int status = runCommandLine(args, c.inputFails ? brokenInput : goodInput,
                                      c.outputFails ? fullOutput : out, err, systemClock());
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out.str(), c.out);
    EXPECT_EQ(err.str(), c.err);
  }
}

TEST(CommandLine, UsageAndBadArguments) {
  struct Case { std::vector<std::string> args; int status; bool usageOnOut; };
  // The usage text goes to standard output when it is asked for or no argument is given. A wrong
  // argument leaves it out there and writes to standard error instead.
  const Case cases[] = {
      {{}, 0, true},
      {{"--help"}, 0, true},
      {{"bogus"}, 2, false},
      {{"rates", "--workdir"}, 2, false},
      {{"rates", "extra"}, 2, false},
      // "--workdir=" names no folder.
      {{"rates", "--workdir="}, 2, false},
      {{"calc", "1USD=", "--workdir="}, 2, false},
      {{"archive", "list", "--workdir="}, 2, false},
      {{"archive", "save", "--workdir="}, 2, false},
  };
  for (const Case& k : cases) {
    const CommandRun result = run(k.args);
    EXPECT_EQ(result.status, k.status);
    EXPECT_EQ(result.out.find("Kullanım:") != std::string::npos, k.usageOnOut);
    EXPECT_EQ(result.err.empty(), k.status == 0);
  }
}

}  // namespace
}  // namespace zelvo
