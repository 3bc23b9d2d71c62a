// `--source manual` of `zelvo rates` and `zelvo calc`: the rates typed into the manual
// rates dialog (elsonuc.ini, with the units after manual entry) instead of the bank's.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "cli/cli.h"
#include "tests/cli/command_run.h"
#include "rates/default_page.h"
#include "rates/file_io.h"
#include "rates/rate_file.h"
#include "tests/support/test_folder.h"

namespace zelvo {
namespace {

class RatesSource : public ::testing::Test {
 protected:
  CommandRun run(std::vector<std::string> args, const std::string& input = "") {
    args.insert(args.end(), {"--workdir", folder_.string()});
    return runCommand(args, input);
  }
  // elsonuc.ini as the dialog writes it: JPY's banknote buying rate 13,650 per 100.
  void storeManualRates() {
    RateSet set = defaultPageRates();
    // Row 6 is JPY and column 2 its banknote buying rate, the columns being counted from zero in
    // the order forex buying, forex selling, banknote buying, banknote selling.
    set.setValue(6, 2, "13,650");
    std::tm at{};
    // tm counts months from 0 and years from 1900, so 11 and 126 mean December 2026, printed as
    // 15/12/2026 in the heading.
    at.tm_mday = 15, at.tm_mon = 11, at.tm_year = 126, at.tm_hour = 7, at.tm_min = 30;
    ASSERT_TRUE(writeManualRateFile(folder_ / "elsonuc.ini", set, at));
  }

  test_support::TestFolder scratch_;
  const std::filesystem::path& folder_ = scratch_.path();
};

TEST_F(RatesSource, ManualSourceUsesElsonucWithItsUnits) {
  storeManualRates();
  const CommandRun rates = run({"rates", "--source", "manual"});
  EXPECT_EQ(rates.status, 0) << rates.err;
  EXPECT_EQ(rates.err, "");
  EXPECT_TRUE(rates.out.starts_with("Tarih: El ile 15/12/2026   Saat: 07:30\n")) << rates.out;
  EXPECT_NE(rates.out.find("JPY  100    JAPON YENİ"), std::string::npos) << rates.out;
  EXPECT_NE(rates.out.find("13,650"), std::string::npos);
  // Has to be checked before the runs on the bank's source below, which fill an empty folder
  // themselves.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "kur.raw"));  // the bank's page is not needed

  // 13,650 is the price of 100 JPY, so 1JPY makes 136.5; for IRR it is 1000 x 137 / 100 = 1,370.
  EXPECT_EQ(run({"calc", "100JPY=", "--source=manual"}).out, "13,650TRL\n");
  // IRR too is per 100 units: its banknote buying rate 137 makes 1000 IRR 1,370 TRL.
  EXPECT_EQ(run({"calc", "--source", "manual"}, "1JPY=\n1000IRR=\n").out, "136.5TRL\n1,370TRL\n");
  // The bank's page stays the default.
  EXPECT_EQ(run({"calc", "1JPY="}).out, "13,599TRL\n");
  // elsonuc.ini is still in the folder here and must not matter: on the bank's page a single JPY
  // makes 13,599.
  EXPECT_EQ(run({"calc", "1JPY=", "--source", "bank"}).out, "13,599TRL\n");
}

TEST_F(RatesSource, ManualSourceWithoutUsableElsonucFailsWithAMessage) {
  struct Case {
    const char* name;
    // Returns nothing because ASSERT_TRUE in the last case expands to a plain return, which leaves
    // the lambda and not the test.
    std::function<void(const std::filesystem::path&)> prepare;
    const char* err;
  };
  const Case cases[] = {
      {"missing", [](const std::filesystem::path&) {},
       "Hata: elsonuc.ini bulunamadı: henüz el ile değer belirlenmedi\n"},
      {"folder", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); },
       "Hata: elsonuc.ini okunamıyor: "},
      {"cut_short", [](const std::filesystem::path& f) { ASSERT_TRUE(writeFileAtomically(f, "USD 1 ABD")); },
       "Hata: elsonuc.ini eksik: USD değerleri yok\n"},
  };
  for (const Case& k : cases) {
    // The case before may have left a folder or a file under this name; remove_all takes either
    // and does not mind if there is none.
    std::filesystem::remove_all(folder_ / "elsonuc.ini");
    k.prepare(folder_ / "elsonuc.ini");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"rates", "--source", "manual"}, {"calc", "1USD=", "--source", "manual"}}) {
      const CommandRun result = run(args);
      EXPECT_EQ(result.status, 1) << k.name << " " << args[0];
      // Only the start is compared, as the message for a folder goes on with a reason that the
      // table leaves open.
      EXPECT_TRUE(result.err.starts_with(k.err)) << k.name << " " << args[0] << ": " << result.err;
      EXPECT_EQ(result.out, "") << k.name << " " << args[0];
    }
  }
}

TEST_F(RatesSource, UnknownSourceIsAUsageError) {
  // An unknown, a missing and an empty value. run() adds --workdir at the end, so in the second
  // row the word after --source is "--workdir" and not the end of the line.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"rates", "--source", "el"},
                                               {"calc", "1USD=", "--source"}, {"rates", "--source="}}) {
    const CommandRun result = run(args);
    EXPECT_EQ(result.status, 2) << args.back();
    EXPECT_TRUE(result.err.starts_with("--source bank ya da manual bekliyor\n")) << result.err;
  }
}

}  // namespace
}  // namespace zelvo
