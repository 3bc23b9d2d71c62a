/*
 * Loads Qt's Turkish texts into a translator owned by the application, whose object name marks the
 * work as done.
 */
#include "platform/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace zelvo::platform {

bool installQtTranslations() {
  QCoreApplication* application = QCoreApplication::instance();
  if (!application) return false;
  // The named child exists only after a successful installation, so a repeated call stops here.
  if (application->findChild<QTranslator*>(QStringLiteral("zelvoQtTranslations"))) return true;
  // The interface is Turkish whatever the user's locale says.
  auto* translator = new QTranslator(application);
  translator->setObjectName(QStringLiteral("zelvoQtTranslations"));
  if (!translator->load(QLocale(QLocale::Turkish), QStringLiteral("qt"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(translator)) {
    // Deleting the translator also removes its name from the application's children, so a later
    // call tries again.
    delete translator;
    return false;
  }
  return true;
}

}  // namespace zelvo::platform
