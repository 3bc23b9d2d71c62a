/*
 * Checks what a program start does with two files in its folder, the stored bank page kur.raw and
 * the rate file sonuc.ini. loadRatesAtStartup creates kur.raw from the default page if it is
 * missing, reads rates and dates from it and writes sonuc.ini from the result. A page with
 * unreadable rows still counts as loaded, with a warning box, while a page that cannot be opened
 * or created ends the load with a problem. RecordingSink collects the boxes so that the tests can
 * compare them.
 */
#include "rates/startup_load.h"
#include "tests/support/test_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "rates/cp1254.h"
#include "rates/default_page.h"
#include "rates/file_io.h"
#include "rates/rate_file.h"
#include "tests/support/unprivileged.h"

namespace zelvo {
namespace {

// GoogleTest builds a new fixture for each test, so each has a folder of its own. scratch_ has to
// be declared before folder_, because members are initialised in that order and folder_ is taken
// from it.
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
  // The page is stored together with its HTTP status line, and the parser has to get past that to
  // the rates.
  EXPECT_TRUE(page.starts_with("HTTP/1.1 200 OK\r\n"));
  // sonuc.ini holds just the 18 currency lines, without a last line for the date. The date texts
  // in the set come from kur.raw.
  EXPECT_EQ(*readFileBytes(folder_ / "sonuc.ini"), formatRateLines(rates, UnitColumn::FromSet));
  EXPECT_EQ(rates.value(0, 0), "1,497,192");
  EXPECT_EQ(rates.dateText, utf8ToCp1254("27 AĞUSTOS 2004"));
  EXPECT_EQ(rates.timeText, "15:30 ");
  EXPECT_EQ(rates.source, RateSource::TCMB);

  // The first start left kur.raw behind, so the second has nothing to create and no box to show.
  RecordingSink second;
  RateSet again;
  ASSERT_EQ(loadRatesAtStartup(folder_, second, again).status, LoadStatus::Loaded);
  EXPECT_TRUE(second.messages.empty());
}

TEST_F(StartupLoad, LoadsTheStoredPageNotTheDefault) {
  const std::string page = defaultPage();
  std::string changed = page;
  changed.replace(changed.find("1,497,192"), 9, "1,600,000");
  // This page is written with bare "\n", unlike the one a first start creates, and must load just
  // as well.
  ASSERT_TRUE(writeFileAtomically(folder_ / "kur.raw", changed));
  RecordingSink messages;
  RateSet rates;
  ASSERT_EQ(loadRatesAtStartup(folder_, messages, rates).status, LoadStatus::Loaded);
  EXPECT_TRUE(messages.messages.empty());
  EXPECT_EQ(rates.value(0, 0), "1,600,000");
}

// Rates and dates come from one read of kur.raw, so that an update by another process
// between two reads can never put one page's rates under another page's date.
TEST_F(StartupLoad, RatesAndDatesComeFromOneReadOfThePage) {
  ASSERT_TRUE(writeFileAtomically(folder_ / "kur.raw", defaultPage()));
  RecordingSink messages;
  RateSet rates;
  ASSERT_EQ(loadCentralBankRates(folder_, messages, rates).status, LoadStatus::Loaded);
  EXPECT_EQ(rates.value(0, 0), "1,497,192");
  EXPECT_EQ(rates.dateText, utf8ToCp1254("27 AĞUSTOS 2004"));
  EXPECT_EQ(rates.pageDate, "27/08/2004");
}

TEST_F(StartupLoad, IncompletePageWarnsWithTheUnreadableCodes) {
  // The cut loses SYP and the two rows after it. The status is still Loaded, because the other 15
  // currencies can be used.
  ASSERT_TRUE(writeFileAtomically(folder_ / "kur.raw", defaultPage().substr(0, defaultPage().find("SYP"))));
  RecordingSink messages;
  RateSet rates;
  ASSERT_EQ(loadRatesAtStartup(folder_, messages, rates).status, LoadStatus::Loaded);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].text, "Sayfada okunamayan kurlar: SYP, JOD, ILS");
  EXPECT_EQ(messages.messages[0].caption, utf8ToCp1254("Uyarı"));
}

TEST_F(StartupLoad, EmptyPageLoadsNothingButStillWritesAReadableRateFile) {
  // An empty file is not a missing one: the default page is not used in its place, and all 18
  // currencies come back unreadable.
  ASSERT_TRUE(writeFileAtomically(folder_ / "kur.raw", ""));
  RecordingSink messages;
  RateSet rates;
  EXPECT_EQ(loadRatesAtStartup(folder_, messages, rates).report.unreadable.size(), 18u);
  RateSet reread;
  EXPECT_TRUE(readValuesByWordNumber(folder_ / "sonuc.ini", reread).wordsRead == kRateFileWords);
  EXPECT_EQ(reread.value(0, 0), "");  // "-" in the file: no rate, never a number
  // Without a single "0" in the file, no unit and no value can have been written as zero.
  EXPECT_EQ(readFileBytes(folder_ / "sonuc.ini")->find('0'), std::string::npos);
}

// What a start-up load in `folder` did: the status, the problem and the boxes, in UTF-8.
std::string describeLoad(const std::filesystem::path& folder) {
  // Everything goes into one string, so a load run through runUnprivileged can be compared in the
  // same way as a direct one. The problem is looked at only when the status is not Loaded.
  RecordingSink messages;
  RateSet rates;
  const LoadResult result = loadRatesAtStartup(folder, messages, rates);
  std::string said = result.status == LoadStatus::Loaded ? "loaded" : "cannot open";
  if (result.status != LoadStatus::Loaded)
    said += " [" + cp1254ToUtf8(result.problem.caption) + "] " + cp1254ToUtf8(result.problem.text);
  for (const Message& m : messages.messages) said += " | box: " + cp1254ToUtf8(m.text);
  return said;
}

// A stored page that exists but cannot be read is never taken for a missing one: it is
// reported by name and reason, and nothing (neither kur.raw nor sonuc.ini) is written.
TEST_F(StartupLoad, PageThatExistsButCannotBeReadIsReportedAndKept) {
  namespace fs = std::filesystem;
  const fs::path page = folder_ / "kur.raw";
  // The changed price makes this page differ from the default one, so overwriting it with the
  // default would be noticed. The offset is found in a second, equal copy of the text.
  const std::string edited = withCrLf(defaultPage()).replace(withCrLf(defaultPage()).find("1,497,192"), 9, "1,600,000");
  struct Case {
    const char* name;
    std::function<void()> plant;
    bool unprivileged;  // the case needs permissions to mean something
    const char* reason;
  };
  // Each case plants a page that exists but fails for another reason. Opening a FIFO for reading
  // normally waits for a writer, and /dev/zero has no end, so the load must look at the file type
  // before it reads. In the last case the blanks alone reach kMaxTextFileBytes, and the page in
  // front of them takes the file over the limit.
  const Case cases[] = {
      {"no_read_permission",
       [&] {
         ASSERT_TRUE(writeFileAtomically(page, edited));
         fs::permissions(page, fs::perms::none);
         fs::permissions(folder_, fs::perms::all);  // a new page could be written
       },
       true, "erişim izni yok"},
      {"folder", [&] { fs::create_directory(page); }, false, "bir klasör, dosya değil"},
      {"fifo_never_blocks", [&] { ASSERT_EQ(::mkfifo(page.c_str(), 0666), 0); }, false,
       "düzenli bir dosya değil"},
      {"device_never_read", [&] { fs::create_symlink("/dev/zero", page); }, false,
       "düzenli bir dosya değil"},
      {"too_large",
       [&] { ASSERT_TRUE(writeFileAtomically(page, edited + std::string(kMaxTextFileBytes, ' '))); },
       false, "dosya çok büyük (en çok 1024 KB)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with an empty folder, which also drops the permissions set by the first
    // one. For the symlink, remove_all deletes the link and not the device it points to.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    c.plant();
    // Only a regular file has bytes to compare afterwards. Reading the FIFO here could make the
    // test itself wait.
    const std::string before = fs::is_regular_file(page) ? *readFileBytes(page) : "";
    const std::string said =
        c.unprivileged ? test_support::runUnprivileged([&] { return describeLoad(folder_); })
                       : describeLoad(folder_);
    // The whole string is compared, so a box shown besides the problem would add " | box: " and
    // fail the case.
    EXPECT_EQ(said, std::string("cannot open [Hata] kur.raw okunamıyor: ") + c.reason + ".");
    if (!before.empty()) {
      EXPECT_EQ(*readFileBytes(page), before) << "the stored page was replaced";
    }
    EXPECT_FALSE(fs::exists(folder_ / "sonuc.ini"));
  }
}

// A missing page that cannot be created says so once: no "being created" box first.
TEST_F(StartupLoad, PageThatCannotBeCreatedIsReportedOnce) {
  // The folder can still be listed and searched but not written. The load can therefore find out
  // that kur.raw is missing, and fails when it tries to create it.
  std::filesystem::permissions(folder_, std::filesystem::perms::owner_read |
                                            std::filesystem::perms::owner_exec |
                                            std::filesystem::perms::others_read |
                                            std::filesystem::perms::others_exec);
  EXPECT_EQ(test_support::runUnprivileged([&] { return describeLoad(folder_); }),
            "cannot open [Hata] kur.raw yaratılamadı: erişim izni yok.");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "kur.raw"));
  // Removing entries from a folder needs write permission on it, so the owner gets that back
  // before the test ends.
  std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
}
}  // namespace
}  // namespace zelvo
