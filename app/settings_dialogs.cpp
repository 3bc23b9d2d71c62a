/*
 * Builds two settings dialogs from templates and ties each one's radio group to its m_choice.
 */
#include "app/settings_dialogs.h"

#include <QPixmap>

#include "resources/dialog_templates.h"
#include "resources/pictures.h"
#include "resources/resource_ids.h"

namespace zelvo {

CRateTypeDlg::CRateTypeDlg() : Dialog(rateTypeDialogTemplate()) {
  BindRadio(ids::kFirstChoiceRadio, &m_choice);
}

CResultCurrencyDlg::CResultCurrencyDlg() : Dialog(resultCurrencyDialogTemplate()) {
  BindRadio(ids::kFirstChoiceRadio, &m_choice);
}

bool CResultCurrencyDlg::OnInitDialog() {
  Dialog::OnInitDialog();
  // Flag controls must have consecutive ids, as index 3 goes to kFirstChoiceFlag + 3. An index
  // without a picture is skipped.
  for (int index = 0; index < kFlagCount; ++index)
    if (const char* const* flag = flagPicture(index)) SetPicture(ids::kFirstChoiceFlag + index, QPixmap(flag));
  return true;
}

}  // namespace zelvo
