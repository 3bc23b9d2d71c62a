// The further currencies of the stored bulletin reach the rates only while kur.raw
// records kur.xml; otherwise the rates say why they have none, instead of losing them
// without a word.

#include "update/stored_extras.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "rates/cp1254.h"
#include "rates/default_page.h"
#include "rates/file_io.h"
#include "rates/startup_load.h"
#include "tests/support/test_folder.h"
#include "update/bulletin.h"
#include "update/bulletin_xml.h"
#include "update/stored_update.h"

namespace zelvo {
namespace {

// A bulletin of USD and two further currencies, in `encoding` with `extra` in RUB's name.
std::string bulletinXml(const std::string& day, const std::string& encoding = "UTF-8", const std::string& extra = "") {
  // `day` has two digits with a leading zero: "04" gives Tarih 04.01.2010 and Bulten_No 2010/4,
  // since substr drops the first character. RUB and CNY carry no banknote rates, and `extra` goes
  // into RUB's name as raw bytes, whatever `encoding` declares.
  return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\n<Tarih_Date Tarih=\"" + day +
         ".01.2010\" Bulten_No=\"2010/" + day.substr(1) +
         "\">\n"
         "<Currency Kod=\"USD\"><Unit>1</Unit><Isim>ABD DOLARI</Isim><ForexBuying>1.4810</ForexBuying>"
         "<ForexSelling>1.4881</ForexSelling><BanknoteBuying>1.4800</BanknoteBuying><BanknoteSelling>1.4903"
         "</BanknoteSelling></Currency>\n"
         "<Currency Kod=\"RUB\"><Unit>1</Unit><Isim>RUS RUBLESI" + extra + "</Isim><ForexBuying>0.0490</ForexBuying>"
         "<ForexSelling>0.0497</ForexSelling></Currency>\n"
         "<Currency Kod=\"CNY\"><Unit>1</Unit><Isim>CIN YUANI</Isim><ForexBuying>0.2169</ForexBuying>"
         "<ForexSelling>0.2180</ForexSelling></Currency>\n</Tarih_Date>\n";
}

// Stores `xml` and its page as an update does.
void store(const std::filesystem::path& folder, const std::string& xml) {
  const std::optional<Bulletin> bulletin = readBulletinXml(xml, nullptr);
  ASSERT_TRUE(bulletin);
  RecordingSink notes;
  RateSet rates;
  // The page is derived from the same XML it is stored with, so the two files match. An empty
  // result means success. A failed ASSERT leaves only this helper, not the test that called it.
  ASSERT_FALSE(storeAndLoad(folder, {collectedText("http://h/kurlar/today.xml", bulletinPage(*bulletin)), xml},
                            notes, rates));
}

TEST(StoredExtras, SayWhyTheBulletinsCurrenciesAreMissing) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    FurtherSource source;
    // `further` is what reaches the rates; `withheld` names the codes that a readable but
    // unrecorded kur.xml would have given.
    std::vector<std::string> further, withheld;
  };
  const std::string day4 = bulletinXml("04"), day5 = bulletinXml("05");
  const Case cases[] = {
      {"pair_as_stored", [&](const auto& f) { store(f, day4); }, FurtherSource::Bulletin, {"RUB", "CNY"}, {}},
      // Two updates at once: one's kur.xml beside the other's kur.raw.
      {"kur_xml_of_another_update",
       [&](const auto& f) {
         // kur.raw records the XML of the 4th, so that of the 5th does not match; it can still be
         // read, so its codes are reported as withheld.
         store(f, day4);
         ASSERT_TRUE(writeFileAtomically(f / kBulletinFile, day5));
       },
       FurtherSource::NotRecorded, {}, {"RUB", "CNY"}},
      {"kur_xml_gone",
       [&](const auto& f) {
         // The page still records a bulletin, so its absence is reported, unlike in
         // classic_page_alone, where the page names none.
         store(f, day4);
         std::filesystem::remove(f / kBulletinFile);
       },
       FurtherSource::NotRecorded, {}, {}},
      {"kur_xml_not_a_bulletin",
       [&](const auto& f) {
         store(f, day4);
         ASSERT_TRUE(writeFileAtomically(f / kBulletinFile, "<html>"));
       },
       FurtherSource::NotRecorded, {}, {}},
      {"classic_page_with_a_kur_xml_left_beside_it",
       [&](const auto& f) {
         // The classic page carries no record at all, so even a well-formed kur.xml beside it is
         // not used.
         ASSERT_TRUE(writeFileAtomically(f / kStoredPageFile, withCrLf(defaultPage())));
         ASSERT_TRUE(writeFileAtomically(f / kBulletinFile, day4));
       },
       FurtherSource::NotRecorded, {}, {"RUB", "CNY"}},
      {"classic_page_alone",
       [&](const auto& f) { ASSERT_TRUE(writeFileAtomically(f / kStoredPageFile, withCrLf(defaultPage()))); },
       FurtherSource::None, {}, {}},
      // Stored by a reader that took what this one refuses (0x81 in windows-1254).
      {"recorded_but_no_longer_read",
       [&](const auto& f) {
         store(f, day4);
         const std::string refused = bulletinXml("04", "windows-1254", "\x81");
         ASSERT_FALSE(readBulletinXml(refused, nullptr));
         std::string page = *readFileBytes(f / kStoredPageFile);
         // Rewrites the record at the end of the page to fit the refused XML. Without this the two
         // files would not match and the case would end as NotRecorded instead of Unreadable.
         page.replace(page.rfind("<!-- kur.xml"), std::string::npos, bulletinRecordLine(refused));
         ASSERT_TRUE(writeFileAtomically(f / kStoredPageFile, page));
         ASSERT_TRUE(writeFileAtomically(f / kBulletinFile, refused));
       },
       FurtherSource::Unreadable, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TestFolder folder(std::string("StoredExtras_") + c.name);
    c.make(folder.path());
    RecordingSink notes;
    RateSet rates;
    // The page is loaded first; the extras are then added to the set it filled.
    ASSERT_EQ(loadCentralBankRates(folder.path(), notes, rates).status, LoadStatus::Loaded);
    rates.further.push_back({"OLD", "", "1", {}});  // a set loaded before keeps nothing of it
    EXPECT_EQ(addStoredBulletinExtras(folder.path(), rates), c.source);
    EXPECT_EQ(rates.furtherSource, c.source);
    std::vector<std::string> further;
    // The codes are compared in bulletin order; USD is not among them because its rates come from
    // the page.
    for (const FurtherCurrency& f : rates.further) further.push_back(f.code);
    EXPECT_EQ(further, c.further);
    EXPECT_EQ(rates.withheldFurther, c.withheld);
    // The 18 always come from kur.raw alone.
    EXPECT_EQ(rates.value(0, 0), std::string(c.name).starts_with("classic") ? defaultPageRates().value(0, 0)
                                                                            : "1.4810");
    // A text is due only when something is missing: Bulletin and None both give an empty one.
    const std::string text = cp1254ToUtf8(furtherMissingText(rates.furtherSource));
    if (c.source == FurtherSource::NotRecorded)
      EXPECT_EQ(text, "kur.xml saklı kurlarla eşleşmiyor; bültenin öteki dövizleri gösterilemiyor, güncelleyin.");
    else if (c.source == FurtherSource::Unreadable)
      EXPECT_EQ(text, "kur.xml bir kur bülteni olarak okunamıyor; bültenin öteki dövizleri gösterilemiyor, "
                      "güncelleyin.");
    else
      EXPECT_EQ(text, "");
  }
}

}  // namespace
}  // namespace zelvo
