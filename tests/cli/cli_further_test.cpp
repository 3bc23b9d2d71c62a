// `zelvo calc` and `zelvo rates --all` with the further currencies of the stored
// bulletin (kur.xml beside the kur.raw made from it).

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "cli/cli.h"
#include "archive/archive_files.h"
#include "manual/manual_file.h"
#include "rates/cp1254.h"
#include "rates/file_io.h"
#include "rates/startup_load.h"
#include "tests/support/test_folder.h"
#include "update/bulletin_rates.h"
#include "update/stored_update.h"

namespace zelvo {
namespace {

// Rates are given as forex buying and selling, then banknote buying and selling. The name is
// turned from UTF-8 into code page 1254, and banknote rates left out stay empty strings.
BulletinCurrency entry(std::string code, const char* name, std::string unit, std::string fb,
                       std::string fs, std::string bb = "", std::string bs = "") {
  return {std::move(code), utf8ToCp1254(name), std::move(unit), std::move(fb), std::move(fs),
          std::move(bb), std::move(bs)};
}

// USD has all four rates, RUB and AED only the forex pair, XDR only forex buying; the tests below
// lean on these gaps. kXml repeats the same figures, so a change here has to be made there too.
const Bulletin& bulletin2026() {
  static const Bulletin b{Date{2026, 9, 28}, "2026/182",
                          {entry("USD", "ABD DOLARI", "1", "48.9008", "48.9889", "48.8666", "49.0624"),
                           entry("RUB", "RUS RUBLESİ", "1", "0.57614", "0.58367"),
                           entry("AED", "BİRLEŞİK ARAP EMİRLİKLERİ DİRHEMİ", "1", "13.2397", "13.3128"),
                           entry("XDR", "ÖZEL ÇEKME HAKKI (SDR)", "1", "66.8215", "")}};
  return b;
}

// The same bulletin as the bank writes it: kur.xml after an update from it.
constexpr std::string_view kXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<Tarih_Date Tarih="28.09.2026" Date="09/28/2026" Bulten_No="2026/182">
<Currency CrossOrder="0" Kod="USD" CurrencyCode="USD"><Unit>1</Unit><Isim>ABD DOLARI</Isim><ForexBuying>48.9008</ForexBuying><ForexSelling>48.9889</ForexSelling><BanknoteBuying>48.8666</BanknoteBuying><BanknoteSelling>49.0624</BanknoteSelling></Currency>
<Currency CrossOrder="1" Kod="RUB" CurrencyCode="RUB"><Unit>1</Unit><Isim>RUS RUBLESİ</Isim><ForexBuying>0.57614</ForexBuying><ForexSelling>0.58367</ForexSelling><BanknoteBuying></BanknoteBuying><BanknoteSelling></BanknoteSelling></Currency>
<Currency CrossOrder="2" Kod="AED" CurrencyCode="AED"><Unit>1</Unit><Isim>BİRLEŞİK ARAP EMİRLİKLERİ DİRHEMİ</Isim><ForexBuying>13.2397</ForexBuying><ForexSelling>13.3128</ForexSelling><BanknoteBuying></BanknoteBuying><BanknoteSelling></BanknoteSelling></Currency>
<Currency CrossOrder="3" Kod="XDR" CurrencyCode="XDR"><Unit>1</Unit><Isim>ÖZEL ÇEKME HAKKI (SDR)</Isim><ForexBuying>66.8215</ForexBuying><ForexSelling></ForexSelling><BanknoteBuying></BanknoteBuying><BanknoteSelling></BanknoteSelling></Currency>
</Tarih_Date>
)";

class FurtherCommands : public ::testing::Test {
 protected:
  // Leaves the folder as an update would: kur.xml, and kur.raw with the page followed by a record
  // line computed from that same XML. If the two come from different texts, the further currencies
  // are refused.
  void SetUp() override {
    ASSERT_TRUE(writeFileAtomically(folder_ / kBulletinFile, std::string(kXml)));
    ASSERT_TRUE(writeFileAtomically(folder_ / kStoredPageFile,
                                    collectedText("127.0.0.1", bulletinPage(bulletin2026())) + bulletinRecordLine(kXml)));
  }

  struct Result {
    int status;
    std::string out, err;
  };
  Result run(std::vector<std::string> args) {
    args.insert(args.end(), {"--workdir", folder_.string()});
    std::istringstream in;
    std::ostringstream out, err;
    const int status = runCommandLine(args, in, out, err, systemClock());
    return {status, out.str(), err.str()};
  }

  test_support::TestFolder scratch_;
  // A reference into scratch_, so it has to be declared after it: members are initialised in order
  // of declaration.
  const std::filesystem::path& folder_ = scratch_.path();
};

TEST_F(FurtherCommands, CalcTakesEveryCodeOfTheBulletin) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out, errPart;
  };
  // Kind alis takes forex buying: 1AED+1USD is 13.2397 + 48.9008 = 62.1405, and 1USD in AED is
  // 48.9008 / 13.2397. Kind 0 asks for banknote buying, which RUB lacks, so forex buying serves
  // (100 x 0.57614 = 57.614) with a notice and status 0. XDR has no selling rate and fails with
  // status 1. An unknown code gives status 2 as the value of --result, but status 1 inside the
  // expression.
  const std::vector<Case> cases = {
      {{"calc", "1AED+1USD=", "--kind", "alis"}, 0, "62.1405TRL\n", ""},
      {{"calc", "100RUB=", "--kind", "alis"}, 0, "57.614TRL\n", ""},
      {{"calc", "1USD=", "--kind", "alis", "--result", "aed"}, 0, "3.69349758680332635AED\n", ""},
      {{"calc", "100RUB=", "--kind", "0"}, 0, "57.614TRL\n",
       "Bu tipin Efektif Alış bedeli belli değil Alış bedeli kullanılıyor."},
      {{"calc", "1XDR=", "--kind", "satis"}, 1, "", "XDR için geçerli kur yok."},
      {{"calc", "1USD=", "--result", "CNY"}, 2, "", "Bilinmeyen para birimi: CNY"},
      {{"calc", "1XYZ="}, 1, "", "XYZ bilinmeyen para birimi."},
  };
  for (const Case& c : cases) {
    const Result r = run(c.args);
    EXPECT_EQ(r.status, c.status) << c.args[1];
    EXPECT_EQ(r.out, c.out) << c.args[1];
    // An empty errPart demands a silent standard error; searching for "" would succeed on whatever
    // was written.
    if (c.errPart.empty())
      EXPECT_EQ(r.err, "") << c.args[1];
    else
      EXPECT_NE(r.err.find(c.errPart), std::string::npos) << c.args[1] << ": " << r.err;
  }
}

TEST_F(FurtherCommands, RatesAllListsThemAfterThe18) {
  const Result r = run({"rates", "--all"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Bülten 2026/182"), std::string::npos) << r.out;
  // The leading newline ties the code to the start of a row. ILS is the last of the 18, so RUB has
  // to come after it.
  const std::size_t ils = r.out.find("\nILS");
  const std::size_t rub = r.out.find("\nRUB  1      RUS RUBLESİ ");
  ASSERT_NE(ils, std::string::npos);
  ASSERT_NE(rub, std::string::npos) << r.out;
  EXPECT_LT(ils, rub);
  EXPECT_NE(r.out.find("0.57614        0.58367\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nXDR  1      ÖZEL ÇEKME HAKKI (SDR)"), std::string::npos);
  EXPECT_EQ(run({"rates"}).out.find("\nRUB"), std::string::npos);  // without --all, the 18
}

// A kur.xml that kur.raw does not record (here one byte longer, as if another update
// had written it) gives none of its currencies, and every use of them says why.
TEST_F(FurtherCommands, AKurXmlOfAnotherPageGivesNoneAndSaysWhy) {
  std::string another(kXml);  // built in place: GCC 12 warns falsely (-Warray-bounds) about `a + " "`
  another += ' ';
  ASSERT_TRUE(writeFileAtomically(folder_ / kBulletinFile, another));
  const std::string why = "kur.xml saklı kurlarla eşleşmiyor; ";
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  // The message names the currency that cannot be had: 1USD+1aed= fails on AED, not on USD, and
  // writes the code in capitals though it was typed in small letters.
  const std::vector<Case> cases = {
      {{"calc", "100RUB="}, 1, "zelvo: " + why + "RUB kuru kullanılamıyor, güncelleyin.\n"},
      {{"calc", "1USD+1aed="}, 1, "zelvo: " + why + "AED kuru kullanılamıyor, güncelleyin.\n"},
      {{"calc", "1USD=", "--result", "XDR"}, 1, "zelvo: " + why + "XDR kuru kullanılamıyor, güncelleyin.\n"},
      // Codes that bulletin does not have either are still unknown.
      {{"calc", "1XYZ="}, 1, "zelvo: XYZ bilinmeyen para birimi.\n"},
  };
  for (const Case& c : cases) {
    const Result r = run(c.args);
    EXPECT_EQ(r.status, c.status) << c.args[1];
    EXPECT_EQ(r.out, "") << c.args[1];
    EXPECT_EQ(r.err, c.err) << c.args[1];
  }
  EXPECT_EQ(run({"calc", "1USD=", "--kind", "alis"}).out, "48.9008TRL\n");  // the 18 as ever

  const Result all = run({"rates", "--all"});
  ASSERT_EQ(all.status, 0) << all.err;
  const std::size_t ils = all.out.find("\nILS");
  ASSERT_NE(ils, std::string::npos) << all.out;
  // ils points at the newline before the row, so the search starts one further on to find the
  // newline that ends it. What follows must be the notice alone, on standard output and without
  // the "zelvo: " of the calc errors.
  const std::size_t afterIls = all.out.find('\n', ils + 1);
  EXPECT_EQ(all.out.substr(afterIls + 1),
            why + "bültenin öteki dövizleri gösterilemiyor, güncelleyin.\n");
  EXPECT_EQ(run({"rates"}).out.find(why), std::string::npos);  // the 18 alone lack nothing
}

// A name of any length from the bulletin is cut to the name column, counted in
// characters (Turkish letters are two bytes in UTF-8), the cut marked with "…"; the
// columns after it stay where they are.
TEST_F(FurtherCommands, RatesAllCutsLongNamesToTheColumn) {
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). "Ğ" is C4 9E: C4 & C0 is C0
  // and counts, 9E & C0 is 80 and does not, which makes one character.
  const auto utf8Length = [](const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char ch) {
      return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    }));
  };
  std::string hostile;
  for (int i = 0; i < 150; ++i) hostile += "ĞÜŞİÖÇ";  // 900 characters: within a text's bound
  const std::string exact = "ÇİN YUANI ÇİN YUANI ÇİN";  // 23 characters: fits as it is
  ASSERT_EQ(utf8Length(exact), 23u);
  std::string xml(kXml);
  // replace works in bytes, hence the size of the string and not its number of characters: "RUS
  // RUBLESİ" is 11 characters but 12 bytes.
  xml.replace(xml.find("RUS RUBLESİ"), std::string("RUS RUBLESİ").size(), hostile);
  xml.replace(xml.find("ÖZEL ÇEKME HAKKI (SDR)"), std::string("ÖZEL ÇEKME HAKKI (SDR)").size(), exact);
  ASSERT_TRUE(writeFileAtomically(folder_ / kBulletinFile, xml));
  // The record line is made anew from the changed XML; with the old one both currencies would be
  // refused, as in the test before.
  ASSERT_TRUE(writeFileAtomically(folder_ / kStoredPageFile, collectedText("127.0.0.1", bulletinPage(bulletin2026())) +
                                                                 bulletinRecordLine(xml)));
  const Result r = run({"rates", "--all"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream lines(r.out);
  std::size_t longest = 0;
  for (std::string line; std::getline(lines, line);) longest = std::max(longest, utf8Length(line));
  const std::size_t heading = r.out.find("Kod  Birim  Ad");
  ASSERT_NE(heading, std::string::npos);
  // The heading is itself one of the lines measured, so longest cannot be less than its width;
  // equality means that no row runs past it.
  EXPECT_EQ(longest, utf8Length(r.out.substr(heading, r.out.find('\n', heading) - heading))) << r.out;
  // 22 characters and the "…" fill the 23 of the column, the width that exact takes uncut, so both
  // rows have the same run of blanks before the first rate.
  const std::string cut = "ĞÜŞİÖÇĞÜŞİÖÇĞÜŞİÖÇĞÜŞİ";  // the first 22 characters
  ASSERT_EQ(utf8Length(cut), 22u);
  EXPECT_NE(r.out.find("\nRUB  1      " + cut + "…         0.57614        0.58367\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nXDR  1      " + exact + "         66.8215\n"), std::string::npos) << r.out;
}

TEST(FurtherCurrenciesOfOtherSources, ManualAndArchivedRatesCarryNoneOfTheBanks) {
  const RateSet bank = bulletinRates(bulletin2026());
  // Without this the loop below would prove nothing: a bank set with no further currencies has
  // none to pass on.
  ASSERT_FALSE(bank.further.empty());
  const RateSet manual = manual::manualRateSet(bank, bank, {});
  const RateSet archived = archive::archivedRatesOver(bank, bank);
  for (const RateSet* rates : {&manual, &archived}) {
    EXPECT_TRUE(rates->further.empty());
    EXPECT_EQ(rates->bulletinNumber, "");
  }
}

}  // namespace
}  // namespace zelvo
