// The bank's real bulletins are read exactly, in either encoding, and become pages with
// their rates; anything that is not a whole bulletin is refused with its reason.

#include "update/bulletin_xml.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>

#include <optional>
#include <string>
#include <vector>

#include "rates/cp1254.h"
#include "rates/page_parser.h"
#include "tests/update/update_test_data.h"

namespace zelvo {
namespace {

// Feeds recorded and handmade documents to readBulletinXml and compares the Bulletin it returns,
// or the reason it gives for refusing, with fixed expectations. The recorded ones also go on
// through bulletinPage into parsePageRates and parsePageDates, so a wrong value can show in the
// entry's fields or in the RateSet built from them. Bulletin texts and reasons come in code page
// 1254 while the literals here are UTF-8, so one side is converted before texts with Turkish
// letters are compared.
std::string cp(const char* utf8) { return utf8ToCp1254(utf8); }

// The view points into the caller's QByteArray and carries its size, so a NUL byte would not end
// the document early. whyNot may be null when only the result matters.
std::optional<Bulletin> readXml(const QByteArray& bytes, std::string* whyNot) {
  return readBulletinXml(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), whyNot);
}

// The pointer leads into the bulletin's own vector, so it is good only while that Bulletin lives
// unchanged. With a repeated code the first entry wins, and an unknown code gives null, which
// callers have to check before fourOf.
const BulletinCurrency* entryOf(const Bulletin& b, const std::string& code) {
  for (const BulletinCurrency& entry : b.currencies)
    if (entry.code == code) return &entry;
  return nullptr;
}

// The order is that of the page's value positions: 0 forex buying, 1 forex selling, 2 banknote
// buying, 3 banknote selling. The test below compares the same list with set.value(0, p) by index,
// so both must keep this order.
std::vector<std::string> fourOf(const BulletinCurrency& e) {
  return {e.forexBuying, e.forexSelling, e.banknoteBuying, e.banknoteSelling};
}

TEST(BulletinXml, ReadsTheBanksBulletinsInEitherEncoding) {
  struct Case {
    const char* file;
    Date date;
    const char* number;
    std::size_t entries;
    std::vector<std::string> usd, jpy;
    const char* jpyUnit;
    std::vector<Currency> notPublished;
  };
  // Indices in the RateSet, not positions in the bulletin: the page report must name exactly these
  // six, in this order, for each of the three files.
  const std::vector<Currency> sixBanknoteOnly = {12, 13, 14, 15, 16, 17};
  const Case cases[] = {
      {"archive-2010-01-04.xml", {2010, 1, 4}, "2010/1", 13,
       {"1.4810", "1.4881", "1.4800", "1.4903"}, {"1.5920", "1.6026", "1.5861", "1.6087"}, "100",
       sixBanknoteOnly},
      {"today-2015-12-04.xml", {2015, 12, 4}, "2015/231", 18,
       {"2.8921", "2.8973", "2.8901", "2.9016"}, {"2.3488", "2.3644", "2.3401", "2.3734"}, "100",
       sixBanknoteOnly},
      {"today-2020-10-08.xml", {2020, 10, 8}, "2020/192", 20,
       {"7.8931", "7.9073", "7.8876", "7.9192"}, {"7.4287", "7.4779", "7.4012", "7.5063"}, "100",
       sixBanknoteOnly},
  };
  for (const Case& c : cases) {
    std::string why;
    const std::optional<Bulletin> b = readXml(test_support::updateTestData(c.file), &why);
    // Stops here on a refusal, since the lines below dereference the bulletin; the reason is
    // printed as UTF-8.
    ASSERT_TRUE(b) << c.file << ": " << cp1254ToUtf8(why);
    EXPECT_EQ(b->date, c.date) << c.file;
    EXPECT_EQ(b->number, c.number) << c.file;
    EXPECT_EQ(b->currencies.size(), c.entries) << c.file;
    ASSERT_TRUE(entryOf(*b, "USD") && entryOf(*b, "JPY")) << c.file;
    EXPECT_EQ(fourOf(*entryOf(*b, "USD")), c.usd) << c.file;
    EXPECT_EQ(fourOf(*entryOf(*b, "JPY")), c.jpy) << c.file;
    EXPECT_EQ(entryOf(*b, "JPY")->unit, c.jpyUnit) << c.file;

    // Through the page, every four-value currency has the bulletin's values.
    RateSet set;
    // The second half of the check starts here: the bulletin is written out as a page and parsed
    // back, so the writer and the page parser have to agree on the format.
    const std::string page = bulletinPage(*b);
    const PageReport report = parsePageRates(page, set);
    parsePageDates(page, set);
    EXPECT_TRUE(report.complete()) << c.file;
    EXPECT_EQ(report.notPublished, c.notPublished) << c.file;
    // Currency 0 is USD, so for 2020 positions 0 to 3 must hold 7.8931, 7.9073, 7.8876 and 7.9192.
    for (int p = 0; p < 4; ++p) EXPECT_EQ(set.value(0, p), c.usd[static_cast<std::size_t>(p)]) << c.file;
    EXPECT_EQ(set.unit(6), "100") << c.file;
    // Position 3 is the banknote selling value; indices 0 to 11 are the ones outside the
    // not-published list above.
    for (Currency k = 0; k < 12; ++k) EXPECT_NE(set.value(k, 3), "") << c.file << " " << k;
    // The page writes its date with slashes: characters 2 and 5 are the dots, so 04.01.2010
    // becomes 04/01/2010.
    EXPECT_EQ(set.pageDate, dottedText(c.date).replace(2, 1, "/").replace(5, 1, "/")) << c.file;
  }
}

TEST(BulletinXml, EmptyValuesAndPaddedTextsReadAsTheirContent) {
  const std::optional<Bulletin> b2015 = readXml(test_support::updateTestData("today-2015-12-04.xml"), nullptr);
  ASSERT_TRUE(b2015);
  // <BanknoteBuying>\n\t\t</BanknoteBuying>: empty, as <X/> and <X></X> are.
  const BulletinCurrency* irr = entryOf(*b2015, "IRR");
  ASSERT_TRUE(irr);
  // The blank values stay as empty strings in their places, so the list still has four items and
  // the forex values do not shift.
  EXPECT_EQ(fourOf(*irr), (std::vector<std::string>{"0.00956", "0.00968", "", ""}));
  EXPECT_EQ(irr->unit, "100");
  const std::optional<Bulletin> b2020 = readXml(test_support::updateTestData("today-2020-10-08.xml"), nullptr);
  ASSERT_TRUE(b2020);
  const BulletinCurrency* xdr = entryOf(*b2020, "XDR");
  ASSERT_TRUE(xdr);
  EXPECT_EQ(fourOf(*xdr), (std::vector<std::string>{"11.1446", "", "", ""}));
  EXPECT_EQ(fourOf(*entryOf(*b2020, "BGN")), (std::vector<std::string>{"4.7209", "4.7827", "", ""}));
}

TEST(BulletinXml, DeclaredEncodingDecidesTheLetters) {
  // In ISO-8859-9 the bytes DD and DE are İ and Ş. The body has no declaration of its own, because
  // the encoding is put in front of it below.
  const QByteArray body = "<Tarih_Date Tarih=\"04.01.2010\" Bulten_No=\"2010/1\"><Currency Kod=\"\xDD\xDE\">"
                          "<Unit>1</Unit></Currency></Tarih_Date>";
  const std::optional<Bulletin> latin5 =
      readXml("<?xml version=\"1.0\" encoding=\"ISO-8859-9\"?>" + body, nullptr);
  ASSERT_TRUE(latin5);
  EXPECT_EQ(latin5->currencies.at(0).code, cp("İŞ"));
  // Here İ, Ş and € take two, two and three bytes. The last three bytes are a Chinese character
  // that code page 1254 lacks, so it must read as a question mark rather than fail the document.
  const std::optional<Bulletin> utf8 = readXml(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Tarih_Date Tarih=\"04.01.2010\"><Currency "
      "CurrencyCode=\"\xC4\xB0\xC5\x9E\xE2\x82\xAC\xE4\xB8\x80\"/></Tarih_Date>",
      nullptr);
  ASSERT_TRUE(utf8);
  EXPECT_EQ(utf8->currencies.at(0).code, cp("İŞ€?"));  // CurrencyCode when Kod is absent
  // This root has no Bulten_No, which leaves the number empty and is no ground for refusal, unlike
  // an absent Tarih.
  EXPECT_EQ(utf8->number, "");
}

TEST(BulletinXml, RefusesWhatIsNotAWholeBulletin) {
  const QByteArray b2020 = test_support::updateTestData("today-2020-10-08.xml");
  const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  struct Case {
    const char* name;
    QByteArray bytes;
    const char* why;  // UTF-8, the start of the reason
  };
  // The order of the reader's checks shows in the reasons: an HTML page with a document type and
  // an unclosed br is still refused for its root element, not for its markup, because the root is
  // judged first.
  const Case cases[] = {
      // Cut off in transfer.
      {"empty", "", "yanıt boş"},
      {"blank", " \r\n", "yanıt boş"},
      {"cut_inside_a_currency", b2020.left(b2020.size() / 2), "XML belgesi yarıda kesilmiş"},
      {"cut_before_the_root_ends", b2020.left(b2020.lastIndexOf("</Tarih_Date>")), "XML belgesi yarıda kesilmiş"},
      // Something else than a bulletin.
      {"bank_404_page", test_support::updateTestData("not-found-404.html"), "kök öğe Tarih_Date değil"},
      {"html_error_page", "<!DOCTYPE html>\n<html><body><p>Hata<br></p></body></html>", "kök öğe Tarih_Date değil"},
      {"plain_text", "Service Unavailable\n", "XML biçimi bozuk"},
      {"xhtml_page", head + "<html><body>Bakım</body></html>", "kök öğe Tarih_Date değil"},
      {"json", "{\"USD\": 1.5}", "XML biçimi bozuk"},
      {"trailing_garbage", head + "<Tarih_Date Tarih=\"04.01.2010\"/><x/>", "XML biçimi bozuk"},
      // A bulletin without a valid date.
      {"no_tarih", head + "<Tarih_Date Date=\"01/04/2010\"/>", "Tarih özniteliği yok"},
      {"day_that_does_not_exist", head + "<Tarih_Date Tarih=\"31.02.2020\"/>", "Tarih geçersiz: 31.02.2020"},
      {"iso_date", head + "<Tarih_Date Tarih=\"2020-10-08\"/>", "Tarih geçersiz: 2020-10-08"},
      {"short_date", head + "<Tarih_Date Tarih=\"8.10.2020\"/>", "Tarih geçersiz: 8.10.2020"},
      // Bytes that the declared encoding cannot decode.
      {"unknown_encoding", "<?xml version=\"1.0\" encoding=\"X-UNKNOWN-9\"?><Tarih_Date Tarih=\"04.01.2010\"/>",
       "XML belgesinin karakter kodlaması okunamıyor"},
      {"latin5_bytes_declared_utf8", head + "<Tarih_Date Tarih=\"04.01.2010\"><I>\xDD\xDE</I></Tarih_Date>",
       "XML belgesinin karakter kodlaması okunamıyor"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(readXml(c.bytes, &why)) << c.name;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // details after the prefix, such as a line number, may vary.
    EXPECT_EQ(cp1254ToUtf8(why).rfind(c.why, 0), 0u) << c.name << ": " << cp1254ToUtf8(why);
  }
}

// Wherever a transfer breaks off, what arrived is refused: only the whole document reads.
TEST(BulletinXml, EveryCutOfARealBulletinIsRefused) {
  const QByteArray whole = test_support::updateTestData("archive-2010-01-04.xml");
  // The offset just past the last end tag: sizeof counts the closing NUL, so 14 less 1 adds the
  // tag's 13 characters.
  const qsizetype complete = whole.lastIndexOf("</Tarih_Date>") + qsizetype(sizeof "</Tarih_Date>") - 1;
  // Runs from the empty document to the one that lacks only the final bracket. The assertion ends
  // the test at the first length that reads, which is then printed.
  for (qsizetype length = 0; length < complete; ++length)
    ASSERT_FALSE(readXml(whole.left(length), nullptr)) << length;
  // The end tag completes the document, so it must read both without and with whatever follows the
  // tag in the file.
  EXPECT_TRUE(readXml(whole.left(complete), nullptr));
  EXPECT_TRUE(readXml(whole, nullptr));
}

}  // namespace
}  // namespace zelvo
