// Menu item "Tüm &Kurlar..." opens the non-modal Bülten window on the rates in use; a
// second choice raises the open window. Every command that replaces the rates passes
// the new set on to it (installRates).

#include <QDialog>

#include "window/bulletin_window.h"
#include "window/main_dialog.h"
#include "resources/resource_ids.h"

namespace zelvo {

void CZelvoDlg::mapBulletinCommands() {
  MapCommand(ids::kMenuBulletin, [this] {
    BulletinWindow* window = BulletinWindow::openIn(Window());
    if (window == nullptr) {
      window = new BulletinWindow(Window());
      window->setRates(m_rates);
    }
    window->show();
    window->raise();
    window->activateWindow();
  });
}

void CZelvoDlg::showRatesInBulletinWindow() {
  if (BulletinWindow* window = BulletinWindow::openIn(Window())) window->setRates(m_rates);
}

}  // namespace zelvo
