#include "window/main_dialog.h"

#include <QDialog>

#include <algorithm>
#include <cstdio>

#include "window/desktop_identity.h"
#include "window/info_dialogs.h"
#include "calc/qt/calc_edit.h"
#include "platform/dialog_units.h"
#include "rates/cp1254.h"
#include "rates/default_page.h"
#include "rates/file_io.h"
#include "rates/page_parser.h"
#include "rates/startup_load.h"
#include "resources/dialog_templates.h"
#include "resources/resource_ids.h"
#include "update/qt/rate_update.h"
#include "update/stored_extras.h"
#include "update/qt/rate_service_lookup.h"

namespace zelvo {
namespace {

constexpr int kClockTimer = 1;
constexpr int kClockPeriodMs = 6000;

}  // namespace

CZelvoDlg::CZelvoDlg(std::filesystem::path workingFolder, Clock clock)
    : Dialog(mainDialogTemplate()),
      m_clock(std::move(clock)),
      m_updateDeadline(kUpdateDeadline),
      m_manualRatesDlg(workingFolder, m_clock),
      m_labelAlis(utf8ToCp1254("ALIŞ")),
      m_labelSatis(utf8ToCp1254("SATIŞ")),
      m_labelEfAlis(utf8ToCp1254("EFEKTİF ALIŞ")),
      m_labelEfSatis(utf8ToCp1254("EFEKTİF SATIŞ")),
      m_rateTypeLabel(utf8ToCp1254("İşlem Baz:")),
      m_resultLabel(utf8ToCp1254("Sonuç Kuru:")),
      m_folder(std::move(workingFolder)) {
  const std::pair<int, std::string*> bindings[] = {
      {ids::kLabelAlis, &m_labelAlis},     {ids::kLabelSatis, &m_labelSatis},
      {ids::kLabelEfAlis, &m_labelEfAlis}, {ids::kLabelEfSatis, &m_labelEfSatis},
      {ids::kAlis, &m_alis},               {ids::kSatis, &m_satis},
      {ids::kEfAlis, &m_efAlis},           {ids::kEfSatis, &m_efSatis},
      {ids::kBaseText, &m_baseText},       {ids::kUpdateDate, &m_updateDate},
      {ids::kUpdateTime, &m_updateTime},   {ids::kClockTime, &m_clockTime},
      {ids::kClockDate, &m_clockDate},     {ids::kRateTypeLabel, &m_rateTypeLabel},
      {ids::kResultLabel, &m_resultLabel}};
  for (const auto& [id, value] : bindings) BindText(id, value);
  mapCommands();
}

CZelvoDlg::~CZelvoDlg() = default;

bool CZelvoDlg::OnInitDialog() {
  Dialog::OnInitDialog();
  // The platform has no system menu to hold the about item: "Ha&kkında" is the way in.
  // The title bar and the task switcher show the icon drawn for the desktop; the 16-colour
  // icon of the templates stays in the about box.
  Window()->setWindowIcon(windowIcon());

  checkTerms();
  if (const std::optional<Message> problem = ensureStoredPage(m_folder / kStoredPageFile, m_messages)) {
    endWith(*problem);
    return true;  // the quit request ends the window
  }
  SetTimer(kClockTimer, kClockPeriodMs);
  OnTimer(kClockTimer);  // the clock shows at once, not after the first period
  SetControlText(ids::kHelpButton, utf8ToCp1254("&Yardım"));
  SelectComboItem(ids::kBaseCurrencyCombo, 0);
  if (!loadStoredPage()) return true;  // the quit request ends the window
  ShowRates(GetBaseCurrency());
  showStoredPageDates();

  // Fonts and the calculation area were sized in pixels for the classic dialog font,
  // whose base units are 6 x 13; they scale with the real ones.
  const platform::BaseUnits units = DialogBaseUnits();
  if (QWidget* baseText = Control(ids::kBaseText))
    baseText->setFont(platform::logicalFont("Arial", -platform::mulDiv(12, units.y, 13), 700));
  UpdateData(false);  // the bold line's box follows its font
  createCalcArea();
  arrangeFocus();
  addKeyToolTips();
  nameForAssistiveTools();
  m_calcEdit->SetRates(m_rates);
  m_calcEdit->SetUnits(m_rates);

  SelectComboItem(ids::kResultCurrencyCombo, 0);
  SelectComboItem(ids::kRateTypeCombo, 0);
  SelectComboItem(ids::kCodeCombo, 0);
  LoadFlagBitmaps();
  ShowResultFlag(0);
  ShowBaseFlag(1);
  if (!fileReadable(m_folder / kManualRateFile)) EnableMenuItem(ids::kMenuStoredManual, false);
  SetControlText(ids::kCalcTitle, "HESAP ALANI");
  startAutoUpdates();
  return true;
}

void CZelvoDlg::checkTerms() {
  if (termsAccepted()) return;
  CTermsDlg terms;
  terms.DoModal();
  if (terms.m_answer != 1) platform::postQuitRequest(2);
}

// Loads kur.raw into the current set (rewriting sonuc.ini). A page that is missing or
// cannot be read ends the application with status 1 after a box that says which.
bool CZelvoDlg::loadStoredPage() {
  const LoadResult result = loadCentralBankRates(m_folder, m_messages, m_rates);
  if (result.status == LoadStatus::Loaded) {
    addStoredBulletinExtras(m_folder, m_rates);
    return true;
  }
  endWith(result.problem);
  return false;
}

void CZelvoDlg::endWith(const Message& problem) {
  platform::messageBox(nullptr, problem.text, problem.caption, problem.icon);
  platform::postQuitRequest(1);
}

// The date and time of the stored page (read with its rates), shown at once.
void CZelvoDlg::showStoredPageDates() {
  m_updateDate = m_rates.dateText;
  m_updateTime = m_rates.timeText;
  UpdateData(false);
  showRatesAge();
}

void CZelvoDlg::createCalcArea() {
  const platform::BaseUnits units = DialogBaseUnits();
  const QRect client = ClientRect();
  const auto scaleX = [&](int pixels) { return platform::mulDiv(pixels, units.x, 6); };
  const auto scaleY = [&](int pixels) { return platform::mulDiv(pixels, units.y, 13); };
  m_calcEdit = new calc::CCalcEdit(m_messages, ClientArea());
  m_calcEdit->setGeometry(QRect(QPoint(client.left() + scaleX(10), client.top() + scaleY(140)),
                                QPoint(client.right() - scaleX(210), client.bottom() - scaleY(20))));
  m_calcEdit->setFont(platform::logicalFont("Arial", scaleY(15), 0));
  // A plain frame is filled, not stroked: the style's one-pixel lines fall between device
  // pixels at fractional screen scales (1.25, 1.5) and the frame loses whole sides.
  m_calcEdit->setFrameStyle(QFrame::Box | QFrame::Plain);
  m_calcEdit->setLineWidth(std::max(1, platform::mulDiv(1, units.y, 13)));
  m_calcEdit->show();
  AttachControl(ids::kCalcArea, m_calcEdit);
}

void CZelvoDlg::OnTimer(int /*id*/) {
  const std::tm now = m_clock.localTime();
  char text[32];
  std::snprintf(text, sizeof text, "%.02d:%.02d", now.tm_hour, now.tm_min);
  m_clockTime = text;
  std::snprintf(text, sizeof text, "%.02d/%.02d/%d", now.tm_mday, now.tm_mon + 1, now.tm_year + 1900);
  m_clockDate = text;
  UpdateData(false);
  showRatesAge();  // the age grows, and a bulletin falls due, while the window is open
}

void CZelvoDlg::OnDestroy() {
  KillTimer(kClockTimer);
  m_autoUpdateTimer.reset();
  m_update.reset();  // a running update ends with the window, without a report
  m_rateService.reset();
  m_calcEdit = nullptr;  // destroyed with the window
  Dialog::OnDestroy();
}

}  // namespace zelvo
