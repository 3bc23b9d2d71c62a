#include "history/qt/history_window.h"

#include <QBuffer>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "history/qt/date_box.h"
#include "history/qt/range_fetcher.h"
#include "history/qt/rate_chart.h"
#include "platform/message_box.h"
#include "platform/qt_text.h"
#include "rates/cp1254.h"
#include "rates/file_io.h"
#include "resources/pictures.h"
#include "update/feed_address.h"

namespace zelvo::history {
namespace {

QString utf8(const std::string& text) { return QString::fromStdString(text); }

Date dateOf(const QDate& date) { return {date.year(), date.month(), date.day()}; }

// The caption of message boxes from this window.
const std::string& errorCaption() {
  static const std::string caption = "Hata";
  return caption;
}

}  // namespace

HistoryWindow::HistoryWindow(const std::filesystem::path& workingFolder, QWidget* parent)
    : QWidget(parent, Qt::Window),
      folder_(workingFolder),
      fetcher_(std::make_unique<RangeFetcher>(workingFolder)) {
  setObjectName(QStringLiteral("zelvoHistoryWindow"));
  setWindowTitle(QStringLiteral("Kur Geçmişi"));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(860, 520);

  currency_ = new QComboBox(this);
  for (Currency c = 0; c < kCurrencyCount; ++c) {
    const CurrencyInfo& info = currencyInfo(c);
    const char* const* flag = flagPicture(c + 1);
    currency_->addItem(flag ? QIcon(QPixmap(flag)) : QIcon(),
                       platform::toQt(info.code + " - " + info.name));
  }
  kind_ = new QComboBox(this);
  for (int k = 0; k < kRateTypeCount; ++k) kind_->addItem(platform::toQt(rateTypeText(static_cast<RateType>(k))));

  const QDate today = m_today();
  auto* from = new DateBox(today.addMonths(-1), this);
  auto* to = new DateBox(today, this);
  from_ = from;
  to_ = to;
  for (DateBox* edit : {from, to}) {
    edit->setCalendarPopup(true);
    edit->setMinimumDate(QDate(1990, 1, 1));
    edit->setMaximumDate(today);
    edit->onRefused = [this](const QString& why) {
      platform::messageBox(this, platform::fromQt(why), errorCaption(), MessageIcon::Error);
    };
  }
  fetch_ = new QPushButton(QStringLiteral("Getir"), this);
  cancel_ = new QPushButton(QStringLiteral("İptal"), this);
  cancel_->setEnabled(false);
  progress_ = new QProgressBar(this);
  progress_->setVisible(false);
  status_ = new QLabel(this);
  status_->setWordWrap(true);
  chart_ = new RateChart(this);
  savePng_ = new QPushButton(QStringLiteral("PNG olarak kaydet"), this);
  saveCsv_ = new QPushButton(QStringLiteral("CSV olarak kaydet"), this);
  auto* close = new QPushButton(QStringLiteral("Kapat"), this);

  auto* choices = new QHBoxLayout;
  choices->addWidget(new QLabel(QStringLiteral("Döviz:"), this));
  choices->addWidget(currency_, 2);
  choices->addWidget(new QLabel(QStringLiteral("Kur:"), this));
  choices->addWidget(kind_, 1);
  choices->addWidget(new QLabel(QStringLiteral("Başlangıç:"), this));
  choices->addWidget(from_);
  choices->addWidget(new QLabel(QStringLiteral("Bitiş:"), this));
  choices->addWidget(to_);
  choices->addWidget(fetch_);
  auto* fetchRow = new QHBoxLayout;
  fetchRow->addWidget(progress_, 1);
  fetchRow->addWidget(cancel_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(status_, 1);
  buttons->addWidget(savePng_);
  buttons->addWidget(saveCsv_);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(choices);
  layout->addLayout(fetchRow);
  layout->addWidget(chart_, 1);
  layout->addLayout(buttons);

  m_askSaveFile = [this](const QString& caption, const QString& suggested, const QString& filter) {
    return QFileDialog::getSaveFileName(this, caption, suggested, filter);
  };
  connect(currency_, &QComboBox::currentIndexChanged, this, [this] { reload(); });
  connect(kind_, &QComboBox::currentIndexChanged, this, [this] { reload(); });
  connect(from_, &QDateEdit::dateChanged, this, [this] { reload(); });
  connect(to_, &QDateEdit::dateChanged, this, [this] { reload(); });
  connect(fetch_, &QPushButton::clicked, this, [this] { startFetch(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { fetcher_->cancel(); });
  connect(savePng_, &QPushButton::clicked, this, [this] { save(true); });
  connect(saveCsv_, &QPushButton::clicked, this, [this] { save(false); });
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  fetcher_->onProgress = [this](int done, int total) {
    progress_->setMaximum(total);
    progress_->setValue(done);
  };
  fetcher_->onFinished = [this](const FetchOutcome& outcome) { fetchFinished(outcome); };
  reload();
}

HistoryWindow::~HistoryWindow() = default;

HistoryWindow* HistoryWindow::openIn(QWidget* owner) {
  if (owner == nullptr) return nullptr;
  for (QWidget* child : owner->findChildren<QWidget*>(QStringLiteral("zelvoHistoryWindow"),
                                                      Qt::FindDirectChildrenOnly))
    if (auto* window = dynamic_cast<HistoryWindow*>(child)) return window;
  return nullptr;
}

void HistoryWindow::select(Currency currency, RateType kind) {
  if (currency >= 0 && currency < kCurrencyCount) currency_->setCurrentIndex(currency);
  kind_->setCurrentIndex(static_cast<int>(kind));
}

Date HistoryWindow::fromDate() const { return dateOf(from_->date()); }
Date HistoryWindow::toDate() const { return dateOf(to_->date()); }
Currency HistoryWindow::currency() const { return currency_->currentIndex(); }
RateType HistoryWindow::kind() const { return static_cast<RateType>(kind_->currentIndex()); }

QString HistoryWindow::baseName() const {
  return utf8("kur_" + currencyInfo(currency()).code + "_" + isoText(fromDate()) + "_" + isoText(toDate()));
}

void HistoryWindow::reload() {
  const bool ordered = !(toDate() < fromDate());
  fetch_->setEnabled(ordered && !fetcher_->running());
  if (!ordered) {
    loaded_ = {};
    chart_->setContent(makeChartContent({}, fromDate(), fromDate(), QString()));
    status_->setText(QStringLiteral("Başlangıç tarihi bitiş tarihinden sonra olamaz."));
    return;
  }
  loaded_ = loadSeries(folder_, currency(), kind(), fromDate(), toDate());
  const CurrencyInfo& info = currencyInfo(currency());
  const QString title = platform::toQt(info.code + " (" + info.name + ") - " + rateTypeText(kind())) +
                        QStringLiteral(", 1 birim, TL");
  chart_->setContent(makeChartContent(loaded_.points, fromDate(), toDate(), title));
  const std::size_t missing =
      daysToFetch(BulletinCache(folder_), fromDate(), toDate(), dateOf(m_today()), loaded_.cache).size();
  std::string text = describeLoad(loaded_);
  if (missing > 0) text += " " + std::to_string(missing) + " gün önbellekte yok: \"Getir\" ile indirilebilir.";
  if (valuePosition(currency(), kind()) < 0)
    text += " Bu döviz için yalnız efektif kurlar yayımlanır.";
  status_->setText(utf8(text));
}

void HistoryWindow::startFetch() {
  if (fetcher_->running() || toDate() < fromDate()) return;
  std::string whyNot;
  const std::string host = m_tcmbHost();
  const std::optional<std::string> base = feedBase(host, Feed::Xml, &whyNot);
  if (!base) {
    platform::messageBox(this, utf8ToCp1254("Kur geçmişi getirilemedi: ") + whyNot, errorCaption(),
                         MessageIcon::Error);
    return;
  }
  const Date today = dateOf(m_today());
  std::vector<Date> days = daysToFetch(folder_, fromDate(), toDate(), today);
  if (days.empty()) {
    status_->setText(QStringLiteral("Aralıktaki bütün günler önbellekte; getirilecek gün yok."));
    return;
  }
  progress_->setRange(0, static_cast<int>(days.size()));
  progress_->setValue(0);
  progress_->setVisible(true);
  fetch_->setEnabled(false);
  cancel_->setEnabled(true);
  status_->setText(utf8(std::to_string(days.size()) + " gün getiriliyor: " + hostForMessages(host)));
  fetcher_->start(*base, std::move(days), today);
}

void HistoryWindow::fetchFinished(const FetchOutcome& outcome) {
  progress_->setVisible(false);
  cancel_->setEnabled(false);
  reload();
  std::string text = outcomeSummary(outcome) + ".";
  if (!outcome.otherDayNotes.empty()) text += " " + outcome.otherDayNotes.front() + ".";
  if (outcome.cancelled) text += " İptal edildi; kalan " + std::to_string(outcome.notAsked) +
                                 " gün bir sonraki \"Getir\" ile indirilir.";
  if (!outcome.failure.empty()) text += " Durdu: " + outcome.failure + ".";
  status_->setText(utf8(text) + QChar(' ') + status_->text());
  if (!outcome.failure.empty())
    platform::messageBox(this, utf8ToCp1254("Kur geçmişi getirilemedi.\n" + outcome.failure), errorCaption(),
                         MessageIcon::Error);
}

void HistoryWindow::save(bool png) {
  QString file = m_askSaveFile(
      png ? QStringLiteral("PNG olarak kaydet") : QStringLiteral("CSV olarak kaydet"),
      baseName() + (png ? QStringLiteral(".png") : QStringLiteral(".csv")),
      png ? QStringLiteral("PNG resmi (*.png)") : QStringLiteral("CSV dosyası (*.csv)"));
  if (file.isEmpty()) return;
  // A name typed without an extension gets the one of its kind, so that the file opens
  // as what it is.
  if (QFileInfo(file).suffix().isEmpty()) file += png ? QStringLiteral(".png") : QStringLiteral(".csv");
  std::string bytes;
  if (png) {
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    chart_->image().save(&buffer, "PNG");
    bytes.assign(encoded.constData(), static_cast<std::size_t>(encoded.size()));
  } else {
    bytes = seriesCsv(loaded_.points);
  }
  std::string reason;
  if (!writeUserFile(std::filesystem::path(file.toStdString()), bytes, &reason)) {
    platform::messageBox(this, utf8ToCp1254("Dosya kaydedilemedi: " + file.toStdString() + "\n") + reason,
                         errorCaption(), MessageIcon::Error);
    return;
  }
  status_->setText(QStringLiteral("Kaydedildi: ") + file);
}

}  // namespace zelvo::history
