// "&Tarihten...": the rates of a chosen day. The date choice (CDateChoiceDlg) gives the
// day; its bulletin comes from the bulletin cache, fetched when missing, walking back
// over days without a bulletin (history::DatedRatesLoader), and becomes the rates in use
// through installRates, with the group box naming the day's bulletin and "T.C.M.B
// Açılış Değerleri" enabled to return to the stored page. Nothing is written but the
// cache: kur.raw, kur.xml and sonuc.ini stay as they are, and the automatic update
// leaves the chosen day's rates in place.
//
// The fetch runs on the event loop like "&Güncelle", and counts as the window's one
// fetch: while it runs the update's commands and this one are disabled.

#include <QWidget>

#include "window/main_dialog.h"
#include "window/update_settings.h"
#include "history/qt/dated_rates.h"
#include "history/dated_walk.h"
#include "rates/cp1254.h"
#include "resources/resource_ids.h"
#include "update/feed_address.h"

namespace zelvo {

void CZelvoDlg::mapDatedCommands() {
  MapCommand(ids::kMenuDatedRates, [this] { OnDatedRates(); });
}

bool CZelvoDlg::datedRatesRunning() const { return m_datedLoader && m_datedLoader->running(); }

void CZelvoDlg::OnDatedRates() {
  if (updateRunning()) return;
  m_dateChoiceDlg.m_latest = m_clock.istanbulToday();
  const std::optional<RateSource::ChosenDay>& chosen = m_rates.source.chosenDay;
  m_dateChoiceDlg.m_choice = chosen ? chosen->asked : m_dateChoiceDlg.m_latest;
  if (m_dateChoiceDlg.DoModal() != platform::kIdOk) return;

  std::string whyNot;
  const std::optional<std::string> base = feedBase(readUpdateSettings().tcmbHost, Feed::Xml, &whyNot);
  if (!base) {
    m_messages.show({whyNot, "Uyarı", MessageIcon::Warning});
    return;
  }
  if (!m_datedLoader) m_datedLoader = std::make_unique<history::DatedRatesLoader>(m_folder);
  m_datedLoader->m_deadlineMs = static_cast<int>(m_updateDeadline.count());
  showUpdateRunning(true);
  m_datedLoader->start(m_dateChoiceDlg.m_choice, base, m_dateChoiceDlg.m_latest,
                       [this](const history::DatedRatesLoader::Outcome& outcome) { OnDatedRatesFinished(outcome); });
}

void CZelvoDlg::OnDatedRatesFinished(const history::DatedRatesLoader::Outcome& outcome) {
  showUpdateRunning(false);
  if (!outcome.rates) {
    m_messages.show({utf8ToCp1254(outcome.failure), "Uyarı", MessageIcon::Warning});
    return;
  }
  // The rates carry their chosen day (RateSource::chosenDay): the caption and the age
  // shown follow from it.
  installRates(outcome.rates->rates, true, IsMenuItemEnabled(ids::kMenuStoredManual));
  if (!outcome.rates->note.empty())
    m_messages.show({utf8ToCp1254(outcome.rates->note), "Bilgi", MessageIcon::Information});
}

}  // namespace zelvo
