#include "window/zelvo_app.h"

#include "window/desktop_identity.h"
#include "window/main_dialog.h"
#include "platform/qt_translations.h"
#include "platform/settings_store.h"

namespace zelvo {

int CZelvoApp::InitInstance() {
  applyDesktopIdentity();
  platform::installQtTranslations();  // context menus and "Tamam" in Turkish too
  {
    CZelvoDlg dialog(m_folder, systemClock());  // tests set their own in m_beforeRun
    if (m_beforeRun) m_beforeRun(dialog);
    dialog.DoModal();
  }
  // Nothing reads this entry; it is written at every exit, as it always was.
  platform::profileStore(platform::kProfileCompany, platform::kProfileSection)
      .writeInt(platform::kMruLengthEntry, 8);
  const int exitCode = platform::quitRequest().value_or(0);
  platform::clearQuitRequest();
  return exitCode;
}

}  // namespace zelvo
