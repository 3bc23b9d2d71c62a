#include "cli/cli_calc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli/cli.h"
#include "command/command_options.h"
#include "command/rate_options.h"
#include "rates/cp1254.h"
#include "rates/default_page.h"
#include "rates/file_io.h"
#include "rates/rate_file.h"
#include "tests/support/test_folder.h"

namespace zelvo {
namespace {

class CalcCommand : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch_ = new test_support::TestFolder();
    folder_ = scratch_->path();
    std::istringstream in;
    std::ostringstream out, err;
    ASSERT_EQ(runCommandLine({"rates", "--workdir", folder_.string()}, in, out, err, systemClock()), 0);
  }
  static void TearDownTestSuite() {
    delete scratch_;
    scratch_ = nullptr;
  }

  struct Result {
    int status;
    std::string out;
    std::string err;
  };
  static Result calc(std::vector<std::string> args, const std::string& input = "") {
    args.insert(args.begin(), "calc");
    args.insert(args.end(), {"--workdir", folder_.string()});
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = runCommandLine(args, in, out, err, systemClock());
    return {status, out.str(), err.str()};
  }
  static test_support::TestFolder* scratch_;
  static std::filesystem::path folder_;
};
test_support::TestFolder* CalcCommand::scratch_ = nullptr;
std::filesystem::path CalcCommand::folder_;

TEST_F(CalcCommand, PrintsTheResultTheAreaWouldInsert) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;
    std::string errPart;  // empty: nothing on standard error
  };
  const Case cases[] = {
      {{"2USD+5EUR="}, 0, "12,042,463TRL\n", ""},
      {{"2USD+5EUR"}, 0, "12,042,463TRL\n", ""},  // the closing "=" is added
      {{"2USD+5EUR=", "--result", "USD"}, 0, "8.04899996257044776USD\n", ""},
      {{"--result", "trl", "2USD=2,992,288TRL+1USD="}, 0, "4,488,432TRL\n", ""},
      {{"1USD-2USD="}, 0, "0TRL\n", "UYARI: İşlem sonucu Para birimi negatif degere ulaştı."},
      {{"1BGL=", "--kind", "ALIŞ"}, 0, "869,959TRL\n", "Bu tipin Alış bedeli belli değil"},
      {{"1USD=", "--kind", "3"}, 0, "1,504,413TRL\n", ""},
      {{"5USD/0USD="}, 1, "Hata:Pozitif sonsuzluk.\n", ""},
      {{"2x="}, 1, "", "Dizim hatası!"},
      {{"2USD:3="}, 1, "", "Hatalı karakter"},
      // A "," separates thousands only before groups of three digits; "50,5" (meant as
      // 50.5) used to give 755,552,720TRL, the value of 505 USD.
      {{"1,000USD="}, 0, "1,496,144,000TRL\n", ""},
      {{"1000USD="}, 0, "1,496,144,000TRL\n", ""},
      {{"50,5USD="}, 1, "", "Geçersiz miktar: 50,5 (ondalık ayırıcı nokta: 50.5)\n"},
      {{"2USD+1,23,4EUR"}, 1, "", "Geçersiz miktar: 1,23,4 (virgül yalnız üç basamaklı"},
  };
  for (const Case& k : cases) {
    const Result r = calc(k.args);
    EXPECT_EQ(r.status, k.status) << k.args[0];
    EXPECT_EQ(r.out, k.out) << k.args[0];
    if (k.errPart.empty())
      EXPECT_EQ(r.err, "") << k.args[0];
    else
      EXPECT_NE(r.err.find(k.errPart), std::string::npos) << k.args[0] << ": " << r.err;
  }
}

TEST_F(CalcCommand, ReadsOneTextPerLineFromStandardInput) {
  const Result ok = calc({"--kind", "efektif-satış"}, "1USD=\r\n2USD+5EUR=\n");
  EXPECT_EQ(ok.status, 0);
  EXPECT_EQ(ok.out, "1,506,670TRL\n12,127,185TRL\n");

  const Result mixed = calc({}, "1USD=\n2?=\n1EUR=\n");
  EXPECT_EQ(mixed.status, 1);
  EXPECT_EQ(mixed.out, "1,496,144TRL\n\n1,810,035TRL\n");
  EXPECT_NE(mixed.err.find("Hatalı karakter"), std::string::npos);

  const Result comma = calc({}, "50,5USD=\n50.5USD=\n");
  EXPECT_EQ(comma.status, 1);
  EXPECT_EQ(comma.out, "\n75,555,272TRL\n");
  EXPECT_EQ(comma.err, "zelvo: Geçersiz miktar: 50,5 (ondalık ayırıcı nokta: 50.5)\n");
}

// A warning every term raises is printed once per calculation, not once per term.
TEST_F(CalcCommand, PrintsEachDistinctMessageOncePerLine) {
  const std::string substitution = "Bu tipin Alış bedeli belli değil";
  const auto count = [&](const std::string& err) {
    std::size_t n = 0;
    for (std::size_t at = err.find(substitution); at != std::string::npos;
         at = err.find(substitution, at + 1))
      ++n;
    return n;
  };
  const Result one = calc({"1USD+1USD+1USD+1USD=", "--kind", "ALIŞ", "--result", "BGL"});
  EXPECT_EQ(one.status, 0);
  EXPECT_EQ(count(one.err), 1u) << one.err;
  const Result lines = calc({"--kind", "2", "--result", "BGL"}, "1USD+1USD=\n1EUR+1EUR+1EUR=\n");
  EXPECT_EQ(lines.status, 0);
  EXPECT_EQ(count(lines.err), 2u) << lines.err;
}

TEST_F(CalcCommand, RefusesBadOptions) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"1USD=", "--kind", "7"}, {"1USD=", "--result", "XYZ"},
        {"1USD=", "--kind"}, {"1USD=", "2USD="}, {"1USD=", "--bogus"}}) {
    const Result r = calc(args);
    EXPECT_EQ(r.status, 2) << args.back();
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("Kullanım: zelvo calc"), std::string::npos);
  }
}

// A page without some currencies' rows: a calculation that needs one of them fails with
// one message naming it, never a result that counted it as 0.
TEST_F(CalcCommand, CurrencyWithoutARateFailsWithItsName) {
  const test_support::TestFolder pageFolder("no_ils");
  ASSERT_TRUE(writeFileAtomically(pageFolder.path() / "kur.raw",
                                  defaultPage().substr(0, defaultPage().find("ILS "))));
  std::istringstream in;
  std::ostringstream out, err;
  EXPECT_EQ(runCommandLine({"calc", "1USD+1ILS=", "--workdir", pageFolder.path().string()}, in,
                           out, err, systemClock()),
            1);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "Uyarı: Sayfada okunamayan kurlar: ILS\nzelvo: ILS için geçerli kur yok.\n");
}

// A rate of 0 (a hand edit of kur.raw or elsonuc.ini, or an archive written by an older
// version for a bulletin without BGL: unit 0 and rates 0) is no rate, and letters that
// name no currency are no lira: each stops the calculation with one message naming the
// currency, nothing on standard output, status 1, from every source of rates.
TEST_F(CalcCommand, ZeroRatesAndUnknownCodesFailFromEverySource) {
  const test_support::TestFolder work("zero_rates");
  const std::filesystem::path& folder = work.path();
  std::string page = defaultPage();
  page.replace(page.find("1,496,144"), 9, "0");  // USD EFEKTİF ALIŞ
  ASSERT_TRUE(writeFileAtomically(folder / "kur.raw", page));

  RateSet manual = defaultPageRates();
  manual.setValue(0, 2, "0.00");  // USD EFEKTİF ALIŞ
  manual.setValue(17, 0, "");     // ILS: "-" in the file
  ASSERT_TRUE(writeFileAtomically(folder / "elsonuc.ini",
                                  formatRateLines(manual, UnitColumn::AllOnes) + "El ile 15/12/2026  07:30\r\n"));

  RateSet old = defaultPageRates();
  old.setUnit(12, "0");
  old.setValue(12, 0, "0");
  old.setValue(12, 1, "0");
  std::filesystem::create_directory(folder / "Arşiv");
  ASSERT_TRUE(writeFileAtomically(folder / "Arşiv" / "T27082004-1.ars",
                                  formatRateLines(old, UnitColumn::FromSet) +
                                      utf8ToCp1254("T.C.M.B 27 AĞUSTOS 2004 15:30 \r\n")));

  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {"bank_zero", {"2USD+1EUR="}, "zelvo: USD için geçerli kur yok.\n"},
      {"bank_zero_as_result_currency", {"1EUR=", "--result", "USD"}, "zelvo: USD için geçerli kur yok.\n"},
      {"bank_unknown_code", {"1XYZ+1USD="}, "zelvo: XYZ bilinmeyen para birimi.\n"},
      {"manual_zero", {"2USD+1EUR=", "--source", "manual"}, "zelvo: USD için geçerli kur yok.\n"},
      {"manual_placeholder", {"1ILS=", "--source", "manual"}, "zelvo: ILS için geçerli kur yok.\n"},
      {"manual_unknown_code", {"1EUR+2ABC=", "--source", "manual"}, "zelvo: ABC bilinmeyen para birimi.\n"},
      {"archive_old_zero_unit_and_rates", {"1BGL=", "--archive", "T27082004-1.ars"}, "zelvo: BGL için geçerli kur yok.\n"},
      {"archive_unknown_code", {"1EUR+1XYZ=", "--archive", "T27082004-1.ars"}, "zelvo: XYZ bilinmeyen para birimi.\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::vector<std::string> args = {"calc"};
    args.insert(args.end(), k.args.begin(), k.args.end());
    args.insert(args.end(), {"--workdir", folder.string()});
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(runCommandLine(args, in, out, err, systemClock()), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), k.err);
  }
  // A term without letters is still an amount in the result currency, and the rates
  // that are there still work.
  std::istringstream in;
  std::ostringstream out, err;
  EXPECT_EQ(runCommandLine({"calc", "1000+1EUR=", "--workdir", folder.string()}, in, out, err, systemClock()), 0) << err.str();
  EXPECT_EQ(out.str(), "1,811,035TRL\n");
}

// An argument meant as text that is not UTF-8 is refused whole with status 2; it is never
// read with its bad bytes decoded ("\xC0\xAB" is an overlong "+"). File names are bytes
// and are not checked.
TEST_F(CalcCommand, RefusesArgumentsThatAreNotUtf8) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string shown;
  };
  const Case cases[] = {
      {"overlong_plus", {"1USD\xC0\xAB" "2EUR="}, "1USD??2EUR="},
      {"surrogate", {"1USD+\xED\xA0\x80="}, "1USD+??" "?="},
      {"stray_byte_in_kind", {"1USD=", "--kind", "AL\xDE"}, "AL?"},
      {"cut_in_result_code", {"1USD=", "--result", "EU\xC3"}, "EU?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = calc(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "Hata: argüman geçerli UTF-8 değil: " + c.shown + "\n");
  }
}

// Bytes from files and input lines reach the terminal with control characters replaced:
// an escape sequence in the page's title cannot clear the screen.
TEST_F(CalcCommand, ControlCharactersFromFilesAndInputAreReplaced) {
  const test_support::TestFolder pageFolder("control_characters");
  std::string page = defaultPage();
  page.replace(page.find("<H3>    27") + 8, 2, "\x1B[2J\a");
  ASSERT_TRUE(writeFileAtomically(pageFolder.path() / "kur.raw", page));
  std::istringstream in;
  std::ostringstream out, err;
  ASSERT_EQ(runCommandLine({"rates", "--workdir", pageFolder.path().string()}, in, out, err, systemClock()), 0);
  EXPECT_TRUE(out.str().starts_with("Tarih: ?[2J? AĞUSTOS 20  Saat: 15:30")) << out.str();  // a 16-character field

  const Result typed = calc({}, "2\x1B[2J=\n");
  EXPECT_EQ(typed.status, 1);
  EXPECT_EQ(typed.err, "zelvo: Hatalı karakter:?\n");
  EXPECT_EQ(withoutControlCharacters("a\tb\nc\x7F\xDD", true), "a?b\nc?\xDD");
  EXPECT_EQ(withoutControlCharacters("a\nb", false), "a?b");
}

TEST(CalcOptions, NamesOfKindsAndCurrencies) {
  constexpr RateType kEfektifAlis = RateType::EfektifAlis, kEfektifSatis = RateType::EfektifSatis;
  const std::pair<const char*, std::optional<RateType>> kinds[] = {
      {"0", kEfektifAlis}, {"3", RateType::Satis}, {"EFEKTİF ALIŞ", kEfektifAlis},
      {"efektif-satış", kEfektifSatis}, {"EFEKTIF_SATIS", kEfektifSatis}, {"alis", RateType::Alis},
      {"Satış", RateType::Satis}, {"4", std::nullopt}, {"", std::nullopt}, {"ALIŞVERİŞ", std::nullopt}};
  for (const auto& [text, kind] : kinds) EXPECT_EQ(parseRateKind(text), kind) << text;
  const std::pair<const char*, std::optional<std::string>> codes[] = {
      {"TRL", "TRL"}, {"usd", "USD"}, {"Eur", "EUR"}, {"ILS", "ILS"}, {"XYZ", std::nullopt}, {"US", std::nullopt}};
  for (const auto& [text, code] : codes) EXPECT_EQ(parseResultCurrency(text), code) << text;
}

}  // namespace
}  // namespace zelvo
