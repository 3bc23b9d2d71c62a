#pragma once
// How the desktop knows Zelvo's window: the id its launcher, icons and AppStream file are
// installed under, and the icon drawn for it (resources/icon/zelvo.svg).

#include <QIcon>

namespace zelvo {

// "io.github.zelvo.Zelvo": the launcher is <id>.desktop, the icon and the metainfo <id>.*.
const char* desktopId();

// The application icon at every installed size (16 to 256 pixels), compiled into the
// window code so that a build tree shows it too.
QIcon windowIcon();

// Gives the application its desktop id and icon, so that the desktop's task bar and
// switcher match the window with its launcher. Needs the QGuiApplication.
void applyDesktopIdentity();

}  // namespace zelvo
