// The main window's message map: menu commands, buttons, combos and the keypad.
//
// Everything that puts text into the calculation area does so one character at a time
// through CCalcEdit::sendChar, exactly as if the character had been typed at the caret,
// so each character passes the area's keyboard rules on its own and an "=" has been
// evaluated when the handler returns. The keypad and the calculation combos never take
// the keyboard focus when clicked: the caret stays in the area while the mouse works the
// keypad (window_focus.cpp).
//
// The update, manual-rate and archive commands (1011, 32778, 32779, 32782, 32783, 32785)
// are mapped by their own files; each ends through installRates.

#include <QWidget>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "window/info_dialogs.h"
#include "window/main_dialog.h"
#include "calc/qt/calc_edit.h"
#include "rates/page_parser.h"
#include "rates/rate_set.h"
#include "rates/startup_load.h"
#include "resources/resource_ids.h"

namespace zelvo {
namespace {

// The keypad: button id and the characters it sends ("Geri" Backspace, "YS" Enter). "2"
// and "3" are 1091 and 1090.
constexpr std::array<std::pair<int, std::string_view>, 19> kKeypad = {{
    {ids::kKey7, "7"},          {ids::kKey8, "8"},        {ids::kKey9, "9"},
    {ids::kKey4, "4"},          {ids::kKey5, "5"},        {ids::kKey6, "6"},
    {ids::kKey1, "1"},          {ids::kKey2, "2"},        {ids::kKey3, "3"},
    {ids::kKey0, "0"},          {ids::kKey000, "000"},    {ids::kKeyPoint, "."},
    {ids::kKeyMultiply, "*"},   {ids::kKeyDivide, "/"},   {ids::kKeyPlus, "+"},
    {ids::kKeyMinus, "-"},      {ids::kKeyEquals, "="},   {ids::kKeyBack, "\b"},
    {ids::kKeyNewLine, "\r"},
}};

// The three letters of result-currency index `index` (0 TRL, n Currency n - 1), or
// nothing for any other index.
std::string_view codeOfIndex(int index) {
  if (index == 0) return "TRL";
  if (index >= 1 && index <= kCurrencyCount) return currencyInfo(index - 1).code;
  return {};
}

// The area's rate kind for an entry of the rate-kind combo or dialog (RateType order);
// nothing chosen reads as the first.
RateType rateTypeOfIndex(int index) {
  return index >= 0 && index < kRateTypeCount ? static_cast<RateType>(index) : RateType::EfektifAlis;
}

// The area's result currency for result-currency index `index`: nothing for TRL.
std::optional<std::string> resultCodeOfIndex(int index) {
  if (index < 1 || index > kCurrencyCount) return std::nullopt;
  return std::string(codeOfIndex(index));
}

}  // namespace

void CZelvoDlg::mapCommands() {
  // The rate panel.
  MapSelectionChange(ids::kBaseCurrencyCombo, [this] {
    const int currency = GetBaseCurrency();
    ShowBaseFlag(currency + 1);
    ShowRates(currency);
  });

  // The calculation area, its settings and its keypad.
  for (const auto& [id, characters] : kKeypad)
    MapCommand(id, [this, characters = characters] { sendToCalcArea(characters); });
  MapCommand(ids::kClearButton, [this] {
    if (m_calcEdit) m_calcEdit->clearArea();  // one step that Ctrl+Z brings back
  });
  MapSelectionChange(ids::kCodeCombo, [this] { OnCodeSelected(); });
  MapSelectionChange(ids::kRateTypeCombo, [this] { OnRateTypeSelected(); });
  MapSelectionChange(ids::kResultCurrencyCombo, [this] { OnResultCurrencySelected(); });
  MapCommand(ids::kMenuRateType, [this] { OnRateTypeDialog(); });
  MapCommand(ids::kMenuResultCurrency, [this] { OnResultCurrencyDialog(); });

  MapCommand(ids::kMenuCentralBank, [this] { OnCentralBankRates(); });
  MapCommand(ids::kMenuClose, [] { platform::postQuitRequest(1); });
  mapUpdateCommands();
  mapAutoUpdateCommands();
  mapManualCommands();
  mapArchiveCommands();
  mapHistoryCommands();
  mapBulletinCommands();
  mapDatedCommands();

  // Help, about and terms. The terms' answer is recorded by the dialog itself; a refusal
  // here does not end the running application, only the next start asks again.
  const auto help = [] {
    CHelpDlg dialog;
    dialog.DoModal();
  };
  MapCommand(ids::kMenuHelp, help);
  MapCommand(ids::kHelpButton, help);
  MapCommand(ids::kMenuAbout, [] {
    CAboutDlg dialog;
    dialog.DoModal();
  });
  MapCommand(ids::kMenuTerms, [] {
    CTermsDlg dialog;
    dialog.DoModal();
  });
}

void CZelvoDlg::sendToCalcArea(std::string_view characters) {
  if (!m_calcEdit) return;
  m_calcEdit->sendChars(characters);  // one press, one undo step
}

void CZelvoDlg::OnChar(char character) {
  Dialog::OnChar(character);
  sendToCalcArea(std::string_view(&character, 1));
}

void CZelvoDlg::OnCodeSelected() { sendToCalcArea(codeOfIndex(ComboSelection(ids::kCodeCombo))); }

void CZelvoDlg::OnRateTypeSelected() {
  const int rateType = ComboSelection(ids::kRateTypeCombo);
  if (m_calcEdit) m_calcEdit->setRateType(rateTypeOfIndex(rateType));
  m_rateTypeDlg.m_choice = rateType;
}

void CZelvoDlg::OnResultCurrencySelected() {
  const int index = ComboSelection(ids::kResultCurrencyCombo);
  m_resultCurrencyDlg.m_choice = index;
  if (m_calcEdit) m_calcEdit->setResultCurrency(resultCodeOfIndex(index));
  ShowResultFlag(index);
}

void CZelvoDlg::OnRateTypeDialog() {
  if (m_rateTypeDlg.DoModal() != platform::kIdOk) return;
  const int rateType = m_rateTypeDlg.m_choice;
  if (m_calcEdit) m_calcEdit->setRateType(rateTypeOfIndex(rateType));
  SelectComboItem(ids::kRateTypeCombo, rateType);
  UpdateData(false);
}

void CZelvoDlg::OnResultCurrencyDialog() {
  if (m_resultCurrencyDlg.DoModal() != platform::kIdOk) return;
  const int index = m_resultCurrencyDlg.m_choice;
  if (m_calcEdit) m_calcEdit->setResultCurrency(resultCodeOfIndex(index));
  SelectComboItem(ids::kResultCurrencyCombo, index);
  ShowResultFlag(index);
  UpdateData(false);
}

// Back from manual or archived rates to those of the stored central bank page. A page
// deleted meanwhile ends the application after "Hata", as at start.
void CZelvoDlg::OnCentralBankRates() {
  if (!loadStoredPage()) return;
  installRates(m_rates, false, true);
}

void CZelvoDlg::installRates(const RateSet& rates, bool centralBankItemEnabled,
                             bool storedManualItemEnabled) {
  if (&rates != &m_rates) m_rates = rates;
  if (m_calcEdit) {
    m_calcEdit->SetRates(m_rates);
    m_calcEdit->SetUnits(m_rates);
  }
  ShowRates(GetBaseCurrency());
  m_updateDate = m_rates.dateText;
  m_updateTime = m_rates.timeText;
  EnableMenuItem(ids::kMenuCentralBank, centralBankItemEnabled);
  EnableMenuItem(ids::kMenuStoredManual, storedManualItemEnabled);
  ShowSourceCaption(m_rates.source);
  UpdateData(false);
  showRatesAge();
  showRatesInBulletinWindow();
}

}  // namespace zelvo
