#pragma once
// Qt's own texts (the edit controls' context menu, the buttons of message boxes and
// standard dialogs) in Turkish, from the translations installed with Qt.

namespace zelvo::platform {

// Installs Qt's Turkish catalogue ("qt_tr" in Qt's translations folder) on the running
// application, once; later calls do nothing. Returns whether it is installed. Without the
// catalogue (translations package missing) Qt's texts stay English and nothing fails.
bool installQtTranslations();

}  // namespace zelvo::platform
