// The collected text's line ends, a store that fails half-way, and the messages of the
// transfers a local server cannot stage (unknown host, TLS).

#include "update/stored_update.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "rates/cp1254.h"
#include "rates/default_page.h"
#include "rates/file_io.h"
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

TEST(StoreAndLoad, ASecondWriteThatFailsPutsTheFirstBack) {
  test_support::TestFolder folder;
  const std::string oldPage = withCrLf(defaultPage());
  ASSERT_TRUE(writeFileAtomically(folder.path() / kStoredPageFile, oldPage));
  std::filesystem::create_directory(folder.path() / kBulletinFile);  // kur.xml cannot be replaced
  Bulletin bulletin{4, 1, 2010, "2010/1", {{"USD", "1", "1.4810", "1.4881", "1.4800", "1.4903"}}};
  const StoredUpdate update{collectedText("http://h/kurlar/today.xml", bulletinPage(bulletin)), "<Tarih_Date/>"};
  RecordingSink notes;
  RateSet rates;
  rates.dateText = "before";
  const std::optional<Message> failure = storeAndLoad(folder.path(), update, notes, rates);
  ASSERT_TRUE(failure);
  EXPECT_EQ(cp1254ToUtf8(failure->text).rfind("kur.xml yazılamadı: ", 0), 0u) << cp1254ToUtf8(failure->text);
  EXPECT_EQ(readFileBytes(folder.path() / kStoredPageFile), oldPage);
  EXPECT_FALSE(fileReadable(folder.path() / kRateFile));
  EXPECT_EQ(rates.dateText, "before");

  std::filesystem::remove(folder.path() / kBulletinFile);
  ASSERT_FALSE(storeAndLoad(folder.path(), update, notes, rates));
  EXPECT_TRUE(notes.messages.empty());
  EXPECT_EQ(rates.value(0, 0), "1.4810");
  EXPECT_EQ(rates.source, RateSource::TCMB);
  EXPECT_EQ(readFileBytes(folder.path() / kBulletinFile), "<Tarih_Date/>");
  EXPECT_NE(readFileBytes(folder.path() / kRateFile).value_or("").find("1.4810"), std::string::npos);
}

TEST(TransferFailure, EachEndHasItsMessage) {
  const UpdateTarget target{Feed::Xml, "https://www.tcmb.gov.tr/kurlar/today.xml", "www.tcmb.gov.tr", std::nullopt};
  struct Case {
    const char* name;
    TransferEnd end;
    int status;
    const char* message;  // UTF-8; nothing: the answer may be read
  };
  const Case cases[] = {
      {"answered", TransferEnd::Answered, 200, nullptr},
      {"unknown_host_as_the_original_says_it", TransferEnd::HostNotFound, 0,
       "www.tcmb.gov.tr (Merkez Bankası sitesi) bulunamadı.\r\n"},
      {"no_connection", TransferEnd::NoConnection, 0,
       "Internet Bağlantısı Sağlanamadı\nDeğerleri El ile de Güncelleyebilirsiniz."},
      {"deadline", TransferEnd::DeadlinePassed, 0,
       "Internet Bağlantısı Sağlanamadı\nDeğerleri El ile de Güncelleyebilirsiniz."},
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
      {"no_content", TransferEnd::Answered, 204,
       "www.tcmb.gov.tr (Merkez Bankası sitesi) HTTP 204 yanıtı verdi.\nKurlar değiştirilmedi."},
  };
  for (const Case& c : cases) {
    const std::optional<Message> failure = transferFailure(target, {c.end, c.status, "body"});
    ASSERT_EQ(failure.has_value(), c.message != nullptr) << c.name;
    if (!failure) continue;
    EXPECT_EQ(cp1254ToUtf8(failure->text), c.message) << c.name;
    EXPECT_EQ(cp1254ToUtf8(failure->caption), "Uyarı") << c.name;
  }
}

}  // namespace
}  // namespace zelvo
