#pragma once
// The "Kur Geçmişi" window: a currency (with its flag), a rate kind, a from–to range,
// "Getir" to fetch the days the cache lacks (with a progress bar and "İptal"), the chart
// of the series from the cache and the archive, and PNG and CSV export. Non-modal: the
// main window stays usable while it is open, and a fetch never blocks either.
//
// Changing the currency, the kind or a date rebuilds the series from what the working
// folder holds, without the network; only "Getir" fetches.

#include <QDate>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "history/qt/series_loader.h"
#include "rates/rate_set.h"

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
  explicit HistoryWindow(const std::filesystem::path& workingFolder, QWidget* parent = nullptr);
  ~HistoryWindow() override;

  // The history window owned by `owner`, if one is open.
  static HistoryWindow* openIn(QWidget* owner);

  // Chooses the currency and kind shown (the main window opens on its own choice).
  void select(Currency currency, RateType kind);

  // Where "Getir" fetches from: the setting tcmbHost (empty: the bank's own host).
  std::function<std::string()> m_tcmbHost = [] { return std::string(); };
  // The day the fetch counts as today; tests fix it.
  std::function<QDate()> m_today = [] { return QDate::currentDate(); };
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
  QProgressBar* progressBar() const { return progress_; }
  QLabel* statusLabel() const { return status_; }
  RateChart* chart() const { return chart_; }

 private:
  void startFetch();
  void fetchFinished(const FetchOutcome& outcome);
  void save(bool png);
  Date fromDate() const;
  Date toDate() const;
  Currency currency() const;
  RateType kind() const;
  QString baseName() const;

  std::filesystem::path folder_;
  std::unique_ptr<RangeFetcher> fetcher_;
  LoadedSeries loaded_;
  QComboBox* currency_;
  QComboBox* kind_;
  QDateEdit* from_;
  QDateEdit* to_;
  QPushButton* fetch_;
  QPushButton* cancel_;
  QPushButton* savePng_;
  QPushButton* saveCsv_;
  QProgressBar* progress_;
  QLabel* status_;
  RateChart* chart_;
};

}  // namespace zelvo::history
