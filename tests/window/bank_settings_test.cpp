// The command line reads the update's settings without Qt (command/bank_settings.h)
// from the file the window's settings store writes: every value the window writes
// reads back the same through both.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <string>

#include "command/bank_settings.h"
#include "platform/settings_store.h"
#include "rates/cp1254.h"

namespace zelvo {
namespace {

TEST(BankSettings, ReadWithoutQtWhatTheSettingsStoreWrote) {
  QTemporaryDir config;
  ASSERT_TRUE(config.isValid());
  // A null array means the variable was unset, an empty one that it was set to nothing; the end of
  // the test needs the difference to put the environment back as it was.
  const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  const platform::SettingsStore store = platform::termsStore();
  ASSERT_EQ(store.filePath(), config.path().toStdString() + "/Brelix/Zelvo 1.07b+.ini");

  // Among plain addresses stand texts that are hard on the ini format: separators, comment and key
  // signs, a leading @, quotes, a backslash, control characters, outer blanks and bytes outside
  // ASCII.
  const std::string hosts[] = {
      "http://127.0.0.1:8080",  "www.tcmb.gov.tr", "",  "  blanks around  ",   "a,b , c", "semi;colon",
      "key=value",              "@odd",            "\"quoted\" and \\ slash", "tab\there\nline",
      utf8ToCp1254("İstanbul-şube"), "https://mirror.example/tcmb?x=1#y",
  };
  for (const std::string& host : hosts) {
    ASSERT_TRUE(store.writeText(platform::kTcmbHostValueName, host));
    ASSERT_TRUE(store.writeText(platform::kTcmbFeedValueName, "page"));
    const BankSettings read = readBankSettings();
    // First both readers must agree, then the value must be the one written; the second check
    // catches a change that both would make alike.
    EXPECT_EQ(read.tcmbHost, store.readText(platform::kTcmbHostValueName).value_or("<none>")) << host;
    EXPECT_EQ(read.tcmbHost, host);
    EXPECT_EQ(read.tcmbFeed, "page");
  }
  if (saved.isNull()) qunsetenv("XDG_CONFIG_HOME");
  else qputenv("XDG_CONFIG_HOME", saved);
}

TEST(BankSettings, ValuesOfOtherGroupsAndMissingFilesAreNotTaken) {
  EXPECT_EQ(iniGeneralValue("[General]\ntcmbHost=a\n[Other]\ntcmbHost=b\n", "tcmbHost"), "a");
  EXPECT_EQ(iniGeneralValue("[Other]\ntcmbHost=b\n", "tcmbHost"), std::nullopt);
  // A longer key that begins with the wanted one must not match.
  EXPECT_EQ(iniGeneralValue("tcmbHostX=b\n", "tcmbHost"), std::nullopt);
  QTemporaryDir config;
  ASSERT_TRUE(config.isValid());
  const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  EXPECT_EQ(readBankSettings().tcmbHost, "");
  if (saved.isNull()) qunsetenv("XDG_CONFIG_HOME");
  else qputenv("XDG_CONFIG_HOME", saved);
}

}  // namespace
}  // namespace zelvo
