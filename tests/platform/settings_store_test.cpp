/*
 * Checks that settings stores map registry-style key paths to ini files in the per-user
 * configuration folder, and that values survive the trip with strict reading. The fixture
 * redirects that folder through XDG_CONFIG_HOME, so a store must be used between SetUp and
 * TearDown to stay inside the temporary folder. Some tests write through a store and read the raw
 * file; others write the raw file and read it through a store.
 */
#include "platform/settings_store.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <optional>

#include "platform/message_box.h"
#include "rates/cp1254.h"

namespace zelvo::platform {
namespace {

// Points the per-user configuration folder at a fresh temporary folder.
class SettingsStoreTest : public ::testing::Test {
 protected:
  // The old value is saved before anything can fail, because TearDown runs even after a fatal
  // failure here and puts saved_ back.
  void SetUp() override {
    saved_ = qgetenv("XDG_CONFIG_HOME");
    ASSERT_TRUE(config_.isValid());
    qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
  }
  void TearDown() override { qputenv("XDG_CONFIG_HOME", saved_); }

  QString path(const char* relative) const { return config_.path() + "/" + relative; }
  // A file that cannot be opened reads as an empty string, so comparisons against non-empty text
  // also prove that the file exists.
  QString read(const QString& file) const {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  // A failed ASSERT returns from this helper only; the calling test is marked failed but carries
  // on.
  void write(const QString& file, const char* content) const {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
  }

  QTemporaryDir config_;
  QByteArray saved_;
};

TEST_F(SettingsStoreTest, TermsAndProfileValuesLandInPerUserIniFiles) {
  ASSERT_TRUE(termsStore().writeInt(kTermsValueName, 1));
  const QString terms = path("Brelix/Zelvo 1.07b+.ini");
  EXPECT_EQ(QString::fromStdString(termsStore().filePath()), terms);
  // The terms store has no section of its own, so its value lands under General. The profile
  // store's section name contains a space, which the file holds as %20.
  EXPECT_EQ(read(terms), "[General]\nKabul=1\n");
  EXPECT_EQ(termsStore().readInt(kTermsValueName), 1u);

  ASSERT_TRUE(profileStore(kProfileCompany, kProfileSection).writeInt(kMruLengthEntry, 8));
  const QString profile = path(("Zelvoci/" + applicationName() + ".ini").c_str());
  EXPECT_EQ(read(profile), "[Version%201.0]\nMRULength=8\n");
  EXPECT_EQ(profileStore(kProfileCompany, kProfileSection).readInt(kMruLengthEntry), 8u);

  ASSERT_TRUE(termsStore().writeInt(kTermsValueName, 0));  // a refusal replaces the value
  EXPECT_EQ(termsStore().readInt(kTermsValueName), 0u);
}

TEST_F(SettingsStoreTest, ReadsOnlyWholeNumbersThatFitFourBytes) {
  struct Row { const char* name; const char* content; std::optional<std::uint32_t> value; };
  // The limit is that of an unsigned 32-bit value: 4294967295 is accepted and one more is not. A
  // stored 0 must stay distinct from no value, hence the optional.
  const Row rows[] = {
      {"accepted", "[General]\nKabul=1\n", 1u},
      {"refused", "[General]\nKabul=0\n", 0u},
      {"largest", "[General]\nKabul=4294967295\n", 4294967295u},
      {"absent", "[General]\nOther=1\n", std::nullopt},
      {"empty_file", "", std::nullopt},
      {"empty_value", "[General]\nKabul=\n", std::nullopt},
      {"word", "[General]\nKabul=yes\n", std::nullopt},
      {"negative", "[General]\nKabul=-1\n", std::nullopt},
      {"too_large", "[General]\nKabul=4294967296\n", std::nullopt},
      {"trailing_text", "[General]\nKabul=1x\n", std::nullopt},
      {"fraction", "[General]\nKabul=1.0\n", std::nullopt},
  };
  for (const Row& row : rows) {
    // One file per row: the settings cache would not notice a same-size rewrite made
    // within the same millisecond.
    const SettingsStore store(std::string("Software\\Brelix\\") + row.name);
    // Creating the store first also makes the folder that write() needs, since QFile does not
    // create missing folders.
    ASSERT_TRUE(store.openOrCreate());
    write(QString::fromStdString(store.filePath()), row.content);
    EXPECT_EQ(store.readInt(kTermsValueName), row.value) << row.name;
  }
}

// The update's settings are texts, written by hand as often as not.
TEST_F(SettingsStoreTest, ReadsTextsAsTheFileHoldsThem) {
  struct Row { const char* name; const char* content; std::optional<std::string> value; };
  // A comma would make QSettings see a list, yet the text must come back in one piece. Quotes are
  // stripped, UTF-8 letters arrive as CP1254, and an empty value is an empty text rather than an
  // absent one.
  const Row rows[] = {
      {"host", "[General]\ntcmbHost=www.tcmb.gov.tr\n", "www.tcmb.gov.tr"},
      {"base_address", "[General]\ntcmbHost=http://127.0.0.1:8080\n", "http://127.0.0.1:8080"},
      {"quoted", "[General]\ntcmbHost=\"a b\"\n", "a b"},
      {"with_a_comma", "[General]\ntcmbHost=a,b\n", "a,b"},
      {"turkish_letters", "[General]\ntcmbHost=\xc4\xb0\xc5\x9e\n", utf8ToCp1254("İŞ")},
      {"empty", "[General]\ntcmbHost=\n", ""},
      {"absent", "[General]\nKabul=1\n", std::nullopt},
  };
  for (const Row& row : rows) {
    const SettingsStore store(std::string("Software\\Brelix\\text_") + row.name);
    ASSERT_TRUE(store.openOrCreate());
    write(QString::fromStdString(store.filePath()), row.content);
    EXPECT_EQ(store.readText(kTcmbHostValueName), row.value) << row.name;
  }
  ASSERT_TRUE(termsStore().writeText(kTcmbFeedValueName, "page"));
  EXPECT_EQ(termsStore().readText(kTcmbFeedValueName), "page");
}

TEST_F(SettingsStoreTest, OpenOrCreateMakesAnEmptyKey) {
  // The value is absent both before and after: creating the key adds a file but no entry.
  EXPECT_EQ(termsStore().readInt(kTermsValueName), std::nullopt);
  EXPECT_TRUE(termsStore().openOrCreate());
  EXPECT_TRUE(QFile::exists(path("Brelix/Zelvo 1.07b+.ini")));
  EXPECT_EQ(termsStore().readInt(kTermsValueName), std::nullopt);
}

TEST_F(SettingsStoreTest, AStoreThatCannotBeCreatedFailsQuietly) {
  // A regular file in the folder's place blocks creation even when the tests run as root, which
  // permission bits would not.
  write(path("plain-file"), "x");
  qputenv("XDG_CONFIG_HOME", path("plain-file").toLocal8Bit());  // no folder can go there
  EXPECT_FALSE(termsStore().openOrCreate());
  EXPECT_FALSE(termsStore().writeInt(kTermsValueName, 1));
  // The value from the failed write must not come back from memory either.
  EXPECT_EQ(termsStore().readInt(kTermsValueName), std::nullopt);
}

TEST_F(SettingsStoreTest, KeyPathsThatNameNoFileOpenNothing) {
  // A usable path needs a company and an application name. The other entries hold "..", which
  // would climb out of the folder, or a slash, which would add a folder level.
  for (const char* keyPath : {"Software", "Software\\Brelix", "Software\\..\\x", "Software\\a/b\\c", ""}) {
    const SettingsStore store(keyPath);
    EXPECT_TRUE(store.filePath().empty()) << keyPath;
    EXPECT_FALSE(store.writeInt("Kabul", 1)) << keyPath;
  }
  // The leading Software part is optional: both spellings lead to the same file.
  EXPECT_EQ(SettingsStore("Brelix\\Zelvo 1.07b+").filePath(), termsStore().filePath());
}

}  // namespace
}  // namespace zelvo::platform
