// The rate update over the network: button 1011 and menu item 32779, one handler.
//
// The fetch runs on the event loop: the window stays responsive, and while it runs the
// button and the two update commands of the menu ("&El ile..." and "İ&nternet ten")
// are disabled and the cursor shows busy, so one update runs at a time. A failed update
// shows its one message and leaves the files, the rates, the menus and the caption as
// they were; a successful one ends through installRates like every command that
// replaces the rates, with "T.C.M.B Açılış Değerleri" gray and "El ile &Belirlenmiş
// Değerler" enabled. While the update the user started runs, "İptal" stands in the
// button's place: it ends the fetch at once, changes nothing and shows no box, since the
// user asked for it.
//
// The socket client of the rate service (`rateServiceHost`) ends a completed exchange the same way
// but leaves the two menu items as they are, as Zelvo 1.07b did; it now passes the units
// to the calculator too, so JPY is per its unit whichever path loaded the rates.

#include <QDialog>
#include <QPushButton>

#include "window/main_dialog.h"
#include "window/update_settings.h"
#include "rates/cp1254.h"
#include "resources/resource_ids.h"
#include "update/qt/rate_update.h"
#include "update/qt/rate_service_lookup.h"
#include "update/rate_service.h"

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
  if (!m_update) m_update = std::make_unique<RateUpdate>(m_folder, m_clock);
  showUpdateRunning(true);
  m_updateCancelled = false;
  showCancelUpdate(true);
  m_update->start({settings.tcmbHost, *feed, std::nullopt, m_updateDeadline},
                  [this](const UpdateResult& result) { OnUpdateFinished(result); });
}

void CZelvoDlg::OnUpdateFinished(const UpdateResult& result) {
  showCancelUpdate(false);
  showUpdateRunning(false);
  if (!result.succeeded()) {
    if (!m_updateCancelled) m_messages.show(*result.failure);
    return;
  }
  installRates(result.rates, false, true);
  for (const Message& note : result.notes) m_messages.show(note);
}

bool CZelvoDlg::StartRateServiceLookup() {
  const std::string host = readUpdateSettings().rateServiceHost;
  if (!serviceEndpoint(host)) return false;  // inert without a host: nothing is loaded
  if (!m_rateService) {
    std::string why;
    m_rateService = loadRateServiceClient(
        m_socketModuleFolder.empty() ? folderOfThisCode() : m_socketModuleFolder, m_folder, m_messages,
        [this](const RateSet& rates, const std::vector<Message>& notes) {
          installRates(rates, IsMenuItemEnabled(ids::kMenuCentralBank), IsMenuItemEnabled(ids::kMenuStoredManual));
          for (const Message& note : notes) m_messages.show(note);
        },
        why);
    if (!m_rateService) {
      m_messages.show({utf8ToCp1254("Kur servisi istemcisi yüklenemedi: " + why), "", MessageIcon::Error});
      return false;
    }
  }
  return m_rateService->startLookup(host);
}

void CZelvoDlg::showCancelUpdate(bool shown) {
  auto* update = ControlAs<QPushButton>(ids::kUpdateButton);
  if (update == nullptr) return;
  if (shown && m_cancelUpdate.isNull()) {
    m_cancelUpdate = new QPushButton(QStringLiteral("İptal"), update->parentWidget());
    m_cancelUpdate->setObjectName(QStringLiteral("cancelUpdate"));
    m_cancelUpdate->setAccessibleDescription(QStringLiteral("Süren güncellemeyi durdurur"));
    QObject::connect(m_cancelUpdate, &QPushButton::clicked, m_cancelUpdate, [this] {
      if (!m_update || !m_update->running()) return;
      m_updateCancelled = true;
      m_update->cancel();
    });
  }
  if (m_cancelUpdate.isNull()) return;
  const bool hadFocus = (shown ? update : static_cast<QWidget*>(m_cancelUpdate))->hasFocus();
  m_cancelUpdate->setGeometry(update->geometry());
  m_cancelUpdate->setVisible(shown);
  update->setVisible(!shown);
  if (hadFocus) (shown ? static_cast<QWidget*>(m_cancelUpdate) : update)->setFocus();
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
