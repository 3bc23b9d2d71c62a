#pragma once
// The main window: the rate panel above, the calculation area with its keypad below.
// It owns the current rate set and every long-lived part of the window, and loads the
// rates at start in a fixed order.

#include <QPixmap>
#include <QPointer>
#include <QPushButton>

#include <array>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "command/freshness_text.h"
#include "window/date_choice_dialog.h"
#include "window/settings_dialogs.h"
#include "manual/qt/manual_dialog.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "history/qt/dated_rates.h"
#include "rates/rate_set.h"
#include "time/clock.h"

class QTimer;

namespace zelvo {

namespace calc {
class CCalcEdit;
}
class RateUpdate;
class RateServiceLookup;
struct UpdateResult;

class CZelvoDlg : public platform::Dialog {
 public:
  // Every file name is relative to `workingFolder`; `clock` is the window's time.
  CZelvoDlg(std::filesystem::path workingFolder, Clock clock);
  ~CZelvoDlg() override;

  // The rate panel.
  int GetBaseCurrency() const;
  void ClearRates();
  void ShowRates(int currency);
  void LoadFlagBitmaps();
  void ShowResultFlag(int index);
  void ShowBaseFlag(int index);
  // Group box 1105 shows where the current rates came from.
  void ShowSourceCaption(const RateSource& source);

  const RateSet& currentRates() const { return m_rates; }

  // Ends every command that replaces the current rates: the set becomes current, the
  // calculator gets its values and then its units, the panel shows the currency chosen
  // in its combo, the date texts and the caption of group box 1105 follow the set, and
  // the menu items 32781 and 32785 are switched. A command builds the whole new set
  // first, so that a failure replaces nothing.
  void installRates(const RateSet& rates, bool centralBankItemEnabled,
                    bool storedManualItemEnabled);
  calc::CCalcEdit* calcEdit() const { return m_calcEdit; }

  // The window's one clock: the clock display, the time stamps of manual rates, the age
  // of the rates, the automatic update, the latest day a bulletin may carry and "today"
  // of "&Tarihten..." and the rate history. Its dialogs read it through the window;
  // tests set a clock of their own before the window runs.
  Clock m_clock;
  // Whether the running update was started by the window itself ("Açılışta &Güncelle").
  bool autoUpdateRunning() const { return m_autoUpdating; }
  // How long a rate update may take in all; tests shorten it.
  std::chrono::milliseconds m_updateDeadline;
  // Whether a rate update or the fetch of a chosen day's rates is running (the commands
  // of both are disabled meanwhile): the window fetches one thing at a time.
  bool updateRunning() const;
  bool datedRatesRunning() const;
  // The day chosen with "&Tarihten..." and the day of its bulletin while those rates are
  // in use (RateSource::chosenDay of the current rates), else nothing.
  const std::optional<RateSource::ChosenDay>& datedDay() const { return m_rates.source.chosenDay; }
  // Starts the socket client's lookup of the setting `rateServiceHost`; false when the
  // setting is empty or no host, or the client's module cannot be loaded (a box says
  // why). Nothing in the application calls it: the path stays dormant, as it has been
  // since Zelvo 1.07b.
  bool StartRateServiceLookup();
  // Where the socket client's module is loaded from: beside the window module; tests,
  // which link the window into their own program, name the build's module folder.
  std::filesystem::path m_socketModuleFolder;

  // The two settings dialogs, kept for the whole run; combos 1080 and 1079 write their
  // m_choice, so dialog, combo and calculation area always agree.
  CRateTypeDlg m_rateTypeDlg;
  CResultCurrencyDlg m_resultCurrencyDlg;
  // The manual rates dialog with its working set, kept for the whole run.
  CManualRatesDlg m_manualRatesDlg;
  // The date choice of "&Tarihten...", kept for the whole run.
  CDateChoiceDlg m_dateChoiceDlg;

  // Display strings, pushed to their statics by UpdateData(false).
  std::string m_labelAlis, m_labelSatis, m_labelEfAlis, m_labelEfSatis;
  std::string m_alis, m_satis, m_efAlis, m_efSatis;
  std::string m_baseText, m_updateDate, m_updateTime, m_clockTime, m_clockDate;
  std::string m_rateTypeLabel, m_resultLabel;

 protected:
  bool OnInitDialog() override;
  void OnTimer(int id) override;
  void OnDestroy() override;
  // A character typed while no control took it goes on to the calculation area.
  void OnChar(char character) override;

 private:
  void checkTerms();
  bool loadStoredPage();
  // Shows the box that says why the rates cannot be loaded, then asks to end with 1.
  void endWith(const Message& problem);
  void showStoredPageDates();
  void createCalcArea();
  // Tab order and focus policies, and the focus back to the area after a mouse pick in
  // a currency list (window_focus.cpp).
  void arrangeFocus();
  // What the keypad's keys and the keys beside it do (keypad_tooltips.cpp).
  void addKeyToolTips();
  // Names and descriptions for screen readers (main_accessibility.cpp).
  void nameForAssistiveTools();
  void describeRatePanel();

  // The commands (main_commands.cpp).
  void mapCommands();
  void sendToCalcArea(std::string_view characters);
  void OnCodeSelected();
  void OnRateTypeSelected();
  void OnResultCurrencySelected();
  void OnRateTypeDialog();
  void OnResultCurrencyDialog();
  void OnCentralBankRates();
  // The commands of the rate update, the manual rates and the archive, each in a file of
  // its own (update_commands.cpp, manual_commands.cpp, archive_commands.cpp).
  void mapUpdateCommands();
  void mapManualCommands();
  void mapArchiveCommands();
  void OnUpdate();
  void OnUpdateFinished(const UpdateResult& result);
  void showUpdateRunning(bool running);
  void showCancelUpdate(bool shown);
  // The automatic update and the age of the rates (auto_update.cpp).
  void mapAutoUpdateCommands();
  void startAutoUpdates();
  void scheduleAutoUpdate();
  void OnAutoUpdateFinished(const UpdateResult& result);
  void showRatesAge();
  // The rate history window (history_commands.cpp).
  void mapHistoryCommands();
  // The Bülten window (bulletin_commands.cpp).
  void mapBulletinCommands();
  void showRatesInBulletinWindow();
  // The rates of a chosen day (dated_commands.cpp).
  void mapDatedCommands();
  void OnDatedRates();
  void OnDatedRatesFinished(const history::DatedRatesLoader::Outcome& outcome);

  std::filesystem::path m_folder;
  RateSet m_rates;
  platform::MessageBoxSink m_messages;
  std::array<QPixmap, 19> m_flags;
  calc::CCalcEdit* m_calcEdit = nullptr;  // a child of the window, while it is open
  std::unique_ptr<RateUpdate> m_update;    // from the first update until the window closes
  QPointer<QPushButton> m_cancelUpdate;    // "İptal" in the update button's place while it runs
  bool m_updateCancelled = false;          // the user pressed "İptal" on the running update
  std::unique_ptr<RateServiceLookup> m_rateService;  // from the first lookup on
  std::unique_ptr<QTimer> m_autoUpdateTimer;  // the next automatic update, while the window is open
  std::unique_ptr<history::DatedRatesLoader> m_datedLoader;  // from the first "&Tarihten..." on
  bool m_autoUpdating = false;
  IfStaleDecision m_autoUpdateDecision;  // the decision the running automatic update follows
  std::string m_autoUpdateFailure;       // UTF-8: the last automatic update's failure, shown quietly
};

}  // namespace zelvo
