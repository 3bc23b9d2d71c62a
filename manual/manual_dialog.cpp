/*
 * Lets the user edit one rate kind at a time over a working set held in memory. Opening the dialog
 * loads the set from the manual rate file, fillEdits shows the chosen kind, and OnSave puts the
 * edits back into the set without touching the file. OnMakeCurrent writes the file, and closes the
 * dialog only after a successful save.
 */
#include "manual/manual_dialog.h"

#include <QPixmap>
#include <QWidget>

#include <algorithm>

#include "manual/manual_entry.h"
#include "manual/manual_file.h"
#include "rates/cp1254.h"
#include "resources/dialog_templates.h"
#include "resources/pictures.h"
#include "resources/resource_ids.h"

namespace zelvo {

CManualRatesDlg::CManualRatesDlg(std::filesystem::path workingFolder,
                                 std::function<std::tm()> localTime)
    : Dialog(manualRatesDialogTemplate()),
      m_folder(std::move(workingFolder)),
      m_localTime(std::move(localTime)) {
  MapSelectionChange(ids::kManualRateTypeCombo, [this] {
    // fillEdits reads m_rateType, so the new kind must be stored first.
    m_rateType = ComboSelection(ids::kManualRateTypeCombo);
    fillEdits();
  });
  MapCommand(ids::kManualSave, [this] { OnSave(); });
  MapCommand(platform::kIdOk, [this] { OnMakeCurrent(); });
}

bool CManualRatesDlg::OnInitDialog() {
  Dialog::OnInitDialog();
  // Each opening starts unsaved, so a save from an earlier opening does not let OnMakeCurrent
  // close the dialog.
  m_saved = false;
  m_rateType = 0;
  SelectComboItem(ids::kManualRateTypeCombo, m_rateType);
  for (Currency c = 0; c < kCurrencyCount; ++c) {
    // Flag pictures are numbered from 1 and currencies from 0; a null picture leaves the control
    // as it is.
    if (const char* const* flag = flagPicture(c + 1)) SetPicture(ids::kFirstManualFlag + c, QPixmap(flag));
  }
  const std::tm now = m_localTime();
  // The file is created first when it is missing, so there is something to read. If that fails,
  // the message has been shown and the dialog still opens with the set as it stands.
  if (manual::ensureManualRateFile(m_folder, now, m_messages))
    manual::readWorkingSet(m_folder, m_workingSet, m_messages);
  fillEdits();
  return true;
}

// What the edits held unsaved is discarded. The 11 characters limit what is typed; a
// stored rate of up to 14 (from the bank's page) is shown whole, never cut, so saving it
// unchanged keeps it.
void CManualRatesDlg::fillEdits() {
  if (m_rateType < 0 || m_rateType >= kRateTypeCount) return;
  const manual::EditRows rows = manual::editRows(m_workingSet, static_cast<RateType>(m_rateType));
  for (Currency c = 0; c < kCurrencyCount; ++c) {
    const manual::EditRow& row = rows[static_cast<std::size_t>(c)];
    // The limit is worked out anew for each row and set before the text: a 14-character rate
    // raises it to 14, a shorter one brings it back to 11.
    SetTextLimit(ids::manualEdit(c), std::max(manual::kEditLimit, static_cast<int>(row.text.size())));
    SetControlText(ids::manualEdit(c), row.text);
    SetReadOnly(ids::manualEdit(c), row.readOnly);
  }
}

void CManualRatesDlg::OnSave() {
  if (m_rateType < 0 || m_rateType >= kRateTypeCount) return;
  manual::EditTexts texts;
  for (Currency c = 0; c < kCurrencyCount; ++c) texts[static_cast<std::size_t>(c)] = ControlText(ids::manualEdit(c));
  const std::optional<manual::RefusedEntry> refused =
      manual::storeEntries(m_workingSet, static_cast<RateType>(m_rateType), texts);
  // A refusal leaves m_saved alone, so an earlier successful save in this opening still counts.
  if (!refused) {
    m_saved = true;
    return;
  }
  m_messages.show(manual::refusedEntryMessage(*refused));
  if (QWidget* edit = Control(ids::manualEdit(refused->currency))) edit->setFocus();
}

// elsonuc.ini is rewritten with a new time stamp at every press, also when the warning
// follows.
void CManualRatesDlg::OnMakeCurrent() {
  // One reading of the clock serves both the file and m_stamp, so the two carry the same time.
  const std::tm now = m_localTime();
  manual::writeWorkingSet(m_folder, m_workingSet, now, m_messages);
  m_stamp = splitLastLine(formatManualLastLine(now));
  if (!m_saved) {
    m_messages.show({utf8ToCp1254("Değerleri kaydetmeden Geçerli Kılamazsınız"), utf8ToCp1254("Uyarı"),
                     MessageIcon::Warning});
    return;
  }
  EndDialog(platform::kIdOk);
}

}  // namespace zelvo
