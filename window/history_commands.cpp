// The rate history: menu item "Kur &Geçmişi..." opens the non-modal history window on
// the currency and kind it showed last, or the first time on the currency of the rate
// panel and the calculator's rate kind. A second choice of the item raises the open
// window instead of opening another one.

#include <QDialog>

#include "window/main_dialog.h"
#include "window/update_settings.h"
#include "history/qt/history_window.h"
#include "resources/resource_ids.h"

namespace zelvo {

void CZelvoDlg::mapHistoryCommands() {
  MapCommand(ids::kMenuHistory, [this] {
    QWidget* owner = Window();
    history::HistoryWindow* window = history::HistoryWindow::openIn(owner);
    if (window == nullptr) {
      // The main window's clock, on the bank's calendar, as "&Tarihten..." takes it.
      window = new history::HistoryWindow(m_folder, m_clock, owner, currentRates().further);
      window->m_tcmbHost = [] { return readUpdateSettings().tcmbHost; };
      if (!window->restoredChoice())
        window->select(GetBaseCurrency(), static_cast<RateType>(ComboSelection(ids::kRateTypeCombo)));
    }
    window->show();
    window->raise();
    window->activateWindow();
  });
}

}  // namespace zelvo
