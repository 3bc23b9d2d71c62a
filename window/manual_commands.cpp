// The manual rates: menu items 32778 and 32785.
//
// Both build the whole new set before anything changes: a cancelled dialog or a stored
// file that cannot be read leaves the rates, the units, the menu items and the caption
// as they were. Both set the units after manual entry ("100" for JPY, IRR and ROL), since
// the values were typed per those units.

#include "window/main_dialog.h"
#include "manual/manual_file.h"
#include "rates/startup_load.h"
#include "resources/resource_ids.h"

namespace zelvo {

void CZelvoDlg::mapManualCommands() {
  MapCommand(ids::kMenuManual, [this] {
    if (m_manualRatesDlg.DoModal() != platform::kIdOk) return;
    installRates(manual::manualRateSet(m_rates, m_manualRatesDlg.m_workingSet, m_manualRatesDlg.writtenStamp()),
                 true, false);
  });
  MapCommand(ids::kMenuStoredManual, [this] {
    const manual::StoredManualRates stored = manual::readStoredManualRates(m_folder / kManualRateFile);
    // No file yet means no rates were ever entered by hand: said so, as `zelvo calc
    // --source manual` says it, not as a fault of the folder.
    if (stored.status == manual::StoredStatus::Missing) {
      m_messages.show({stored.problem, "", MessageIcon::Information});
      return;
    }
    if (stored.status != manual::StoredStatus::Loaded) {
      const bool unreadable = stored.status == manual::StoredStatus::Unreadable;
      m_messages.show({unreadable ? manual::cannotWriteText() : stored.problem, "", MessageIcon::Error});
      return;
    }
    installRates(manual::manualRateSet(m_rates, stored.values, stored.lastLine), true, false);
  });
}

}  // namespace zelvo
