// The whole update against a real HTTP server on 127.0.0.1: what a good answer leaves
// in the working folder, and that every bad answer leaves the folder byte for byte as it
// was, with one clear message.

#include "update/qt/rate_update.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTest>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "rates/cp1254.h"
#include "rates/default_page.h"
#include "rates/file_io.h"
#include "rates/startup_load.h"
#include "tests/support/http_test_server.h"
#include "tests/support/test_folder.h"
#include "tests/update/update_test_data.h"
#include "update/stored_update.h"

namespace zelvo {
namespace {

using test_support::HttpAnswer;
using test_support::HttpTestServer;

// QByteArray and std::string do not compare directly; this copies all bytes, zeros included.
std::string text(const QByteArray& bytes) { return bytes.toStdString(); }

// A plain 200 answer with no extra headers, delivered in full.
HttpAnswer ok(const QByteArray& body) { return HttpAnswer{200, body, {}, HttpAnswer::Delivery::Whole}; }

// Gives each test its own folder, filled as the program would have left it, and its own server.
// GoogleTest builds a new fixture for each test, so no files and no requests carry over.
class RateUpdateTest : public ::testing::Test {
 protected:
  // The page has to be in place before the rates are loaded from the folder. The assertions are
  // fatal, and after a fatal failure here GoogleTest does not run the test body, so no test starts
  // from a half-filled folder.
  void SetUp() override {
    // As after a start and an earlier bulletin update.
    ASSERT_TRUE(writeFileAtomically(folder_ / kStoredPageFile, withCrLf(defaultPage())));
    RecordingSink ignored;
    RateSet rates;
    ASSERT_EQ(loadCentralBankRates(folder_, ignored, rates).status, LoadStatus::Loaded);
    // An earlier bulletin lets the tests tell three results apart: replaced by a new one, removed
    // by a page update, or untouched after a failure.
    ASSERT_TRUE(writeFileAtomically(folder_ / kBulletinFile, "<Tarih_Date Tarih=\"27.08.2004\"/>"));
  }

  // Runs one update to its end.
  UpdateResult run(UpdateRequest request) {
    RateUpdate update(folder_, systemClock());
    std::optional<UpdateResult> result;
    // start only begins the work and returns true when it was accepted; the outcome comes later
    // through the callback.
    EXPECT_TRUE(update.start(request, [&](const UpdateResult& r) { result = r; }));
    // Waiting this way keeps Qt's event loop running, which the network replies need. A blocking
    // wait would end in the timeout.
    EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 20000));
    // If the wait timed out there is no result to read. The expectation above has already failed,
    // and an empty result spares the caller an empty optional.
    return result.value_or(UpdateResult{});
  }

  // No day means today's bulletin; the deadline is the regular one.
  UpdateRequest xmlFrom(const std::string& base) { return {base, Feed::Xml, std::nullopt, kUpdateDeadline}; }

  // Has to stay above folder_, which refers to this object's path: members are initialised in the
  // order of declaration.
  test_support::TestFolder scratch_;
  const std::filesystem::path& folder_ = scratch_.path();
  HttpTestServer server_;
};

// The rows run one after another in the same folder, so each bulletin also has to replace what the
// row before it left.
TEST_F(RateUpdateTest, BulletinsReplaceThePageAndAreKeptVerbatim) {
  struct Case {
    const char* name;
    const char* file;
    const char* path;
    // With no day the address is today.xml. With one it is built from the date, year and month as
    // the folder and day, month and year as the name: 4 January 2010 gives 201001/04012010.xml.
    std::optional<Date> day;
    const char* usdForexBuying;
    const char* dateTextUtf8;
  };
  // Together the rows cover two encodings and both ways of ending a line. The CR LF one matters
  // for the stored page, where line ends are written anew.
  const Case cases[] = {
      {"iso_8859_9_today", "today-2015-12-04.xml", "/kurlar/today.xml", std::nullopt, "2.8921", "04 ARALIK 2015"},
      {"utf8_today", "today-2020-10-08.xml", "/kurlar/today.xml", std::nullopt, "7.8931", "08 EKİM 2020"},
      {"dated_crlf", "archive-2010-01-04.xml", "/kurlar/201001/04012010.xml", Date{2010, 1, 4}, "1.4810",
       "04 OCAK 2010"},
  };
  for (const Case& c : cases) {
    const QByteArray bulletin = test_support::updateTestData(c.file);
    // The update builds its address from the base and the day, so the path served here has to be
    // exactly that address.
    server_.serve(c.path, ok(bulletin));
    UpdateRequest request = xmlFrom(server_.base());
    request.day = c.day;
    const UpdateResult result = run(request);
    // Fatal, because the lines below read rates that a failed update does not have. The failure
    // text is cp1254 and is turned into UTF-8 for the test log.
    ASSERT_TRUE(result.succeeded()) << c.name << ": " << cp1254ToUtf8(result.failure->text);
    EXPECT_TRUE(result.notes.empty()) << c.name;  // the six missing currencies are not "unreadable"
    EXPECT_EQ(result.rates.value(0, 0), c.usdForexBuying) << c.name;
    EXPECT_EQ(result.rates.unit(6), "100") << c.name;
    EXPECT_EQ(result.rates.dateText, utf8ToCp1254(c.dateTextUtf8)) << c.name;
    EXPECT_EQ(result.rates.timeText, "15:30 ") << c.name;
    // A currency the bulletin does not carry gives an empty value, not an old figure left from the
    // page before.
    EXPECT_EQ(result.rates.value(12, 0), "") << c.name;

    const std::string stored = readFileBytes(folder_ / kStoredPageFile).value_or("");
    // rfind with position 0 can match only at the very start, so this checks that the stored page
    // begins with the line naming the address.
    EXPECT_EQ(stored.rfind("Trying " + server_.base() + c.path + "\r\n", 0), 0u) << c.name;
    // A CR before a CR LF would show that line ends already in that form had been converted a
    // second time.
    EXPECT_EQ(stored.find("\r\r"), std::string::npos) << c.name;
    // The bulletin is kept byte for byte, in its own encoding and with its own line ends; only the
    // page is rewritten.
    EXPECT_EQ(readFileBytes(folder_ / kBulletinFile), text(bulletin)) << c.name;
    EXPECT_NE(readFileBytes(folder_ / kRateFile).value_or("").find(c.usdForexBuying), std::string::npos) << c.name;
  }
  // Has to be fatal, as back() on an empty list is undefined.
  ASSERT_FALSE(server_.requests().empty());
  EXPECT_EQ(server_.requests().back().headers.value("user-agent"), "Zelvo/1.07b+");
}

TEST_F(RateUpdateTest, RedirectsAreFollowed) {
  // The Location is a full address on the same server, so the second request can be counted there
  // as well.
  server_.serve("/kurlar/today.xml", test_support::redirectTo(QByteArray::fromStdString(server_.base()) + "/new/today.xml"));
  server_.serve("/new/today.xml", ok(test_support::updateTestData("today-2020-10-08.xml")));
  const UpdateResult result = run(xmlFrom(server_.base()));
  ASSERT_TRUE(result.succeeded()) << cp1254ToUtf8(result.failure->text);
  EXPECT_EQ(result.rates.value(0, 0), "7.8931");
  // One request for the address asked for and one for the address it was sent on to, with no
  // repeat.
  ASSERT_EQ(server_.requests().size(), 2u);
  // The "Trying " line names the address asked for.
  EXPECT_EQ(readFileBytes(folder_ / kStoredPageFile).value_or("").rfind("Trying " + server_.base() + "/kurlar/today.xml\r\n", 0), 0u);
}

TEST_F(RateUpdateTest, ClassicPageFeedReadsThePageAndDropsTheStaleBulletin) {
  // The built-in page serves as the bank's answer, with a new rate and a new date written into it.
  // Each piece of text has to be present: if find came back empty-handed, replace would throw.
  std::string page = withCrLf(defaultPage());
  page.replace(page.find("1,497,192"), 9, "1,600,000");
  // The search text is turned into cp1254 because the page is in that encoding. Only its first two
  // bytes, the day, are replaced.
  page.replace(page.find(utf8ToCp1254("27 AĞUSTOS")), 2, "30");
  // The page writes the month first. The loaded pageDate below has the day first, so 08/30/2004 is
  // read as 30/08/2004.
  page.replace(page.find("08/27/2004"), 10, "08/30/2004");
  server_.serve("/kurlar/today.html", ok(QByteArray::fromStdString(page)));
  const UpdateResult result = run({server_.base(), Feed::Page, std::nullopt, kUpdateDeadline});
  ASSERT_TRUE(result.succeeded()) << cp1254ToUtf8(result.failure->text);
  EXPECT_EQ(result.rates.value(0, 0), "1,600,000");
  EXPECT_EQ(result.rates.pageDate, "30/08/2004");
  EXPECT_EQ(readFileBytes(folder_ / kStoredPageFile),
            "Trying " + server_.base() + "/kurlar/today.html\r\n" + page);  // one CR LF per line
  // The classic page brings no bulletin. The one from SetUp would describe other rates than those
  // now stored, so it has to be gone.
  EXPECT_FALSE(readFileBytes(folder_ / kBulletinFile));
}

// Each row is an answer that must be refused with its own message. The rows cover what the server
// says, what the body holds and how the transfer ended.
TEST_F(RateUpdateTest, EveryBadAnswerChangesNothing) {
  const QByteArray bulletin = test_support::updateTestData("today-2020-10-08.xml");
  const QByteArray notFound = test_support::updateTestData("not-found-404.html");
  // The bytes c4 b1 are the dotless i in UTF-8. The m after them is not a hexadecimal digit, so it
  // ends the escape; a letter from a to f in its place would be read as part of it.
  const QByteArray html = "<!DOCTYPE html>\n<html><body><h1>Bak\xc4\xb1m</h1></body></html>\n";
  // Well formed and with the right root element, so it passes the first checks and fails only
  // because none of its currencies is one of ours.
  QByteArray onlyXdr = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Tarih_Date Tarih=\"08.10.2020\"><Currency Kod=\"XDR\">"
                       "<Unit>1</Unit><ForexBuying>11.1446</ForexBuying></Currency></Tarih_Date>";
  // Taking out the first <HR> leaves the rates readable and makes only the date lines impossible
  // to find, so the row reaches the date check.
  std::string pageWithoutDates = defaultPage();
  pageWithoutDates.erase(pageWithoutDates.find("<HR>"), 4);
  struct Case {
    const char* name;
    HttpAnswer answer;
    Feed feed;
    std::optional<Date> day;
    // Null where the text also contains details from the XML reader; only a fragment of it is
    // compared then.
    const char* message;  // UTF-8; "@" stands for the host
  };
  const auto answer = [](int status, QByteArray body, HttpAnswer::Delivery delivery = HttpAnswer::Delivery::Whole) {
    return HttpAnswer{status, std::move(body), {}, delivery};
  };
  const std::string kept = "\nKurlar değiştirilmedi.";
  // The same 404 means different things: for a given day it says that there was no bulletin, for
  // today's address it is an error of the site. The two cut-off rows differ in who notices.
  // Without a length the end of the connection looks like the end of the body, so the XML reader
  // has to find the cut; a broken-off transfer is noticed by the transfer itself. The size rows
  // are one byte over the cap, with and without an announced length.
  const Case cases[] = {
      // The server says there is nothing.
      {"dated_404", answer(404, notFound), Feed::Xml, Date{2010, 1, 3},
       "@ sitesinde 03.01.2010 tarihli kur bülteni yok (hafta sonu, resmî tatil ya da henüz yayımlanmamış bir "
       "gün).\nKurlar değiştirilmedi."},
      {"today_404", answer(404, notFound), Feed::Xml, std::nullopt,
       "@ (Merkez Bankası sitesi) HTTP 404 yanıtı verdi.\nKurlar değiştirilmedi."},
      {"server_error", answer(503, "busy"), Feed::Xml, std::nullopt,
       "@ (Merkez Bankası sitesi) HTTP 503 yanıtı verdi.\nKurlar değiştirilmedi."},
      // 200, but not what was asked for.
      {"html_page_with_200", answer(200, html), Feed::Xml, std::nullopt,
       "@ adresinden gelen yanıt bir kur bülteni değil: kök öğe Tarih_Date değil.\nKurlar değiştirilmedi."},
      {"no_currency_of_ours", answer(200, onlyXdr), Feed::Xml, std::nullopt,
       "@ adresinden gelen yanıt bir kur bülteni değil: bültende kurlarımızdan hiçbiri yok.\nKurlar "
       "değiştirilmedi."},
      {"another_days_bulletin", answer(200, bulletin), Feed::Xml, Date{2020, 10, 9},
       "@ 09.10.2020 yerine 08.10.2020 tarihli bülteni gönderdi.\nKurlar değiştirilmedi."},
      {"html_as_classic_page", answer(200, html), Feed::Page, std::nullopt,
       "@ adresinden gelen yanıt bir kur sayfası değil: sayfada okunamayan kurlar: USD, AUD, DKK, GBP, CHF, SEK, "
       "JPY, CAD, KWD, NOK, SAR, EUR.\nKurlar değiştirilmedi."},
      {"classic_page_without_dates", answer(200, QByteArray::fromStdString(pageWithoutDates)), Feed::Page,
       std::nullopt, "@ adresinden gelen yanıt bir kur sayfası değil: tarih satırları okunamıyor.\nKurlar değiştirilmedi."},
      // The transfer did not end well.
      {"truncated_body", answer(200, bulletin.left(bulletin.size() / 2), HttpAnswer::Delivery::NoLength), Feed::Xml,
       std::nullopt, nullptr},
      {"broken_off", answer(200, bulletin, HttpAnswer::Delivery::BrokenOff), Feed::Xml, std::nullopt,
       "@ ile bağlantı yanıt tamamlanmadan kesildi.\nKurlar değiştirilmedi."},
      {"too_large", answer(200, QByteArray(kMaxAnswerBytes + 1, ' ')), Feed::Xml, std::nullopt,
       "@ yanıtı 1 MiB'tan büyük; bir kur sayfası olamaz.\nKurlar değiştirilmedi."},
      {"too_large_unannounced", answer(200, QByteArray(kMaxAnswerBytes + 1, ' '), HttpAnswer::Delivery::NoLength),
       Feed::Xml, std::nullopt, "@ yanıtı 1 MiB'tan büyük; bir kur sayfası olamaz.\nKurlar değiştirilmedi."},
  };
  // Taken once for all rows. None may change anything, so the first that does fails against this
  // same picture.
  const auto before = test_support::storedUpdateFiles(folder_);
  for (const Case& c : cases) {
    // With an empty base datedBulletinAddress gives just the path, which is what the server is
    // keyed by. Without a day the feed decides between the XML and the HTML address.
    server_.serve(c.day ? QByteArray::fromStdString(datedBulletinAddress("", *c.day))
                        : QByteArray(c.feed == Feed::Xml ? "/kurlar/today.xml" : "/kurlar/today.html"),
                  c.answer);
    const UpdateResult result = run({server_.base(), c.feed, c.day, kUpdateDeadline});
    // Fatal, because failure is dereferenced next and a success does not have one.
    ASSERT_FALSE(result.succeeded()) << c.name;
    const std::string message = cp1254ToUtf8(result.failure->text);
    if (c.message) {
      std::string expected = c.message;
      // The server's port is known only at run time, so the base address is put in for the mark
      // here.
      expected.replace(expected.find('@'), 1, server_.base());
      EXPECT_EQ(message, expected) << c.name;
    } else {
      // Says that the XML document was cut off halfway.
      EXPECT_NE(message.find("XML belgesi yarıda kesilmiş"), std::string::npos) << c.name << ": " << message;
    }
    EXPECT_EQ(cp1254ToUtf8(result.failure->caption), "Uyarı") << c.name;
    EXPECT_EQ(test_support::storedUpdateFiles(folder_), before) << c.name;
  }
}

// A redirect that is not followed names why: a loop, a chain too long, a scheme that is
// not http(s) or an address that is none. Never "HTTP 302 yanıtı verdi".
TEST_F(RateUpdateTest, RedirectsNotFollowedSaySo) {
  // The table is built before the servers of the single cases exist. This address marks the places
  // where each one's own has to go.
  const QByteArray base = QByteArray::fromStdString(server_.base());  // stands for each case's server
  const char* const kLoop =
      "@ bir yönlendirme döngüsüne girdi (daha önce istenen adrese geri yönlendirdi); izlenmedi.\nKurlar "
      "değiştirilmedi.";
  struct Case {
    const char* name;
    // An empty Location becomes an answer without that header, not one with an empty value.
    std::map<QByteArray, QByteArray> redirects;  // path -> Location (none when empty)
    const char* message;                         // UTF-8; "@" stands for the host
  };
  // In the long chain today.xml leads to /1 and so on up to /5, which makes five redirects; the
  // one from /5 to /6 is the sixth and is refused. The relative today.xml resolves to the very
  // address that sent it. The scheme is named in small letters even where the Location had FTP.
  const Case cases[] = {
      {"to_itself", {{"/kurlar/today.xml", base + "/kurlar/today.xml"}},
       kLoop},
      {"to_itself_relative", {{"/kurlar/today.xml", "today.xml"}},
       kLoop},
      {"between_two", {{"/kurlar/today.xml", base + "/b"}, {"/b", base + "/kurlar/today.xml"}},
       kLoop},
      {"longer_chain_than_five",
       {{"/kurlar/today.xml", "/1"}, {"/1", "/2"}, {"/2", "/3"}, {"/3", "/4"}, {"/4", "/5"}, {"/5", "/6"}},
       "@ 5'ten fazla kez yönlendirdi; izlenmedi.\nKurlar değiştirilmedi."},
      {"to_ftp", {{"/kurlar/today.xml", "ftp://127.0.0.1/kurlar/today.xml"}},
       "@ http ya da https olmayan bir adrese (ftp:) yönlendirdi; izlenmedi.\nKurlar değiştirilmedi."},
      {"to_a_local_file", {{"/kurlar/today.xml", "file:///etc/passwd"}},
       "@ http ya da https olmayan bir adrese (file:) yönlendirdi; izlenmedi.\nKurlar değiştirilmedi."},
      {"to_ftp_after_a_hop", {{"/kurlar/today.xml", base + "/b"}, {"/b", "FTP://127.0.0.1/x"}},
       "@ http ya da https olmayan bir adrese (ftp:) yönlendirdi; izlenmedi.\nKurlar değiştirilmedi."},
      {"without_location", {{"/kurlar/today.xml", ""}},
       "@ geçerli bir adres vermeden yönlendirdi; izlenmedi.\nKurlar değiştirilmedi."},
  };
  const auto before = test_support::storedUpdateFiles(folder_);
  for (const Case& c : cases) {
    // A new server for each case, so that paths from the case before cannot answer and the count
    // of requests starts at zero.
    test_support::HttpTestServer server;
    for (const auto& [path, location] : c.redirects) {
      QByteArray target = location;
      // Full addresses are moved to this case's server; relative ones and other schemes do not
      // contain the base and stay as they are.
      target.replace(base, QByteArray::fromStdString(server.base()));
      HttpAnswer answer = test_support::redirectTo(target);
      if (location.isEmpty()) answer.headers.clear();
      server.serve(path, answer);
    }
    // A good bulletin waits behind the sixth redirect. If the limit were one too high, the update
    // would succeed and the assertion below would fail.
    server.serve("/6", ok(test_support::updateTestData("today-2020-10-08.xml")));
    const UpdateResult result = run(xmlFrom(server.base()));
    ASSERT_FALSE(result.succeeded()) << c.name;
    std::string expected = c.message;
    expected.replace(expected.find('@'), 1, server.base());
    EXPECT_EQ(cp1254ToUtf8(result.failure->text), expected) << c.name;
    // The longest chain asks for six addresses, today.xml and /1 to /5. The bound shows that a
    // loop is left early and not followed until the deadline.
    EXPECT_LE(server.requests().size(), 7u) << c.name;
    EXPECT_EQ(test_support::storedUpdateFiles(folder_), before) << c.name;
  }
}

// The cap counts the bytes the body expands to, not the bytes on the wire.
TEST_F(RateUpdateTest, CompressedBodiesAreCappedWhenExpanded) {
  const QByteArray bulletin = test_support::updateTestData("today-2020-10-08.xml");
  // One byte over the cap when expanded, but a run of equal bytes, so the compressed form is far
  // below it. Counting what arrives on the wire would let it through.
  const QByteArray huge(kMaxAnswerBytes + 1, ' ');
  const QByteArray enormous(64 * kMaxAnswerBytes, 'x');  // past Qt's own bomb check
  const std::string tooLarge =
      server_.base() + " yanıtı 1 MiB'tan büyük; bir kur sayfası olamaz.\nKurlar değiştirilmedi.";
  struct Case {
    const char* name;
    HttpAnswer answer;
    bool accepted;
  };
  // Good bulletins in both encodings come first, to show that compression as such is accepted. The
  // last row changes the delivery of a finished answer, which takes a lambda called on the spot.
  const Case cases[] = {
      {"gzip_bulletin", test_support::compressedAnswer(bulletin, "gzip"), true},
      {"deflate_bulletin", test_support::compressedAnswer(bulletin, "deflate"), true},
      {"gzip_past_the_cap", test_support::compressedAnswer(huge, "gzip"), false},
      {"deflate_past_the_cap", test_support::compressedAnswer(huge, "deflate"), false},
      {"gzip_bomb", test_support::compressedAnswer(enormous, "gzip"), false},
      {"gzip_past_the_cap_unannounced", [&] {
         HttpAnswer answer = test_support::compressedAnswer(huge, "gzip");
         answer.delivery = HttpAnswer::Delivery::NoLength;
         return answer;
       }(), false},
  };
  for (const Case& c : cases) {
    // An accepted bulletin rewrites the page, so the built-in one is put back before each row. The
    // other files may still differ from row to row, which is why the picture is taken inside the
    // loop.
    ASSERT_TRUE(writeFileAtomically(folder_ / kStoredPageFile, withCrLf(defaultPage())));
    const auto before = test_support::storedUpdateFiles(folder_);
    server_.serve("/kurlar/today.xml", c.answer);
    const UpdateResult result = run(xmlFrom(server_.base()));
    // The failure is read only if there is one: when a row succeeds against expectation, the
    // message must not dereference an empty optional.
    ASSERT_EQ(result.succeeded(), c.accepted)
        << c.name << ": " << (result.failure ? cp1254ToUtf8(result.failure->text) : "");
    if (c.accepted) {
      EXPECT_EQ(result.rates.value(0, 0), "7.8931") << c.name;
      // What is kept is the expanded bulletin, not the bytes as they were sent.
      EXPECT_EQ(readFileBytes(folder_ / kBulletinFile), text(bulletin)) << c.name;
    } else {
      // The message is the same as for an uncompressed answer over the cap, even for the bomb that
      // Qt itself may stop first.
      EXPECT_EQ(cp1254ToUtf8(result.failure->text), tooLarge) << c.name;
      EXPECT_EQ(test_support::storedUpdateFiles(folder_), before) << c.name;
    }
  }
}

TEST_F(RateUpdateTest, NoConnectionNoAnswerInTimeOrABadSettingChangeNothing) {
  // Says that there was no Internet connection and that the values can also be entered by hand. It
  // names no server, unlike the other messages.
  const std::string noConnection = "Internet Bağlantısı Sağlanamadı\nDeğerleri El ile de Güncelleyebilirsiniz.";
  server_.serve("/kurlar/today.xml", HttpAnswer{200, test_support::updateTestData("today-2020-10-08.xml"), {}, HttpAnswer::Delivery::Stalled});
  struct Case {
    const char* name;
    UpdateRequest request;
    std::string message;
  };
  // The short deadline keeps the stalled row fast, and its message repeats the 300 ms. Port 65536
  // is the first above the highest possible one. A bad setting is quoted in full, so the user can
  // find it.
  const Case cases[] = {
      {"refused", xmlFrom(HttpTestServer::refusingBase()), noConnection},
      {"stalled_past_the_deadline", {server_.base(), Feed::Xml, std::nullopt, std::chrono::milliseconds(300)},
       server_.base() + " 300 ms içinde yanıt vermedi.\nKurlar değiştirilmedi."},
      {"setting_with_another_scheme", xmlFrom("file:///etc/passwd"),
       "tcmbHost ayarı bir sunucu adı ya da http(s) adresi değil: file:///etc/passwd\nKurlar değiştirilmedi."},
      {"setting_with_a_port_above_65535", xmlFrom("127.0.0.1:65536"),
       "tcmbHost ayarı bir sunucu adı ya da http(s) adresi değil: 127.0.0.1:65536\nKurlar değiştirilmedi."},
  };
  const auto before = test_support::storedUpdateFiles(folder_);
  for (const Case& c : cases) {
    // run expects start to return true for bad settings too: they are reported through the
    // callback like any other failure, not by refusing to start.
    const UpdateResult result = run(c.request);
    ASSERT_FALSE(result.succeeded()) << c.name;
    EXPECT_EQ(cp1254ToUtf8(result.failure->text), c.message) << c.name;
    EXPECT_EQ(test_support::storedUpdateFiles(folder_), before) << c.name;
  }
}

// A second start during a running update is refused by its return value alone. Its callback is
// dropped, so the caller has to look at what start returns.
TEST_F(RateUpdateTest, OneUpdateAtATime) {
  server_.serve("/kurlar/today.xml", ok(test_support::updateTestData("today-2020-10-08.xml")));
  RateUpdate update(folder_, systemClock());
  int reports = 0;
  EXPECT_TRUE(update.start(xmlFrom(server_.base()), [&](const UpdateResult&) { ++reports; }));
  // Already true before the event loop has run once, which closes the gap between two quick
  // clicks.
  EXPECT_TRUE(update.running());
  EXPECT_FALSE(update.start(xmlFrom(server_.base()), [&](const UpdateResult&) { ++reports; }));
  EXPECT_TRUE(QTest::qWaitFor([&] { return reports == 1; }, 20000));
  EXPECT_FALSE(update.running());
  // Leaves time for a second report that might come late; the count must still be one afterwards.
  QTest::qWait(50);
  EXPECT_EQ(reports, 1);
  // The refused start must not have reached the server either.
  EXPECT_EQ(server_.requests().size(), 1u);
}

// Destroying a running update (the window closed meanwhile) aborts it without a report.
TEST_F(RateUpdateTest, DestroyedWhileRunningReportsNothing) {
  // A stalled answer keeps the update running for as long as the test needs.
  server_.serve("/kurlar/today.xml", HttpAnswer{200, test_support::updateTestData("today-2020-10-08.xml"), {}, HttpAnswer::Delivery::Stalled});
  bool reported = false;
  {
    RateUpdate update(folder_, systemClock());
    update.start(xmlFrom(server_.base()), [&](const UpdateResult&) { reported = true; });
    // Waits until the request has reached the server, so that the update is destroyed in the
    // middle of a transfer and not before it began.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !server_.requests().empty(); }, 5000));
  }
  // Lets the event loop deliver whatever was still queued when the update went. The flag was
  // declared outside the block, so a late report would be seen here.
  QTest::qWait(50);
  EXPECT_FALSE(reported);
}

// A cancelled update ends at once with its message and changes nothing.
TEST_F(RateUpdateTest, ACancelledUpdateSaysSoAndChangesNothing) {
  server_.serve("/kurlar/today.xml", HttpAnswer{200, test_support::updateTestData("today-2020-10-08.xml"), {}, HttpAnswer::Delivery::Stalled});
  const auto before = test_support::storedUpdateFiles(folder_);
  RateUpdate update(folder_, systemClock());
  std::optional<UpdateResult> result;
  ASSERT_TRUE(update.start(xmlFrom(server_.base()), [&](const UpdateResult& r) { result = r; }));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !server_.requests().empty(); }, 5000));
  // Gives the transfer a moment to settle into waiting, so that cancel meets an open connection.
  QTest::qWait(100);
  update.cancel();
  // The wait is one second, well short of the one run allows, so an update that merely ran on to a
  // late end would fail here.
  ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 1000));
  ASSERT_FALSE(result->succeeded());
  // The message says that the update was cancelled and leaves out the line about unchanged rates
  // that the failures add.
  EXPECT_EQ(cp1254ToUtf8(result->failure->text), "Güncelleme iptal edildi.");
  // A cancelled update is over and no longer counts as running once its report has come.
  EXPECT_FALSE(update.running());
  EXPECT_EQ(test_support::storedUpdateFiles(folder_), before);
}

}  // namespace
}  // namespace zelvo
