// On a Turkish desktop the process locale is tr_TR.UTF-8 (Qt sets it from the
// environment), and there the C library's case mapping is not ASCII's: tolower('I')
// stays 'I'. Every bulletin declared "ISO-8859-9" was once refused for that. Here the
// process locale is set to Turkish, whatever the environment says, and the bank's real
// ISO-8859-9 bulletin is read and made into rates as an update does.

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "rates/cp1254.h"
#include "update/bulletin_rates.h"
#include "update/bulletin_xml.h"

namespace zelvo {
namespace {

std::string dataFile(const char* name) {
  std::ifstream in(std::filesystem::path(ZELVO_UPDATE_TEST_DATA) / name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class TurkishLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* before = std::setlocale(LC_ALL, nullptr);
    saved_ = before != nullptr ? before : "C";
    ASSERT_NE(std::setlocale(LC_ALL, "tr_TR.UTF-8"), nullptr) << "setup.sh makes the tr_TR.UTF-8 locale";
    // The trap is set: the C library no longer maps 'I' to 'i'.
    ASSERT_NE(std::tolower('I'), 'i');
  }
  void TearDown() override { std::setlocale(LC_ALL, saved_.c_str()); }

 private:
  std::string saved_;
};

TEST_F(TurkishLocale, TheRealIso88599BulletinReadsWhole) {
  const std::string bytes = dataFile("today-2015-12-04.xml");
  ASSERT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-9\"?>", 0), 0u);
  std::string why;
  const std::optional<Bulletin> bulletin = readBulletinXml(bytes, &why);
  ASSERT_TRUE(bulletin) << cp1254ToUtf8(why);
  EXPECT_EQ(bulletin->currencies.size(), 18u);
  EXPECT_EQ((bulletin->date), (Date{2015, 12, 4}));

  const RateSet rates = bulletinRates(*bulletin);
  EXPECT_EQ(rates.bulletinNumber, "2015/231");
  EXPECT_EQ(rates.value(currencyByCode("USD"), 0), "2.8921");
  EXPECT_EQ(rates.pageDate, "04/12/2015");
  // The Turkish names of the further currencies come through (İ, Ş, Ü of ISO-8859-9).
  std::string names;
  for (const FurtherCurrency& f : rates.further) names += cp1254ToUtf8(f.name) + "|";
  EXPECT_NE(names.find("RUS RUBLESİ"), std::string::npos) << names;
}

// Every declared name with an "I" in it, as the bank and others spell it.
TEST_F(TurkishLocale, EncodingNamesWithAnIAreKnown) {
  for (const char* name : {"ISO-8859-9", "ISO8859-9", "LATIN5", "ISO-8859-1", "LATIN1", "US-ASCII", "ASCII"}) {
    const std::string bytes = "<?xml version=\"1.0\" encoding=\"" + std::string(name) +
                              "\"?><Tarih_Date Tarih=\"04.12.2015\"><Currency Kod=\"USD\"><Isim>ABD DOLARI</Isim>"
                              "</Currency></Tarih_Date>";
    std::string why;
    EXPECT_TRUE(readBulletinXml(bytes, &why)) << name << ": " << cp1254ToUtf8(why);
  }
}

}  // namespace
}  // namespace zelvo
