/*
 * Shows one currency's rates over a date range, fetches days on request and exports the result. A
 * changed choice ends in reload(), which rereads the working folder into loaded_ and redraws the
 * chart and the status line; the CSV is written from loaded_ and the PNG from the chart.
 * startFetch() hands the days to the fetcher and returns, and the fetcher's callbacks bring
 * progress and the end. As reload() rewrites the status line, methods that report a result call it
 * first and then put their own text in front. The destructor stores the choice for the next
 * window.
 */
#include "history/qt/history_window.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

#include "history/qt/date_box.h"
#include "history/qt/range_fetcher.h"
#include "history/qt/rate_chart.h"
#include "platform/accessible_names.h"
#include "platform/message_box.h"
#include "platform/qt_text.h"
#include "platform/settings_store.h"
#include "rates/cp1254.h"
#include "rates/file_io.h"
#include "rates/file_texts.h"
#include "resources/pictures.h"
#include "update/feed_address.h"

namespace zelvo::history {
namespace {

QString utf8(const std::string& text) { return QString::fromStdString(text); }

Date dateOf(const QDate& date) { return {date.year(), date.month(), date.day()}; }
QDate qDate(const Date& date) { return QDate(date.year(), date.month(), date.day()); }

// The caption of message boxes from this window.
const std::string& errorCaption() {
  // ASCII only, so the bytes are the same in CP1254, in which the message boxes get their text,
  // and in UTF-8.
  static const std::string caption = "Hata";
  return caption;
}

// The window's choices, in a section of the key that holds the update's settings.
platform::SettingsStore choiceStore() {
  // Built up in place: GCC 12 warns falsely (-Warray-bounds) about the chain of
  // temporaries of `a + "\\" + b`.
  std::string key(platform::kTermsKeyPath);
  key += '\\';
  // The literal is UTF-8 and is converted for the key. With any other text here, choices already
  // stored would no longer be found.
  key += utf8ToCp1254("Kur Geçmişi");
  return platform::SettingsStore(key);
}
// Shared by restoreChoice() and rememberChoice(); an entry renamed here loses the value stored
// under its old name.
constexpr const char* kCurrencyEntry = "doviz";
constexpr const char* kKindEntry = "tur";
constexpr const char* kFromEntry = "baslangic";
constexpr const char* kToEntry = "bitis";
constexpr const char* kManualEntry = "elIle";

// Room a window manager's frame takes around the window (title bar and borders); the
// frame is not known before the window is first shown.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 48;

// The buddy makes the letter after & in the text a shortcut that moves the focus to the control.
QLabel* labelFor(QWidget* control, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setBuddy(control);
  return label;
}

}  // namespace

HistoryWindow::HistoryWindow(const std::filesystem::path& workingFolder, Clock clock, QWidget* parent,
                             const std::vector<FurtherCurrency>& knownNames)
    : QWidget(parent, Qt::Window),
      folder_(workingFolder),
      clock_(std::move(clock)),
      knownNames_(knownNames),
      fetcher_(std::make_unique<RangeFetcher>(workingFolder)) {
  setObjectName(QStringLiteral("zelvoHistoryWindow"));
  setWindowTitle(QStringLiteral("Kur Geçmişi"));
  // Closing destroys the window, and the destructor then stores the choice. A pointer kept
  // elsewhere does not outlive the close, which is why openIn() searches afresh.
  setAttribute(Qt::WA_DeleteOnClose);

  // Everything stands in a scroll area, so the window can be made as small as the screen
  // allows; at ordinary sizes the short rows fit and nothing scrolls.
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setFocusPolicy(Qt::NoFocus);  // a scroll area is no stop of its own; it follows the focus
  auto* content = new QWidget(scroll);
  // Kept for placeBeside(), which asks it for the smallest size that shows the controls without
  // scrolling.
  content_ = content;
  scroll->setWidget(content);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll);

  currency_ = new QComboBox(content);
  // The item index equals the Currency value here, and select() relies on that; further codes may
  // only be appended after these. The item's data is the bare code, which code() and selectCode()
  // use instead of the visible text.
  for (Currency c = 0; c < kCurrencyCount; ++c) {
    const CurrencyInfo& info = currencyInfo(c);
    const char* const* flag = flagPicture(c + 1);
    currency_->addItem(flag ? QIcon(QPixmap(flag)) : QIcon(),
                       platform::toQt(info.code + " - " + info.name), utf8(info.code));
  }
  listFurtherCodes();
  // The width follows the 14 characters set below and not the longest currency name, which would
  // widen the row and with it the whole window.
  currency_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  currency_->setMinimumContentsLength(14);
  kind_ = new QComboBox(content);
  // Items stand in the order of the RateType values, as kind(), select() and the stored setting
  // convert between index and value by a plain cast.
  for (int k = 0; k < kRateTypeCount; ++k) kind_->addItem(platform::toQt(rateTypeText(static_cast<RateType>(k))));

  // The default range is the last month. Qt trims a day the earlier month lacks: with today at
  // 31.03.2005 the range starts on 28.02.2005.
  const QDate today = qDate(clock_.istanbulToday());
  auto* from = new DateBox(today.addMonths(-1), content);
  auto* to = new DateBox(today, content);
  from_ = from;
  to_ = to;
  // The loop uses the DateBox pointers because the members are plain QDateEdit, which has no
  // onRefused.
  for (DateBox* edit : {from, to}) {
    edit->setCalendarPopup(true);
    edit->setMinimumDate(QDate(1990, 1, 1));
    edit->setMaximumDate(today);
    edit->onRefused = [this](const QString& why) {
      platform::messageBox(this, platform::fromQt(why), errorCaption(), MessageIcon::Error);
    };
  }
  fetch_ = new QPushButton(QStringLiteral("Getir"), content);
  cancel_ = new QPushButton(QStringLiteral("İptal"), content);
  cancel_->setEnabled(false);
  forgetMarks_ = new QPushButton(QStringLiteral("İşaretleri u&nut"), content);
  progress_ = new QProgressBar(content);
  progress_->setVisible(false);
  status_ = new QLabel(content);
  status_->setWordWrap(true);
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  chart_ = new RateChart(content);
  showManual_ = new QCheckBox(QStringLiteral("El ile girilen değerleri de göster"), content);
  savePng_ = new QPushButton(QStringLiteral("PNG olarak kaydet"), content);
  saveCsv_ = new QPushButton(QStringLiteral("CSV olarak kaydet"), content);
  close_ = new QPushButton(QStringLiteral("Kapat"), content);

  // Short rows: the widest is about half a 1280 pixel screen at scale 2.
  auto* what = new QHBoxLayout;
  what->addWidget(labelFor(currency_, QStringLiteral("&Döviz:"), content));
  what->addWidget(currency_, 2);
  what->addWidget(labelFor(kind_, QStringLiteral("K&ur:"), content));
  what->addWidget(kind_, 1);
  auto* range = new QHBoxLayout;
  range->addWidget(labelFor(from_, QStringLiteral("&Başlangıç:"), content));
  range->addWidget(from_);
  range->addWidget(labelFor(to_, QStringLiteral("B&itiş:"), content));
  range->addWidget(to_);
  range->addWidget(fetch_);
  range->addWidget(cancel_);
  range->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(forgetMarks_);
  buttons->addStretch(1);
  buttons->addWidget(savePng_);
  buttons->addWidget(saveCsv_);
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(content);
  layout->addLayout(what);
  layout->addLayout(range);
  layout->addWidget(progress_);
  layout->addWidget(chart_, 1);
  layout->addWidget(showManual_);
  layout->addWidget(status_);
  layout->addLayout(buttons);

  // A combo box's name on this platform is its current text; its role is in the
  // description.
  platform::setAccessibleTexts(currency_, QStringLiteral("Para birimi"), QStringLiteral("Para birimi"));
  platform::setAccessibleTexts(kind_, QStringLiteral("Kur türü"), QStringLiteral("Kur türü"));
  platform::setAccessibleTexts(from_, QStringLiteral("Başlangıç tarihi"), QStringLiteral("gün.ay.yıl"));
  platform::setAccessibleTexts(to_, QStringLiteral("Bitiş tarihi"), QStringLiteral("gün.ay.yıl"));
  platform::setAccessibleTexts(fetch_, QStringLiteral("Getir"),
                               QStringLiteral("Önbellekte olmayan günleri merkez bankasından indirir"));
  platform::setAccessibleTexts(cancel_, QStringLiteral("İptal"), QStringLiteral("İndirmeyi durdurur"));
  platform::setAccessibleTexts(forgetMarks_, QStringLiteral("İşaretleri unut"),
                               QStringLiteral("Aralıktaki \"bülten yok\" işaretlerini siler; \"Getir\" bu günleri yeniden sorar"));
  platform::setAccessibleTexts(showManual_, showManual_->text(),
                               QStringLiteral("El ile girilmiş arşivlerin değerleri ayrı işaretle çizilir"));
  platform::setAccessibleTexts(status_, QStringLiteral("Durum"));
  platform::setAccessibleTexts(progress_, QStringLiteral("İndirme durumu"));
  platform::nameForAssistiveTools(this);

  // Leaves room for a frame that is not there yet: on a free area of 800 by 480 the window gets
  // 784 by 432, while on a large screen it keeps 860 by 560.
  const QSize preferred(860, 560);
  const QRect available = screen() ? screen()->availableGeometry() : QRect(QPoint(0, 0), preferred);
  resize(std::min(preferred.width(), available.width() - kFrameWidth),
         std::min(preferred.height(), available.height() - kFrameHeight));
  // Runs before the signals are connected, so that setting the controls one by one does not
  // rebuild the series each time; the single reload() at the end draws the restored state.
  restoreChoice();

  m_askSaveFile = [this](const QString& caption, const QString& suggested, const QString& filter) {
    return QFileDialog::getSaveFileName(this, caption, suggested, filter);
  };
  connect(currency_, &QComboBox::currentIndexChanged, this, [this] { reload(); });
  connect(kind_, &QComboBox::currentIndexChanged, this, [this] { reload(); });
  connect(from_, &QDateEdit::dateChanged, this, [this] { reload(); });
  connect(to_, &QDateEdit::dateChanged, this, [this] { reload(); });
  connect(fetch_, &QPushButton::clicked, this, [this] { startFetch(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { fetcher_->cancel(); });
  connect(forgetMarks_, &QPushButton::clicked, this, [this] { forgetShownMarks(); });
  connect(savePng_, &QPushButton::clicked, this, [this] { save(true); });
  connect(saveCsv_, &QPushButton::clicked, this, [this] { save(false); });
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
  connect(showManual_, &QCheckBox::toggled, this, [this] { reload(); });
  // The fetcher's total replaces the maximum that startFetch() set from its own count of days.
  fetcher_->onProgress = [this](int done, int total) {
    progress_->setMaximum(total);
    progress_->setValue(done);
  };
  fetcher_->onFinished = [this](const FetchOutcome& outcome) { fetchFinished(outcome); };
  reload();
}

// The controls are still alive in this body, as QWidget deletes its children only afterwards;
// rememberChoice() can therefore read them.
HistoryWindow::~HistoryWindow() { rememberChoice(); }

// Runs at construction and after each fetch. It only appends codes that are not listed yet, so
// existing indexes and the current selection stay as they are. A known currency with an empty name
// is listed by its code alone.
void HistoryWindow::listFurtherCodes() {
  for (const std::string& code : furtherCodesInDigests(BulletinCache(folder_))) {
    if (currency_->findData(utf8(code)) >= 0) continue;
    const auto known = std::find_if(knownNames_.begin(), knownNames_.end(),
                                    [&](const FurtherCurrency& f) { return f.code == code && !f.name.empty(); });
    const char* const* flag = furtherFlagPicture(code);
    currency_->addItem(flag ? QIcon(QPixmap(flag)) : QIcon(),
                       platform::toQt(known == knownNames_.end() ? code : code + " - " + known->name), utf8(code));
  }
}

void HistoryWindow::restoreChoice() {
  const platform::SettingsStore store = choiceStore();
  const std::optional<std::string> code = store.readText(kCurrencyEntry);
  const std::optional<std::uint32_t> kind = store.readInt(kKindEntry);
  // selectCode() stands last because it changes the list's selection: a missing or out-of-range
  // kind must leave the currency untouched. A code no longer in the list fails here too, and
  // restored_ stays false. The range below has no effect on restored_.
  if (code && kind && *kind < static_cast<std::uint32_t>(kRateTypeCount) && selectCode(*code)) {
    kind_->setCurrentIndex(static_cast<int>(*kind));
    restored_ = true;
  }
  // A missing entry and an unreadable text both give an invalid date, which the check below
  // refuses.
  const auto date = [&](const char* entry) {
    const std::optional<std::string> text = store.readText(entry);
    return text ? QDate::fromString(QString::fromStdString(*text), Qt::ISODate) : QDate();
  };
  // The two dates are taken together or not at all; if either is unusable, the default month
  // stays.
  const QDate from = date(kFromEntry);
  const QDate to = date(kToEntry);
  // A range the boxes can show as it was; a day past today (the clock went back) is not.
  if (from.isValid() && to.isValid() && from <= to && from >= from_->minimumDate() &&
      to <= to_->maximumDate()) {
    to_->setDate(to);
    from_->setDate(from);
  }
  // Off unless the stored value is exactly 1, so a first start hides the manual values.
  showManual_->setChecked(store.readInt(kManualEntry).value_or(0) == 1);
}

// The currency is stored by code, since the place of a further code in the list depends on what
// the cache holds. The kind is stored as its number, so reordering RateType would change what a
// stored setting means.
void HistoryWindow::rememberChoice() const {
  const platform::SettingsStore store = choiceStore();
  store.writeText(kCurrencyEntry, code());
  store.writeInt(kKindEntry, static_cast<std::uint32_t>(kind()));
  store.writeText(kFromEntry, isoText(fromDate()));
  store.writeText(kToEntry, isoText(toDate()));
  store.writeInt(kManualEntry, showManual_->isChecked() ? 1 : 0);
}

// Gets the keys the focused control did not use. Escape together with a modifier goes on to the
// base class.
void HistoryWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Places the window at its first showing only; when it is shown again it keeps the position the
// user gave it.
void HistoryWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (placed_) return;
  placed_ = true;
  QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
  if (owner && owner->isVisible()) placeBeside(owner->frameGeometry());
}

// Makes two passes over the four sides, first with the window's present size, then with the
// smallest size that needs no scrolling. A side is thus preferred for holding the full window,
// even if an earlier side could hold a smaller one.
void HistoryWindow::placeBeside(const QRect& ownerFrame) {
  const QScreen* where = screen();
  if (where == nullptr) return;
  const QRect area = where->availableGeometry();
  // The frame as it is once shown; before that, the room a frame usually takes.
  const QSize frameExtra = isVisible() && frameGeometry().size() != size()
                               ? frameGeometry().size() - size()
                               : QSize(kFrameWidth, kFrameHeight);
  const QSize inner(std::min(width(), area.width() - frameExtra.width()),
                    std::min(height(), area.height() - frameExtra.height()));
  if (inner != size()) resize(inner);
  // QRect::bottom() is the last row inside, hence the + 1. In an area of rows 0 to 999, a frame
  // 600 high beside an owner at 500 is moved up to 400. The inner max keeps the upper limit from
  // falling below the lower one, which std::clamp does not allow; a frame too tall then starts at
  // the top.
  const auto clampedTop = [&](int top, int height) {
    return std::clamp(top, area.top(), std::max(area.top(), area.bottom() + 1 - height));
  };
  const auto clampedLeft = [&](int left, int width) {
    return std::clamp(left, area.left(), std::max(area.left(), area.right() + 1 - width));
  };
  // The free strips on each side of the owner, and where the window stands in each.
  struct Side {
    QSize room;
    std::function<QPoint(QSize frame)> at;
  };
  // The order is the order of preference: right, left, below, above. Both right edges are
  // inclusive, so their difference is the exact room: with the area ending at 1919 and the owner
  // at 1099, 820 pixels are free from 1100 on.
  const Side sides[] = {
      {{area.right() - ownerFrame.right(), area.height()},
       [&](QSize f) { return QPoint(ownerFrame.right() + 1, clampedTop(ownerFrame.top(), f.height())); }},
      {{ownerFrame.left() - area.left(), area.height()},
       [&](QSize f) { return QPoint(ownerFrame.left() - f.width(), clampedTop(ownerFrame.top(), f.height())); }},
      {{area.width(), area.bottom() - ownerFrame.bottom()},
       [&](QSize f) { return QPoint(clampedLeft(ownerFrame.left(), f.width()), ownerFrame.bottom() + 1); }},
      {{area.width(), ownerFrame.top() - area.top()},
       [&](QSize f) { return QPoint(clampedLeft(ownerFrame.left(), f.width()), ownerFrame.top() - f.height()); }},
  };
  const QSize whole = content_->minimumSizeHint();  // the controls without scrolling
  // Say only the right side is wide enough for the controls, with 820 pixels free and a frame
  // taking 16. A window 860 wide needs 876 and fails the first pass. If the controls need 500, the
  // second pass accepts 516, and the window becomes 804 wide, all the room there is and not just
  // the 500.
  for (const QSize wanted : {inner, whole}) {
    for (const Side& side : sides) {
      const QSize frame = wanted + frameExtra;
      if (frame.width() > side.room.width() || frame.height() > side.room.height()) continue;
      // Smaller than now only where the window's own size has no room on any side.
      const QSize size = wanted == inner ? inner : inner.boundedTo(side.room - frameExtra);
      resize(size);
      move(side.at(size + frameExtra));
      return;
    }
  }
  // No side has room: the window covers part of its owner, inside the screen.
  const QSize frame = inner + frameExtra;
  // Stands at the right edge of the area. Its left edge cannot leave the area, because inner was
  // limited to the area less the frame above.
  const QPoint at(area.right() + 1 - frame.width(), clampedTop(ownerFrame.top(), frame.height()));
  move(at);
}

// Finds the window by the object name set in the constructor, so the two strings must stay equal,
// and only if `owner` was passed as its parent. The class has no Q_OBJECT, so Qt's own type lookup
// cannot tell it from a QWidget; dynamic_cast does.
HistoryWindow* HistoryWindow::openIn(QWidget* owner) {
  if (owner == nullptr) return nullptr;
  for (QWidget* child : owner->findChildren<QWidget*>(QStringLiteral("zelvoHistoryWindow"),
                                                      Qt::FindDirectChildrenOnly))
    if (auto* window = dynamic_cast<HistoryWindow*>(child)) return window;
  return nullptr;
}

// A currency outside the fixed list leaves the selection as it is, while the kind is still set.
void HistoryWindow::select(Currency currency, RateType kind) {
  if (currency >= 0 && currency < kCurrencyCount) currency_->setCurrentIndex(currency);
  kind_->setCurrentIndex(static_cast<int>(kind));
}

Date HistoryWindow::fromDate() const { return dateOf(from_->date()); }
Date HistoryWindow::toDate() const { return dateOf(to_->date()); }
bool HistoryWindow::selectCode(const std::string& code) {
  const int index = currency_->findData(utf8(code));
  if (index < 0) return false;
  currency_->setCurrentIndex(index);
  return true;
}

std::string HistoryWindow::code() const { return currency_->currentData().toString().toStdString(); }
RateType HistoryWindow::kind() const { return static_cast<RateType>(kind_->currentIndex()); }

// Gives for example kur_USD_2005-03-01_2005-03-31; save() adds the extension.
QString HistoryWindow::baseName() const {
  return utf8("kur_" + code() + "_" + isoText(fromDate()) + "_" + isoText(toDate()));
}

void HistoryWindow::reload() {
  // Equal dates count as ordered and give a range of one day.
  const bool ordered = !(toDate() < fromDate());
  fetch_->setEnabled(ordered && !fetcher_->running());
  forgetMarks_->setEnabled(ordered && !fetcher_->running());
  if (!ordered) {
    // Emptied so that a CSV saved now does not hold the series of the earlier range. The chart
    // gets the start date for both ends, as its range must not run backwards.
    loaded_ = {};
    chart_->setContent(makeChartContent({}, fromDate(), fromDate(), QString()));
    status_->setText(QStringLiteral("Başlangıç tarihi bitiş tarihinden sonra olamaz."));
    return;
  }
  loaded_ = loadSeries(folder_, code(), kind(), fromDate(), toDate());
  // A manual value stands only on days no bank source covers (series order), so leaving
  // it out leaves those days as gaps and changes no other day.
  std::size_t manualDays = 0;
  // Removed from loaded_ itself, so that the chart, the description and the CSV all leave out the
  // same days. The count is kept for the status line, which tells the user that values are hidden.
  if (!showManual_->isChecked())
    manualDays = std::erase_if(loaded_.points, [](const SeriesPoint& p) { return p.source == PointSource::ManualArchive; });
  // Negative for a further code, which has no entry in the fixed table; the title then shows the
  // code alone.
  const Currency currency = currencyByCode(code());
  const QString title = platform::toQt((currency >= 0 ? currencyInfo(currency).code + " (" +
                                                            currencyInfo(currency).name + ")"
                                                      : code()) +
                                       " - " + rateTypeText(kind())) +
                        QStringLiteral(", 1 birim, TL");
  chart_->setContent(makeChartContent(loaded_.points, fromDate(), toDate(), title));
  const std::size_t missing =
      daysToFetch(BulletinCache(folder_), fromDate(), toDate(), clock_.istanbulToday(), loaded_.cache).size();
  // The status sentences are put together in UTF-8 and converted once at the end, unlike the
  // message boxes, which take CP1254.
  std::string text = describeLoad(loaded_);
  if (missing > 0) text += " " + std::to_string(missing) + " gün önbellekte yok: \"Getir\" ile indirilebilir.";
  if (manualDays > 0)
    text += " El ile girilmiş " + std::to_string(manualDays) +
            " günün değeri gösterilmiyor (\"El ile girilen değerleri de göster\").";
  if (!loaded_.codeKnown) text += " " + code() + " bu aralıktaki önbellek bültenlerinde yok.";
  // The sign is tested first, so that valuePosition() is not asked about a code outside the fixed
  // table.
  if (currency >= 0 && valuePosition(currency, kind()) < 0)
    text += " Bu döviz için yalnız efektif kurlar yayımlanır.";
  status_->setText(utf8(text));
}

void HistoryWindow::startFetch() {
  // reload() disables the button in both cases; the test here keeps the rule for any other caller.
  if (fetcher_->running() || toDate() < fromDate()) return;
  std::string whyNot;
  const std::string host = m_tcmbHost();
  const std::optional<std::string> base = feedBase(host, Feed::Xml, &whyNot);
  if (!base) {
    // Only the literal is converted, as whyNot is joined on in CP1254 already.
    platform::messageBox(this, utf8ToCp1254("Kur geçmişi getirilemedi: ") + whyNot, errorCaption(),
                         MessageIcon::Error);
    return;
  }
  const Date today = clock_.istanbulToday();
  std::vector<Date> days = daysToFetch(folder_, fromDate(), toDate(), today);
  if (days.empty()) {
    status_->setText(QStringLiteral("Aralıktaki bütün günler önbellekte; getirilecek gün yok."));
    return;
  }
  progress_->setRange(0, static_cast<int>(days.size()));
  progress_->setValue(0);
  progress_->setVisible(true);
  // Both stay off during the run even if the user changes the choice, because reload() asks
  // running(). The reload() after the run turns them on again.
  fetch_->setEnabled(false);
  forgetMarks_->setEnabled(false);
  cancel_->setEnabled(true);
  status_->setText(utf8(std::to_string(days.size()) + " gün getiriliyor: " + hostForMessages(host)));
  // Comes last because it takes over the list of days, whose size the lines above still read.
  fetcher_->start(*base, std::move(days), today);
}

void HistoryWindow::forgetShownMarks() {
  if (fetcher_->running() || toDate() < fromDate()) return;
  std::string whyNot;
  const std::optional<int> forgotten = BulletinCache(folder_).forgetMarks(fromDate(), toDate(), &whyNot);
  // Runs before the result is looked at, so the count of lacking days follows the disk after a
  // failure too.
  reload();
  if (!forgotten) {
    platform::messageBox(this, utf8ToCp1254("\"Bülten yok\" işaretleri silinemedi.\n") + whyNot, errorCaption(),
                         MessageIcon::Error);
    return;
  }
  const std::string text = *forgotten == 0 ? "Aralıkta \"bülten yok\" işareti yok."
                                           : std::to_string(*forgotten) +
                                                 " günün \"bülten yok\" işareti silindi; \"Getir\" bu günleri yeniden sorar.";
  status_->setText(utf8(text) + QChar(' ') + status_->text());
}

// Every end of a run reported by the fetcher is handled here: completed, cancelled or failed. The
// status line gets the run's summary, followed by the state of the range that reload() has just
// written. Only the first of the notes on other days is shown.
void HistoryWindow::fetchFinished(const FetchOutcome& outcome) {
  progress_->setVisible(false);
  cancel_->setEnabled(false);
  listFurtherCodes();  // the fetched bulletins may carry new codes
  reload();
  std::string text = outcomeSummary(outcome) + ".";
  if (!outcome.otherDayNotes.empty()) text += " " + outcome.otherDayNotes.front() + ".";
  if (outcome.cancelled) text += " İptal edildi; kalan " + std::to_string(outcome.notAsked) +
                                 " gün bir sonraki \"Getir\" ile indirilir.";
  if (!outcome.failure.empty()) text += " Durdu: " + outcome.failure + ".";
  status_->setText(utf8(text) + QChar(' ') + status_->text());
  // Opened after the status line is set, so the summary can be read behind the box. The failure
  // text is UTF-8 here and is converted together with the literal.
  if (!outcome.failure.empty())
    platform::messageBox(this, utf8ToCp1254("Kur geçmişi getirilemedi.\n" + outcome.failure), errorCaption(),
                         MessageIcon::Error);
}

// Both kinds are first built in memory and then written by the same call, so there is one failure
// path. The extension is added only to a name without a suffix: "kur" becomes "kur.png", but
// "kur.2005" already has one in Qt's sense and stays as typed.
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
    // Copied with its length, because PNG data contains zero bytes.
    bytes.assign(encoded.constData(), static_cast<std::size_t>(encoded.size()));
  } else {
    // Holds what reload() left in loaded_, so manual values hidden in the chart are missing from
    // the file as well.
    bytes = seriesCsv(loaded_.points);
  }
  const FileWrite write = writeUserFile(std::filesystem::path(file.toStdString()), bytes);
  if (!write) {
    platform::messageBox(this,
                         utf8ToCp1254("Dosya kaydedilemedi: " + file.toStdString() + "\n") +
                             failureReason(write.failure),
                         errorCaption(), MessageIcon::Error);
    return;
  }
  status_->setText(QStringLiteral("Kaydedildi: ") + file);
}

}  // namespace zelvo::history
