#include "rates/startup_load.h"
#include "tests/support/test_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "rates/cp1254.h"
#include "rates/default_page.h"
#include "rates/file_io.h"
#include "rates/rate_file.h"

namespace zelvo {
namespace {

class StartupLoad : public ::testing::Test {
 protected:
  test_support::TestFolder scratch_;
  const std::filesystem::path& folder_ = scratch_.path();
};

TEST_F(StartupLoad, FirstStartWritesTheDefaultPageOnceThenLoadsIt) {
  RecordingSink messages;
  RateSet rates;
  ASSERT_EQ(loadRatesAtStartup(folder_, messages, rates).status, LoadStatus::Loaded);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0],
            (Message{utf8ToCp1254("Kur Taban Dosyası bulunamadı\nDosya varsayılan eski değerlerle yaratılıyor"),
                     "Hata", MessageIcon::Warning}));

  const std::string page = *readFileBytes(folder_ / "kur.raw");
  EXPECT_EQ(page, withCrLf(defaultPage()));
  EXPECT_TRUE(page.starts_with("HTTP/1.1 200 OK\r\n"));
  EXPECT_EQ(*readFileBytes(folder_ / "sonuc.ini"), formatRateLines(rates, UnitColumn::FromSet));
  EXPECT_EQ(rates.value(0, 0), "1,497,192");
  EXPECT_EQ(rates.dateText, utf8ToCp1254("27 AĞUSTOS 2004"));
  EXPECT_EQ(rates.timeText, "15:30 ");
  EXPECT_EQ(rates.source, RateSource::TCMB);

  RecordingSink second;
  RateSet again;
  ASSERT_EQ(loadRatesAtStartup(folder_, second, again).status, LoadStatus::Loaded);
  EXPECT_TRUE(second.messages.empty());
}

TEST_F(StartupLoad, LoadsTheStoredPageNotTheDefault) {
  const std::string page = defaultPage();
  std::string changed = page;
  changed.replace(changed.find("1,497,192"), 9, "1,600,000");
  ASSERT_TRUE(writeFileAtomically(folder_ / "kur.raw", changed));
  RecordingSink messages;
  RateSet rates;
  ASSERT_EQ(loadRatesAtStartup(folder_, messages, rates).status, LoadStatus::Loaded);
  EXPECT_TRUE(messages.messages.empty());
  EXPECT_EQ(rates.value(0, 0), "1,600,000");
}

TEST_F(StartupLoad, IncompletePageWarnsWithTheUnreadableCodes) {
  ASSERT_TRUE(writeFileAtomically(folder_ / "kur.raw", defaultPage().substr(0, defaultPage().find("SYP"))));
  RecordingSink messages;
  RateSet rates;
  ASSERT_EQ(loadRatesAtStartup(folder_, messages, rates).status, LoadStatus::Loaded);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].text, "Sayfada okunamayan kurlar: SYP, JOD, ILS");
  EXPECT_EQ(messages.messages[0].caption, utf8ToCp1254("Uyarı"));
}

TEST_F(StartupLoad, EmptyPageLoadsNothingButStillWritesAReadableRateFile) {
  ASSERT_TRUE(writeFileAtomically(folder_ / "kur.raw", ""));
  RecordingSink messages;
  RateSet rates;
  EXPECT_EQ(loadRatesAtStartup(folder_, messages, rates).report.unreadable.size(), 18u);
  RateSet reread;
  EXPECT_TRUE(readValuesByWordNumber(folder_ / "sonuc.ini", reread).wordsRead == kRateFileWords);
  EXPECT_EQ(reread.value(0, 0), "0");
}

TEST_F(StartupLoad, UnreadablePageIsReported) {
  std::filesystem::create_directory(folder_ / "kur.raw");  // exists, but cannot be read
  RecordingSink messages;
  RateSet rates;
  EXPECT_EQ(loadRatesAtStartup(folder_, messages, rates).status, LoadStatus::CannotOpen);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "sonuc.ini"));
}

}  // namespace
}  // namespace zelvo
