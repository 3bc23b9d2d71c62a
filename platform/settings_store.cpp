/*
 * Maps a registry-style key path to an INI file and a group inside it. The constructor settles
 * both, and an empty filePath_ marks a store that opens nothing, which each access tests first.
 * Every read or write opens its own QSettings, and integers travel as decimal text through
 * readText and writeText.
 */
#include "platform/settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "platform/message_box.h"
#include "platform/qt_text.h"

namespace zelvo::platform {
namespace {

QString configFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString qtKey(std::string_view name) { return toQt(name); }

}  // namespace

SettingsStore::SettingsStore(std::string_view keyPath) {
  QStringList parts = toQt(keyPath).split(QChar('\\'), Qt::SkipEmptyParts);
  if (!parts.isEmpty() && parts.front().compare(QStringLiteral("Software"), Qt::CaseInsensitive) == 0)
    parts.removeFirst();
  const QString folder = configFolder();
  if (parts.size() < 2 || folder.isEmpty()) return;
  // Each part becomes a piece of a file path or group name, so one that is a dot entry or holds a
  // "/" leaves the store closed, sections included.
  for (const QString& part : parts)
    if (part == QStringLiteral(".") || part == QStringLiteral("..") || part.contains(QChar('/'))) return;
  filePath_ = (folder + QChar('/') + parts[0] + QChar('/') + parts[1] + QStringLiteral(".ini")).toStdString();
  // Parts after the second form a nested group: A\B\C\D gives the file A/B.ini and the group
  // "C/D".
  group_ = fromQt(parts.mid(2).join(QChar('/')));
}

bool SettingsStore::openOrCreate() const {
  if (filePath_.empty()) return false;
  const QString path = QString::fromStdString(filePath_);
  if (!QFileInfo::exists(path)) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QFile file(path);
    // NewOnly never truncates an existing file; if the file appeared after the check above, the
    // open fails but the key still counts as present.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return QFileInfo::exists(path);
  }
  return QFileInfo(path).isReadable();
}

std::optional<std::string> SettingsStore::readText(std::string_view name) const {
  if (filePath_.empty() || !QFileInfo(QString::fromStdString(filePath_)).isReadable()) return std::nullopt;
  QSettings settings(QString::fromStdString(filePath_), QSettings::IniFormat);
  if (!group_.empty()) settings.beginGroup(toQt(group_));
  const QVariant value = settings.value(qtKey(name));
  if (!value.isValid() || settings.status() != QSettings::NoError) return std::nullopt;
  // A value with a "," reads as a list: it was one text in the file.
  return fromQt(value.typeId() == QMetaType::QStringList ? value.toStringList().join(QChar(','))
                                                         : value.toString());
}

bool SettingsStore::writeText(std::string_view name, std::string_view cp1254) const {
  if (filePath_.empty()) return false;
  if (!QDir().mkpath(QFileInfo(QString::fromStdString(filePath_)).absolutePath())) return false;
  QSettings settings(QString::fromStdString(filePath_), QSettings::IniFormat);
  if (!group_.empty()) settings.beginGroup(toQt(group_));
  settings.setValue(qtKey(name), toQt(cp1254));
  // Writes to disk now; without it the status below couldn't report a failed write.
  settings.sync();
  return settings.status() == QSettings::NoError;
}

std::optional<std::uint32_t> SettingsStore::readInt(std::string_view name) const {
  const std::optional<std::string> value = readText(name);
  if (!value) return std::nullopt;
  const QString text = toQt(*value);
  // toUInt alone would accept a sign or surrounding spaces, so "+5" is refused here, as are digits
  // of other scripts. Empty text passes this loop and fails in toUInt, as 4294967296 does.
  for (QChar c : text)
    if (!c.isDigit() || c.unicode() > '9') return std::nullopt;
  bool ok = false;
  const uint number = text.toUInt(&ok, 10);
  if (!ok) return std::nullopt;
  return static_cast<std::uint32_t>(number);
}

bool SettingsStore::writeInt(std::string_view name, std::uint32_t value) const {
  return writeText(name, std::to_string(value));
}

SettingsStore termsStore() { return SettingsStore(kTermsKeyPath); }

SettingsStore profileStore(std::string_view company, std::string_view section) {
  // applicationName() answers "zelvo" until a QCoreApplication exists, so a store made earlier can
  // point to a different file.
  return SettingsStore("Software\\" + std::string(company) + "\\" + applicationName() + "\\" +
                       std::string(section));
}

}  // namespace zelvo::platform
