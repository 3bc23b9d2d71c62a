// The rate update over the network: button 1011 and menu item 32779, one handler.
//
// The fetch runs on the event loop: the window stays responsive, and while it runs the
// button and the two update commands of the menu ("&El ile..." and "İ&nternet ten")
// are disabled and the cursor shows busy, so one update runs at a time. A failed update
// shows its one message and leaves the files, the rates, the menus and the caption as
// they were; a successful one ends through installRates like every command that
// replaces the rates, with "T.C.M.B Açılış Değerleri" gray and "El ile &Belirlenmiş
// Değerler" enabled.
//
// The socket client of the rate service (`rateServiceHost`) ends a completed exchange the same way
// but leaves the two menu items as they are, as Zelvo 1.07b did; it now passes the units
// to the calculator too, so JPY is per its unit whichever path loaded the rates.

#include <QDialog>

#include "window/main_dialog.h"
#include "window/update_settings.h"
#include "resources/resource_ids.h"
#include "update/qt/rate_update.h"
#include "update/qt/socket_client.h"

namespace zelvo {

void CZelvoDlg::mapUpdateCommands() {
  MapCommand(ids::kUpdateButton, [this] { OnUpdate(); });
  MapCommand(ids::kMenuInternet, [this] { OnUpdate(); });
}

bool CZelvoDlg::updateRunning() const { return (m_update && m_update->running()) || datedRatesRunning(); }

void CZelvoDlg::OnUpdate() {
  if (updateRunning()) return;
  const UpdateSettings settings = readUpdateSettings();
  Message whyNot;
  const std::optional<Feed> feed = feedOfSetting(settings.tcmbFeed, &whyNot);
  if (!feed) {
    m_messages.show(whyNot);
    return;
  }
  if (!m_update) m_update = std::make_unique<RateUpdate>(m_folder);
  showUpdateRunning(true);
  m_update->start({settings.tcmbHost, *feed, std::nullopt, m_updateDeadline},
                  [this](const UpdateResult& result) { OnUpdateFinished(result); });
}

void CZelvoDlg::OnUpdateFinished(const UpdateResult& result) {
  showUpdateRunning(false);
  if (!result.succeeded()) {
    m_messages.show(*result.failure);
    return;
  }
  installRates(result.rates, false, true);
  for (const Message& note : result.notes) m_messages.show(note);
}

bool CZelvoDlg::StartRateServiceLookup() {
  if (!m_rateService)
    m_rateService = std::make_unique<RateServiceClient>(
        m_folder, m_messages, [this](const RateSet& rates, const std::vector<Message>& notes) {
          installRates(rates, IsMenuItemEnabled(ids::kMenuCentralBank), IsMenuItemEnabled(ids::kMenuStoredManual));
          for (const Message& note : notes) m_messages.show(note);
        });
  return m_rateService->startLookup(readUpdateSettings().rateServiceHost);
}

void CZelvoDlg::showUpdateRunning(bool running) {
  EnableControl(ids::kUpdateButton, !running);
  EnableMenuItem(ids::kMenuInternet, !running);
  EnableMenuItem(ids::kMenuManual, !running);
  EnableMenuItem(ids::kMenuDatedRates, !running);
  if (QWidget* window = Window()) {
    if (running)
      window->setCursor(Qt::BusyCursor);
    else
      window->unsetCursor();
  }
}

}  // namespace zelvo
