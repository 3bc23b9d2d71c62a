#pragma once
// The "Kur Geçmişi" window: a currency (with its flag), a rate kind, a from–to range,
// "Getir" to fetch the days the cache lacks (with a progress bar and "İptal"), the chart
// of the series from the cache and the archive, and PNG and CSV export. Non-modal: the
// main window stays usable while it is open, and a fetch never blocks either.
//
// Changing the currency, the kind or a date rebuilds the series from what the working
// folder holds, without the network; only "Getir" fetches. Values typed by hand (manual
// archives) are left out unless "El ile girilen değerleri de göster" is checked; then
// they are drawn as marks of their own.
//
// The window fits the screen at any scale: its controls stand in short rows inside a
// scroll area, so it can be made as small as the screen allows. It opens beside its
// owner where there is room, remembers its currency, kind, range and the check box
// (the INI key "Kur Geçmişi" beside the update's settings), and Escape closes it.
//
// The currency list holds the 18, then every further currency found in the digests of
// the cached bulletins (history/cache_digest.h: "RUB", "DEM" of 1996 bulletins), with
// its name where the rates in use know it; their series come from the cache alone.

#include <QDate>
#include <QRect>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "history/series_loader.h"
#include "rates/rate_set.h"
#include "time/clock.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QProgressBar;
class QPushButton;

namespace zelvo::history {

class RangeFetcher;
class RateChart;
struct FetchOutcome;

class HistoryWindow : public QWidget {
 public:
  // `knownNames`: further currencies whose Turkish names the list shows (those of the
  // rates in use); any other code found in the cache is listed by its code alone.
  // `clock` says which day is today: the day in Istanbul, the bank's clock, whatever
  // zone the machine is set to (a machine at UTC+14 is a day ahead for hours, and would
  // take the bank's next, unpublished day for a past one). The main window passes its
  // own clock; tests fix it.
  HistoryWindow(const std::filesystem::path& workingFolder, Clock clock, QWidget* parent = nullptr,
                const std::vector<FurtherCurrency>& knownNames = {});
  ~HistoryWindow() override;

  // The history window owned by `owner`, if one is open.
  static HistoryWindow* openIn(QWidget* owner);

  // Chooses the currency and kind shown (the main window opens on its own choice when
  // the window has none remembered).
  void select(Currency currency, RateType kind);
  // Chooses any listed code ("RUB"); false when the list has no such code.
  bool selectCode(const std::string& code);
  // Whether the currency, kind and range came from the last window's settings.
  bool restoredChoice() const { return restored_; }

  // Places the window beside `ownerFrame` (right, else left, else below or above) where
  // the screen's free area has room for it at its size, else where it has room for the
  // controls without scrolling (the window made smaller), and always inside that area.
  void placeBeside(const QRect& ownerFrame);

  // Where "Getir" fetches from: the setting tcmbHost (empty: the bank's own host).
  std::function<std::string()> m_tcmbHost = [] { return std::string(); };
  // "İşaretleri unut": forgets the "no bulletin" marks of the shown range.
  QPushButton* forgetMarksButton() const { return forgetMarks_; }
  // Asks for the file to save to; empty: the user cancelled. Tests answer it.
  std::function<QString(const QString& caption, const QString& suggested, const QString& filter)>
      m_askSaveFile;

  // Rebuilds the series from the cache and the archive and redraws the chart.
  void reload();

  RangeFetcher& fetcher() { return *fetcher_; }
  const LoadedSeries& loaded() const { return loaded_; }
  QComboBox* currencyCombo() const { return currency_; }
  QComboBox* kindCombo() const { return kind_; }
  QDateEdit* fromEdit() const { return from_; }
  QDateEdit* toEdit() const { return to_; }
  QPushButton* fetchButton() const { return fetch_; }
  QPushButton* cancelButton() const { return cancel_; }
  QPushButton* pngButton() const { return savePng_; }
  QPushButton* csvButton() const { return saveCsv_; }
  QPushButton* closeButton() const { return close_; }
  QCheckBox* manualCheck() const { return showManual_; }
  QProgressBar* progressBar() const { return progress_; }
  QLabel* statusLabel() const { return status_; }
  RateChart* chart() const { return chart_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Adds the further codes of the cache's digests that the list lacks.
  void listFurtherCodes();
  void restoreChoice();
  void rememberChoice() const;
  void startFetch();
  void forgetShownMarks();
  void fetchFinished(const FetchOutcome& outcome);
  void save(bool png);
  Date fromDate() const;
  Date toDate() const;
  std::string code() const;
  RateType kind() const;
  QString baseName() const;

  std::filesystem::path folder_;
  Clock clock_;
  std::vector<FurtherCurrency> knownNames_;
  std::unique_ptr<RangeFetcher> fetcher_;
  LoadedSeries loaded_;
  QComboBox* currency_;
  QComboBox* kind_;
  QDateEdit* from_;
  QDateEdit* to_;
  QPushButton* fetch_;
  QPushButton* cancel_;
  QPushButton* forgetMarks_;
  QPushButton* savePng_;
  QPushButton* saveCsv_;
  QPushButton* close_;
  QCheckBox* showManual_;
  QProgressBar* progress_;
  QLabel* status_;
  RateChart* chart_;
  QWidget* content_;
  bool restored_ = false;
  bool placed_ = false;
};

}  // namespace zelvo::history
