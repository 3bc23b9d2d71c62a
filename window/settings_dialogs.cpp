#include "window/settings_dialogs.h"

#include <QPixmap>
#include <QWidget>

#include "resources/dialog_templates.h"
#include "resources/pictures.h"
#include "resources/resource_ids.h"

namespace zelvo {
namespace {

// The focus on the radio button at `choice` of the group that starts at control 1025,
// if there is one.
void focusChoice(platform::Dialog& dialog, int choice) {
  if (choice < 0) return;
  if (QWidget* radio = dialog.Control(ids::kFirstChoiceRadio + choice)) radio->setFocus(Qt::OtherFocusReason);
}

}  // namespace

CRateTypeDlg::CRateTypeDlg() : Dialog(rateTypeDialogTemplate()) {
  BindRadio(ids::kFirstChoiceRadio, &m_choice);
}

CResultCurrencyDlg::CResultCurrencyDlg() : Dialog(resultCurrencyDialogTemplate()) {
  BindRadio(ids::kFirstChoiceRadio, &m_choice);
}

bool CRateTypeDlg::OnInitDialog() {
  Dialog::OnInitDialog();
  focusChoice(*this, m_choice);
  return false;
}

bool CResultCurrencyDlg::OnInitDialog() {
  Dialog::OnInitDialog();
  for (int index = 0; index < kFlagCount; ++index)
    if (const char* const* flag = flagPicture(index)) SetPicture(ids::kFirstChoiceFlag + index, QPixmap(flag));
  focusChoice(*this, m_choice);
  return false;
}

}  // namespace zelvo
