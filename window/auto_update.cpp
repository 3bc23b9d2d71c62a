// "Açılışta &Güncelle" and the age of the rates.
//
// With the item checked (setting autoUpdate, off by default), the window runs the same
// update as "&Güncelle" by itself whenever a newer bulletin is due (update/
// rate_freshness.h): once its stored rates are shown, and then at the next due time
// while it stays open, a timer waiting for the next weekday's 15:30 Istanbul time or
// the end of the 30 quiet minutes after a try that brought nothing. It follows the
// same decision and try file as `zelvo update --if-stale`, so a window and a timer of
// the session never ask twice. An automatic update never shows a box: a failure is
// noted in the tooltip of the date. Its new rates are shown only while the bank's
// rates are shown; manual or archived rates the user chose stay in view (the new
// bulletin is stored, and "T.C.M.B Açılış Değerleri" shows it).
//
// The date and time of the bank's rates carry a tooltip with the bulletin's number,
// date, time and age, and turn to a warning colour when a newer bulletin is out.
// Manual and archived rates keep their own captions and never claim to be stale.

#include <QAction>
#include <QPalette>
#include <QTimer>
#include <QWidget>

#include <algorithm>

#include "window/main_dialog.h"
#include "window/update_settings.h"
#include "platform/settings_store.h"
#include "rates/cp1254.h"
#include "resources/resource_ids.h"
#include "update/qt/rate_update.h"

namespace zelvo {
namespace {

// The decision is made again at least this often, whatever the clock does meanwhile
// (a suspended machine, a clock set by hand).
constexpr std::int64_t kLongestWaitSeconds = 3600;

bool autoUpdateSetting() { return platform::termsStore().readInt(platform::kAutoUpdateValueName).value_or(0) == 1; }

// "3 gün önce": the age of a bulletin of `day` on the bank's calendar.
std::string ageText(const Date& day, std::int64_t now) {
  const int days = daysBetween(day, civilTime(now, istanbulZone()).date);
  if (days <= 0) return "bugün";
  if (days == 1) return "dün";
  return std::to_string(days) + " gün önce";
}

// Red that reads on the window's own background, light or dark.
QColor warningColour(const QPalette& palette) {
  return palette.color(QPalette::Window).lightness() < 128 ? QColor(255, 128, 110) : QColor(176, 0, 0);
}

}  // namespace

void CZelvoDlg::mapAutoUpdateCommands() {
  MapCommand(ids::kMenuAutoUpdate, [this] {
    const QAction* item = MenuItem(ids::kMenuAutoUpdate);
    const bool on = item != nullptr && item->isChecked();
    platform::termsStore().writeInt(platform::kAutoUpdateValueName, on ? 1 : 0);
    scheduleAutoUpdate();
  });
}

void CZelvoDlg::startAutoUpdates() {
  if (QAction* item = MenuItem(ids::kMenuAutoUpdate)) {
    item->setCheckable(true);
    item->setChecked(autoUpdateSetting());
  }
  m_autoUpdateTimer = std::make_unique<QTimer>();
  m_autoUpdateTimer->setSingleShot(true);
  QObject::connect(m_autoUpdateTimer.get(), &QTimer::timeout, [this] { scheduleAutoUpdate(); });
  // After the window has shown its stored rates.
  m_autoUpdateTimer->start(0);
}

void CZelvoDlg::scheduleAutoUpdate() {
  if (!m_autoUpdateTimer) return;
  m_autoUpdateTimer->stop();
  const QAction* item = MenuItem(ids::kMenuAutoUpdate);
  if (item == nullptr || !item->isChecked()) return;
  if (updateRunning()) {  // the user's own update: decide again once it is over
    m_autoUpdateTimer->start(60 * 1000);
    return;
  }
  const IfStaleDecision decision = decideIfStale(m_folder, m_clock.unixSeconds());
  if (!decision.freshness.due) {
    const std::int64_t wait = std::clamp<std::int64_t>(decision.freshness.nextCheck - decision.now, 1, kLongestWaitSeconds);
    m_autoUpdateTimer->start(static_cast<int>(wait * 1000));
    return;
  }
  const UpdateSettings settings = readUpdateSettings();
  const std::optional<Feed> feed = feedOfSetting(settings.tcmbFeed, nullptr);
  if (!feed) {
    m_autoUpdateFailure = "tcmbFeed ayarı \"xml\" ya da \"page\" olmalı";
    showRatesAge();
    return;
  }
  if (!m_update) m_update = std::make_unique<RateUpdate>(m_folder, m_clock);
  m_autoUpdating = true;
  m_autoUpdateDecision = decision;
  showUpdateRunning(true);
  m_update->start({settings.tcmbHost, *feed, std::nullopt, m_updateDeadline},
                  [this](const UpdateResult& result) { OnAutoUpdateFinished(result); });
}

void CZelvoDlg::OnAutoUpdateFinished(const UpdateResult& result) {
  m_autoUpdating = false;
  showUpdateRunning(false);
  recordIfStaleTry(m_folder, m_autoUpdateDecision, !result.succeeded(), result.rates.pageDate);
  if (!result.succeeded()) {
    m_autoUpdateFailure = cp1254ToUtf8(result.failure->text);
    while (!m_autoUpdateFailure.empty() && (m_autoUpdateFailure.back() == '\n' || m_autoUpdateFailure.back() == '\r'))
      m_autoUpdateFailure.pop_back();
  } else {
    m_autoUpdateFailure.clear();
    // A chosen day's rates stay until the user leaves them.
    if (m_rates.source.isCurrentBank()) installRates(result.rates, false, true);
  }
  showRatesAge();
  scheduleAutoUpdate();
}

void CZelvoDlg::showRatesAge() {
  QWidget* date = Control(ids::kUpdateDate);
  QWidget* time = Control(ids::kUpdateTime);
  if (date == nullptr || time == nullptr) return;
  std::string tip;
  bool stale = false;
  if (const std::optional<RateSource::ChosenDay>& chosen = m_rates.source.chosenDay) {
    // A chosen day's bulletin: its number and day, and the day chosen; no age.
    tip = (m_rates.bulletinNumber.empty() ? "" : "Bülten " + m_rates.bulletinNumber + " · ") +
          dottedText(chosen->used) + " bülteni";
    if (chosen->asked != chosen->used) tip += " (" + dottedText(chosen->asked) + " için seçildi)";
  } else if (m_rates.source == RateSource::TCMB) {
    const std::int64_t now = m_clock.unixSeconds();
    const StoredBulletin stored = readStoredBulletin(m_folder);
    const std::optional<Date> day = pageDateDay(m_rates.pageDate);
    std::string when = cp1254ToUtf8(m_rates.dateText);
    std::string clock = cp1254ToUtf8(m_rates.timeText);
    while (!clock.empty() && clock.back() == ' ') clock.pop_back();
    if (!clock.empty()) when += " " + clock;
    const std::string& number = m_rates.bulletinNumber.empty() ? stored.number : m_rates.bulletinNumber;
    tip = number.empty() ? when : "Bülten " + number + " · " + when;
    if (day) tip += " · " + ageText(*day, now);
    const Freshness freshness = rateFreshness(day, now, readUpdateTry(m_folder));
    stale = freshness.newerPublished;
    if (stale) tip += "\n" + dottedText(freshness.latest) + " bülteni yayımlandı; Güncelle ile alın.";
    if (!m_autoUpdateFailure.empty()) tip += "\nOtomatik güncelleme yapılamadı: " + m_autoUpdateFailure;
  }
  const QString text = QString::fromStdString(tip);
  for (QWidget* label : {date, time}) {
    label->setToolTip(text);
    QPalette palette = label->parentWidget() ? label->parentWidget()->palette() : label->palette();
    if (stale) palette.setColor(QPalette::WindowText, warningColour(palette));
    label->setPalette(palette);
  }
}

}  // namespace zelvo
