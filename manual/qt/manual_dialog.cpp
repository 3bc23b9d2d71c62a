#include "manual/qt/manual_dialog.h"

#include <QDialog>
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

CManualRatesDlg::CManualRatesDlg(std::filesystem::path workingFolder, const Clock& clock)
    : Dialog(manualRatesDialogTemplate()), m_folder(std::move(workingFolder)), m_clock(clock) {
  MapSelectionChange(ids::kManualRateTypeCombo, [this] { OnRateTypeChosen(); });
  MapCommand(ids::kManualSave, [this] { OnSave(); });
  MapCommand(platform::kIdOk, [this] { OnMakeCurrent(); });
}

bool CManualRatesDlg::OnInitDialog() {
  Dialog::OnInitDialog();
  m_saved = false;
  m_rateType = 0;
  SelectComboItem(ids::kManualRateTypeCombo, m_rateType);
  for (Currency c = 0; c < kCurrencyCount; ++c) {
    if (const char* const* flag = flagPicture(c + 1)) SetPicture(ids::kFirstManualFlag + c, QPixmap(flag));
  }
  const std::tm now = m_clock.localTime();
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
    SetTextLimit(ids::manualEdit(c), std::max(manual::kEditLimit, static_cast<int>(row.text.size())));
    SetControlText(ids::manualEdit(c), row.text);
    SetReadOnly(ids::manualEdit(c), row.readOnly);
  }
}

manual::EditTexts CManualRatesDlg::editTexts() const {
  manual::EditTexts texts;
  for (Currency c = 0; c < kCurrencyCount; ++c) texts[static_cast<std::size_t>(c)] = ControlText(ids::manualEdit(c));
  return texts;
}

bool CManualRatesDlg::hasUnsavedEdits() const {
  if (m_rateType < 0 || m_rateType >= kRateTypeCount) return false;
  const manual::EditRows rows = manual::editRows(m_workingSet, static_cast<RateType>(m_rateType));
  const manual::EditTexts texts = editTexts();
  for (std::size_t c = 0; c < rows.size(); ++c)
    if (!rows[c].readOnly && texts[c] != rows[c].text) return true;
  return false;
}

// Typed values were dropped without a word when the kind changed. Now the user decides:
// "Kaydet" stores them as "Değerleri Kaydet" does (a refused entry is named and the
// kind stays), "Vazgeç" drops them, "İptal" stays on the kind with the edits as typed.
void CManualRatesDlg::OnRateTypeChosen() {
  const int chosen = ComboSelection(ids::kManualRateTypeCombo);
  if (chosen == m_rateType) return;
  if (hasUnsavedEdits()) {
    const std::string kind = rateTypeText(static_cast<RateType>(m_rateType));
    const int answer = platform::questionBox(
        Window(), kind + utf8ToCp1254(" için girilen değerler kaydedilmedi. Kaydedilsin mi?"), "",
        platform::QuestionButtons::SaveDiscardCancel, platform::kIdYes);
    if (answer == platform::kIdCancel || (answer == platform::kIdYes && !OnSave())) {
      SelectComboItem(ids::kManualRateTypeCombo, m_rateType);
      return;
    }
  }
  m_rateType = chosen;
  fillEdits();
}

bool CManualRatesDlg::OnSave() {
  if (m_rateType < 0 || m_rateType >= kRateTypeCount) return false;
  const std::optional<manual::RefusedEntry> refused =
      manual::storeEntries(m_workingSet, static_cast<RateType>(m_rateType), editTexts());
  if (!refused) {
    m_saved = true;
    return true;
  }
  m_messages.show(manual::refusedEntryMessage(*refused));
  if (QWidget* edit = Control(ids::manualEdit(refused->currency))) edit->setFocus();
  return false;
}

// elsonuc.ini is rewritten with a new time stamp at every press, also when the warning
// follows.
void CManualRatesDlg::OnMakeCurrent() {
  const std::tm now = m_clock.localTime();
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
