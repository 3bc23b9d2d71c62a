#include "window/desktop_identity.h"

#include <QGuiApplication>
#include <QString>

// A static library's compiled-in resources stay out of the program unless something
// names them; Q_INIT_RESOURCE does, and must stand outside any namespace.
static void initIconResources() { Q_INIT_RESOURCE(zelvo_icons); }

namespace zelvo {

const char* desktopId() { return ZELVO_APP_ID; }

QIcon windowIcon() {
  initIconResources();
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/icons/zelvo_%1.png").arg(size), QSize(size, size));
  return icon;
}

void applyDesktopIdentity() {
  QGuiApplication::setDesktopFileName(QString::fromLatin1(desktopId()));
  QGuiApplication::setWindowIcon(windowIcon());
}

}  // namespace zelvo
