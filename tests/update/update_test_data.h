#pragma once
// What the update's tests share: the real answers of tests/update/data (the test target
// defines ZELVO_UPDATE_TEST_DATA as that folder), and the files an update may change.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "rates/file_io.h"
#include "rates/startup_load.h"
#include "update/stored_update.h"

namespace zelvo::test_support {

inline QByteArray updateTestData(const char* name) {
  QFile file(QStringLiteral(ZELVO_UPDATE_TEST_DATA "/") + QLatin1String(name));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return file.readAll();
}

// kur.raw, kur.xml and sonuc.ini as they are now (nothing for a missing file).
inline std::map<std::string, std::optional<std::string>> storedUpdateFiles(const std::filesystem::path& folder) {
  std::map<std::string, std::optional<std::string>> files;
  for (const char* name : {kStoredPageFile, kBulletinFile, kRateFile}) files[name] = readFileBytes(folder / name);
  return files;
}

}  // namespace zelvo::test_support
