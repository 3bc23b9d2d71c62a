// The archive: menu items 32782 "Arşi&ve Kaydet" and 32783 "A&rşiv İdare...".

#include "window/main_dialog.h"
#include "archive/qt/archive_dialog.h"
#include "archive/archive_files.h"
#include "archive/archive_store.h"
#include "archive/archive_texts.h"
#include "resources/resource_ids.h"

namespace zelvo {

void CZelvoDlg::mapArchiveCommands() {
  MapCommand(ids::kMenuArchiveStore,
             [this] { archive::tell(archive::ArchiveCurrentRates(m_folder, m_rates), m_messages); });

  // The archived set is read whole inside the dialog; only a successful "Aç" reaches
  // installRates, so a failed one leaves rates, texts, menus and caption as they were.
  MapCommand(ids::kMenuArchiveManager, [this] {
    CArchiveDlg dialog(m_folder, this);
    dialog.DoModal();
    if (dialog.m_openChosen != 1) return;
    installRates(archive::archivedRatesOver(m_rates, dialog.m_archiveSet), true,
                 IsMenuItemEnabled(ids::kMenuStoredManual));
  });
}

}  // namespace zelvo
