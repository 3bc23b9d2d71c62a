/*
 * Fills the about, help and terms dialogs with their texts once their controls exist, and keeps
 * the reply to the terms. A terms button goes through answer, which stores 1 or 0; termsAccepted
 * reads that value at the next start to decide whether to ask again.
 */
#include "window/info_dialogs.h"

#include <QPixmap>
#include <QPlainTextEdit>

#include "platform/settings_store.h"
#include "resources/dialog_templates.h"
#include "resources/pictures.h"
#include "resources/resource_ids.h"
#include "resources/texts.h"

namespace zelvo {

CAboutDlg::CAboutDlg() : Dialog(aboutDialogTemplate()) {}

bool CAboutDlg::OnInitDialog() {
  Dialog::OnInitDialog();
  SetPicture(ids::kAboutIcon, QPixmap(applicationIcon(32)));
  SetControlText(ids::kAboutCredit, aboutCreditLine());
  return true;
}

CHelpDlg::CHelpDlg() : Dialog(helpDialogTemplate()) {
  MapCommand(ids::kHelpOk, [this] { EndDialog(platform::kIdOk); });
}

bool CHelpDlg::OnInitDialog() {
  Dialog::OnInitDialog();
  SetControlText(ids::kHelpText, helpText());
  // Selects after the text is set, since selecting first would cover only the old content.
  if (auto* edit = ControlAs<QPlainTextEdit>(ids::kHelpText)) edit->selectAll();
  return true;
}

CTermsDlg::CTermsDlg() : Dialog(termsDialogTemplate()) {
  MapCommand(ids::kTermsAccept, [this] { answer(1); });
  MapCommand(ids::kTermsRefuse, [this] { answer(0); });
}

bool CTermsDlg::OnInitDialog() {
  Dialog::OnInitDialog();
  SetControlText(ids::kTermsText, termsText());
  return true;
}

void CTermsDlg::answer(int value) {
  // A store that cannot be written loses the answer silently; the dialog still ends
  // with it, and the next start asks again.
  platform::termsStore().writeInt(platform::kTermsValueName, static_cast<std::uint32_t>(value));
  m_answer = value == 1 ? 1 : -1;
  // Refusing also ends with kIdOk, so callers must read m_answer: checkTerms goes on only with 1,
  // and quits on -1 or 0.
  EndDialog(platform::kIdOk);
}

bool termsAccepted() {
  const platform::SettingsStore store = platform::termsStore();
  if (!store.openOrCreate()) return true;
  // A stored 0, left by a refusal, gives false.
  return store.readInt(platform::kTermsValueName) == 1u;
}

}  // namespace zelvo
