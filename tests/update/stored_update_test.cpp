// The collected text's line ends, a store that fails half-way, and the messages of the
// transfers a local server cannot stage (unknown host, TLS).

#include "update/stored_update.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "rates/cp1254.h"
#include "rates/default_page.h"
#include "rates/file_io.h"
#include "rates/page_parser.h"
#include "rates/rate_file.h"
#include "rates/startup_load.h"
#include "tests/support/test_folder.h"
#include "update/bulletin.h"
#include "update/update_answer.h"

namespace zelvo {
namespace {

TEST(CollectedText, EveryLineEndsInOneCrLf) {
  struct Case {
    const char* name;
    const char* page;
    const char* stored;
  };
  // An LF ends a line, and a CR directly before it belongs to that end: `a\r\n` and `a\n` both
  // become `a\r\n`. A CR followed by other text stays in the line, and a last line without an end
  // gets one.
  const Case cases[] = {
      {"lf", "a\nb\n", "Trying X\r\na\r\nb\r\n"},
      {"crlf_not_doubled", "a\r\nb\r\n", "Trying X\r\na\r\nb\r\n"},
      {"last_line_without_end", "a\nb", "Trying X\r\na\r\nb\r\n"},
      {"empty_lines_kept", "a\n\n\r\nb\n", "Trying X\r\na\r\n\r\n\r\nb\r\n"},
      {"lone_cr_inside_a_line_kept", "a\rb\n", "Trying X\r\na\rb\r\n"},
      {"empty_page", "", "Trying X\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(collectedText("X", c.page), c.stored) << c.name;
}

// Only the first of the four rates varies; it is the one the tests read back as value(0, 0), which
// shows whose page was loaded.
Bulletin usdBulletin(int day, const char* usd) {
  return {Date{2010, 1, day}, "2010/1", {{"USD", "", "1", usd, "1.4881", "1.4800", "1.4903"}}};
}

// The XML is a stub with nothing but the date, while the page comes from usdBulletin; storing does
// not need the two to agree in content. `day` must be 1 to 9, since a zero is put before it: 4
// gives 04.01.2010.
StoredUpdate bulletinUpdate(int day, const char* usd) {
  return {collectedText("http://h/kurlar/today.xml", bulletinPage(usdBulletin(day, usd))),
          "<Tarih_Date Tarih=\"0" + std::to_string(day) + ".01.2010\"/>"};
}

// Counts whatever lies in the folder, so a temporary or backup file left behind shows up as well.
std::size_t entriesIn(const std::filesystem::path& folder) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// kur.xml is written first, then kur.raw: whichever fails, both stay as they were.
TEST(StoreAndLoad, AFailedWriteOfEitherFileLeavesBothAsTheyWere) {
  struct Case {
    const char* name;
    const char* blocked;  // made a folder, so that it cannot be replaced
    const char* message;  // UTF-8, the start
  };
  const Case cases[] = {
      {"bulletin_first", kBulletinFile, "kur.xml yazılamadı: bir klasör, dosya değil"},
      {"page_second_puts_the_bulletin_back", kStoredPageFile, "kur.raw yazılamadı: bir klasör, dosya değil"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TestFolder folder(std::string("StoreAndLoad_") + c.name);
    // The blocked name becomes a directory and the other file gets known bytes, so one of the two
    // writes fails and the untouched or restored content can be recognised.
    for (const char* file : {kStoredPageFile, kBulletinFile}) {
      if (std::string(file) == c.blocked)
        std::filesystem::create_directory(folder.path() / file);
      else
        ASSERT_TRUE(writeFileAtomically(folder.path() / file, "old"));
    }
    RecordingSink notes;
    RateSet rates;
    // A mark that a failed store must leave alone: the caller's set has to stay as it was before
    // the call.
    rates.dateText = "before";
    const std::optional<Message> failure = storeAndLoad(folder.path(), bulletinUpdate(4, "1.4810"), notes, rates);
    ASSERT_TRUE(failure);
    EXPECT_EQ(cp1254ToUtf8(failure->text).rfind(c.message, 0), 0u) << cp1254ToUtf8(failure->text);
    // In the second case kur.xml has already been replaced when kur.raw fails, so `old` here
    // proves that it was put back.
    for (const char* file : {kStoredPageFile, kBulletinFile}) {
      if (std::string(file) != c.blocked) {
        EXPECT_EQ(readFileBytes(folder.path() / file), "old") << file;
      }
    }
    EXPECT_FALSE(fileReadable(folder.path() / kRateFile));
    EXPECT_EQ(rates.dateText, "before");
    // The two entries are the file and the folder made above; a third would be a leftover of the
    // failed store.
    EXPECT_EQ(entriesIn(folder.path()), 2u);

    // With the obstacle gone the same update succeeds in the same folder, so the failure left
    // nothing that blocks a later try. `notes` is shared by both attempts and must be empty after
    // them.
    std::filesystem::remove(folder.path() / c.blocked);
    ASSERT_FALSE(storeAndLoad(folder.path(), bulletinUpdate(4, "1.4810"), notes, rates));
    EXPECT_TRUE(notes.messages.empty());
    EXPECT_EQ(rates.value(0, 0), "1.4810");
    EXPECT_EQ(rates.source, RateSource::TCMB);
    EXPECT_EQ(storedBulletin(folder.path()), "<Tarih_Date Tarih=\"04.01.2010\"/>");
    EXPECT_NE(readFileBytes(folder.path() / kRateFile).value_or("").find("1.4810"), std::string::npos);
  }
}

// kur.raw ends with a record of kur.xml; a kur.xml it does not record counts as absent.
TEST(StoredBulletin, BelongsToThePageOnlyWhileThePageRecordsIt) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> change;  // after a bulletin update
    bool belongs;
  };
  // The first case is the control. One trailing space is enough to break the pair, so the record
  // covers the exact bytes of kur.xml and not just its date.
  const Case cases[] = {
      {"as_stored", [](const std::filesystem::path&) {}, true},
      {"bulletin_replaced_alone",
       [](const std::filesystem::path& f) { ASSERT_TRUE(writeFileAtomically(f / kBulletinFile, "<Tarih_Date Tarih=\"05.01.2010\"/>")); },
       false},
      {"bulletin_one_byte_longer",
       [](const std::filesystem::path& f) {
         ASSERT_TRUE(writeFileAtomically(f / kBulletinFile, "<Tarih_Date Tarih=\"04.01.2010\"/> "));
       },
       false},
      {"bulletin_removed", [](const std::filesystem::path& f) { std::filesystem::remove(f / kBulletinFile); }, false},
      {"page_of_zelvo_1_07b_beside_it",
       [](const std::filesystem::path& f) { ASSERT_TRUE(writeFileAtomically(f / kStoredPageFile, withCrLf(defaultPage()))); },
       false},
      {"page_written_by_a_later_classic_update",
       [](const std::filesystem::path& f) {
         // A collected classic page has no record line, whatever bulletin was stored before it.
         ASSERT_TRUE(writeFileAtomically(f / kStoredPageFile, collectedText("http://h/kurlar/today.html", defaultPage())));
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TestFolder folder(std::string("StoredBulletin_") + c.name);
    RecordingSink notes;
    RateSet rates;
    ASSERT_FALSE(storeAndLoad(folder.path(), bulletinUpdate(4, "1.4810"), notes, rates));
    c.change(folder.path());
    EXPECT_EQ(storedBulletin(folder.path()).has_value(), c.belongs);
  }

  // An update from the classic page leaves no bulletin behind.
  test_support::TestFolder folder;
  RecordingSink notes;
  RateSet rates;
  ASSERT_FALSE(storeAndLoad(folder.path(), bulletinUpdate(4, "1.4810"), notes, rates));
  // An update without bulletin XML has to delete the old kur.xml. The file itself is checked too,
  // since storedBulletin would also return nothing for a file that merely stayed unrecorded.
  ASSERT_FALSE(storeAndLoad(folder.path(), {collectedText("http://h/kurlar/today.html", defaultPage()), std::nullopt},
                            notes, rates));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / kBulletinFile));
  EXPECT_FALSE(storedBulletin(folder.path()));
}

// The record is a line the page reader passes over: rates, report and dates read the
// same with it as without it.
TEST(StoredBulletin, TheRecordLineChangesNothingThePageReaderReads) {
  for (const std::string& page : {bulletinPage(usdBulletin(4, "1.4810")), withCrLf(defaultPage())}) {
    const std::string recorded = page + bulletinRecordLine("<Tarih_Date/>");
    RateSet plain, withRecord;
    const PageReport plainReport = parsePageRates(page, plain);
    const PageReport recordReport = parsePageRates(recorded, withRecord);
    // The dates are read into the same sets as the rates, so the checks below cover both readers.
    parsePageDates(page, plain);
    parsePageDates(recorded, withRecord);
    EXPECT_EQ(recordReport.unreadable, plainReport.unreadable);
    EXPECT_EQ(recordReport.notPublished, plainReport.notPublished);
    EXPECT_EQ(formatRateLines(withRecord, UnitColumn::FromSet), formatRateLines(plain, UnitColumn::FromSet));
    EXPECT_EQ(withRecord.dateText, plain.dateText);
    EXPECT_EQ(withRecord.timeText, plain.timeText);
    EXPECT_EQ(withRecord.pageDate, plain.pageDate);
  }
  // The 16 characters of the digest are taken from the result itself, so this pins the form of the
  // line and not the digest. 13 is the byte length of `<Tarih_Date/>`, and 28 that of the text
  // before the digest in windows-1254, where ö is one byte.
  EXPECT_EQ(bulletinRecordLine("<Tarih_Date/>"), utf8ToCp1254("<!-- kur.xml: 13 bayt, özet ") +
                                                     bulletinRecordLine("<Tarih_Date/>").substr(28, 16) + " -->\r\n");
}

// A store killed at any moment, or two stores at once, never leave a kur.xml that passes
// for the bulletin of kur.raw when kur.raw was made from another one.
TEST(StoredBulletin, AKillOrAConcurrentStoreNeverPairsTwoBulletins) {
  test_support::TestFolder folder;
  // Each bulletin has its own rate, so the rate on the page tells which of the two the page was
  // made from.
  const StoredUpdate updates[] = {bulletinUpdate(4, "1.1111"), bulletinUpdate(5, "2.2222")};
  // Runs in a forked child and ends only by the kill. `first` picks the starting update: writer 0
  // stores the 4th, 5th, 4th and so on, writer 1 the 5th, 4th, 5th, so two writers begin with
  // different bulletins.
  auto storeForEver = [&](int first) {
    RecordingSink notes;
    RateSet rates;
    for (int round = first;; ++round) storeAndLoad(folder.path(), updates[round % 2], notes, rates);
  };
  auto checkPair = [&](const std::string& when) {
    const std::optional<std::string> bulletin = storedBulletin(folder.path());
    // No matching bulletin is an allowed outcome of an interrupted store; what fails the test is a
    // pair that passes and is wrong.
    if (!bulletin) return;
    RateSet rates;
    const std::optional<std::string> page = readFileBytes(folder.path() / kStoredPageFile);
    ASSERT_TRUE(page) << when;
    parsePageRates(*page, rates);
    const char* expected = *bulletin == *updates[0].bulletinXml ? "1.1111" : "2.2222";
    ASSERT_EQ(rates.value(0, 0), expected) << when << ": kur.xml passes for the bulletin of another kur.raw";
  };
  // Sweeps the moment of the kill from 0 to 40 ms in 41 rounds. Even milliseconds run one writer,
  // odd ones two: 2000 gives one, 3000 two. The folder is not emptied in between, so each later
  // round starts from what the last one left.
  for (int delayUs = 0; delayUs <= 40000; delayUs += 1000) {
    std::vector<pid_t> children;
    for (int writer = 0; writer < (delayUs % 2000 == 0 ? 1 : 2); ++writer) {
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      // The child never returns from this call, so it cannot go on to fork or check anything
      // itself.
      if (child == 0) storeForEver(writer);
      children.push_back(child);
    }
    ::usleep(static_cast<useconds_t>(delayUs));
    // SIGKILL cannot be caught, so no destructor or cleanup runs in the child.
    for (const pid_t child : children) ::kill(child, SIGKILL);
    // Every child must be reaped before the check, or a writer could still change the files while
    // checkPair reads them.
    for (const pid_t child : children) ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    checkPair("after " + std::to_string(delayUs) + " us with " + std::to_string(children.size()) + " writers");
  }
}

TEST(TransferFailure, EachEndHasItsMessage) {
  const UpdateTarget target{Feed::Xml, "https://www.tcmb.gov.tr/kurlar/today.xml", "www.tcmb.gov.tr", std::nullopt};
  struct Case {
    const char* name;
    TransferEnd end;
    int status;
    const char* message;  // UTF-8; nothing: the answer may be read
  };
  // Answered alone is not success: with 200 there is no message, while 204 and 300 are reported
  // with their number.
  const Case cases[] = {
      {"answered", TransferEnd::Answered, 200, nullptr},
      {"unknown_host_in_the_zelvo_107b_words", TransferEnd::HostNotFound, 0,
       "www.tcmb.gov.tr (Merkez Bankası sitesi) bulunamadı.\r\n"},
      {"no_connection", TransferEnd::NoConnection, 0,
       "Internet Bağlantısı Sağlanamadı\nDeğerleri El ile de Güncelleyebilirsiniz."},
      {"deadline_on_a_connected_server", TransferEnd::DeadlinePassed, 0,
       "www.tcmb.gov.tr 30 saniye içinde yanıt vermedi.\nKurlar değiştirilmedi."},
      {"untrusted_certificate", TransferEnd::InsecureChannel, 0,
       "www.tcmb.gov.tr ile güvenli bağlantı kurulamadı (sunucunun sertifikası doğrulanamadı).\nKurlar "
       "değiştirilmedi."},
      {"https_to_http", TransferEnd::InsecureRedirect, 301,
       "www.tcmb.gov.tr güvenli bağlantıdan güvensiz bir adrese yönlendirdi; izlenmedi.\nKurlar değiştirilmedi."},
      {"redirect_loop", TransferEnd::RedirectLoop, 302,
       "www.tcmb.gov.tr bir yönlendirme döngüsüne girdi (daha önce istenen adrese geri yönlendirdi); izlenmedi.\n"
       "Kurlar değiştirilmedi."},
      {"redirect_chain_too_long", TransferEnd::TooManyRedirects, 302,
       "www.tcmb.gov.tr 5'ten fazla kez yönlendirdi; izlenmedi.\nKurlar değiştirilmedi."},
      {"redirect_without_location", TransferEnd::RedirectNowhere, 302,
       "www.tcmb.gov.tr geçerli bir adres vermeden yönlendirdi; izlenmedi.\nKurlar değiştirilmedi."},
      {"status_3xx_that_is_no_redirect", TransferEnd::Answered, 300,
       "www.tcmb.gov.tr (Merkez Bankası sitesi) HTTP 300 yanıtı verdi.\nKurlar değiştirilmedi."},
      {"cancelled", TransferEnd::Cancelled, 0, "Güncelleme iptal edildi."},
      {"no_http_library", TransferEnd::NoHttpLibrary, 0,
       "HTTP kitaplığı libcurl yüklenemedi; ağdan kur alınamıyor (Debian'da: apt-get install libcurl4)."},
      {"no_content", TransferEnd::Answered, 204,
       "www.tcmb.gov.tr (Merkez Bankası sitesi) HTTP 204 yanıtı verdi.\nKurlar değiştirilmedi."},
  };
  for (const Case& c : cases) {
    // The 30000 ms passed here appear as 30 seconds in the deadline message.
    const std::optional<Message> failure = transferFailure(target, {c.end, c.status, "body", std::chrono::milliseconds(30000), {}});
    ASSERT_EQ(failure.has_value(), c.message != nullptr) << c.name;
    if (!failure) continue;
    EXPECT_EQ(cp1254ToUtf8(failure->text), c.message) << c.name;
    EXPECT_EQ(cp1254ToUtf8(failure->caption), "Uyarı") << c.name;
  }
}

}  // namespace
}  // namespace zelvo
