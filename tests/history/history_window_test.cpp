// The history window on real widgets, offscreen: the series from the cache and the
// archive, "Getir" against a local server with progress and "İptal", and the exports.

#include "history/qt/history_window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <ctime>
#include <fstream>

#include "history/bulletin_cache.h"
#include "history/qt/chart_painter.h"
#include "history/qt/range_fetcher.h"
#include "history/qt/rate_chart.h"
#include "platform/testing/message_box_recorder.h"
#include "rates/cp1254.h"
#include "rates/file_io.h"
#include "rates/rate_file.h"
#include "tests/history/bulletin_server.h"
#include "tests/support/test_folder.h"

namespace zelvo::history {
namespace {

using testing::BulletinServer;

// Noon on 02.03.2026 in Istanbul: the day the windows are opened on.
Clock openingClock() { return Clock::fixedAt(instantOf({2026, 3, 2}, 12 * 60, istanbulZone())); }

class HistoryWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The window remembers its choice in the settings: each test starts without one.
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((folder.path() / "config").string()));
    window = std::make_unique<HistoryWindow>(folder.path(), openingClock());
    window->m_tcmbHost = [this] { return server.base().toStdString(); };
    // The boxes end at the day the window was opened on.
    window->fromEdit()->setMaximumDate(QDate(2026, 3, 2));
    window->toEdit()->setMaximumDate(QDate(2026, 3, 2));
    window->resize(900, 560);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  void setRange(QDate from, QDate to) {
    window->fromEdit()->setDate(from);
    window->toEdit()->setDate(to);
  }
  void waitForFetch() {
    QTRY_VERIFY_WITH_TIMEOUT(!window->fetcher().running(), 20000);
  }
  std::string status() const { return window->statusLabel()->text().toStdString(); }

  test_support::TestFolder folder;
  BulletinServer server;
  platform::MessageBoxRecorder boxes;
  std::unique_ptr<HistoryWindow> window;
};

TEST_F(HistoryWindowTest, GetirFetchesTheMissingDaysAndTheChartShowsThem) {
  window->select(0, RateType::Alis);
  setRange(QDate(2026, 2, 2), QDate(2026, 2, 13));
  EXPECT_TRUE(window->loaded().points.empty());
  EXPECT_NE(status().find("12 gün önbellekte yok"), std::string::npos) << status();
  server.m_delayMs = 20;
  QTest::mouseClick(window->fetchButton(), Qt::LeftButton);
  EXPECT_FALSE(window->fetchButton()->isEnabled());
  EXPECT_TRUE(window->cancelButton()->isEnabled());
  EXPECT_TRUE(window->progressBar()->isVisible());
  waitForFetch();
  EXPECT_FALSE(window->progressBar()->isVisible());
  EXPECT_TRUE(window->fetchButton()->isEnabled());
  EXPECT_FALSE(window->cancelButton()->isEnabled());
  ASSERT_EQ(window->loaded().points.size(), 10u);
  EXPECT_EQ(window->loaded().points[0].value, testing::usdValue({2026, 2, 2}));
  EXPECT_EQ(window->chart()->content().model.points.size(), 10u);
  EXPECT_NE(status().find("Getirilen: 10 bülten, 2 bültensiz gün"), std::string::npos) << status();
  EXPECT_TRUE(boxes.boxes().empty());

  // Another kind or currency is drawn from the cache, without asking the server.
  const std::size_t asked = server.requestedDays().size();
  window->select(6, RateType::EfektifSatis);
  EXPECT_EQ(window->loaded().points.size(), 10u);
  EXPECT_EQ(window->loaded().points[0].value, "0.121");  // 12.1000 per 100 yen
  QTest::mouseClick(window->fetchButton(), Qt::LeftButton);
  EXPECT_NE(status().find("getirilecek gün yok"), std::string::npos) << status();
  EXPECT_EQ(server.requestedDays().size(), asked);
}

// A weekday's 404 is provisional: the window says so, and "İşaretleri unut" forgets
// the range's marks so that "Getir" asks for those days again at once.
TEST_F(HistoryWindowTest, ForgettingTheMarksOfTheRangeLetsGetirAskAgain) {
  window->select(0, RateType::Alis);
  setRange(QDate(2026, 2, 16), QDate(2026, 2, 22));
  server.m_answers["20260217"] = {404, "<html>yok</html>"};
  QTest::mouseClick(window->fetchButton(), Qt::LeftButton);
  waitForFetch();
  EXPECT_NE(status().find("Getirilen: 4 bülten, 3 bültensiz gün (1 gün kesin değil; sonra yeniden sorulacak)"),
            std::string::npos)
      << status();
  const BulletinCache cache(folder.path());
  EXPECT_EQ(cache.states({2026, 2, 17}, {2026, 2, 17}).front(), DayState::NoBulletinForNow);
  const std::size_t asked = server.requestedDays().size();
  QTest::mouseClick(window->fetchButton(), Qt::LeftButton);  // the same day: nothing to ask
  EXPECT_EQ(server.requestedDays().size(), asked);

  server.m_answers.erase("20260217");
  ASSERT_TRUE(window->forgetMarksButton()->isEnabled());
  QTest::mouseClick(window->forgetMarksButton(), Qt::LeftButton);
  EXPECT_NE(status().find("3 günün \"bülten yok\" işareti silindi"), std::string::npos) << status();
  EXPECT_FALSE(std::filesystem::exists(cache.noBulletinPath({2026, 2, 17})));
  EXPECT_FALSE(std::filesystem::exists(cache.noBulletinPath({2026, 2, 21})));
  QTest::mouseClick(window->fetchButton(), Qt::LeftButton);
  waitForFetch();
  EXPECT_EQ(server.requestedDays().size(), asked + 3);
  EXPECT_EQ(window->loaded().points.size(), 5u);
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(HistoryWindowTest, IptalStopsTheFetchAndTheNextGetirResumes) {
  setRange(QDate(2025, 12, 1), QDate(2026, 1, 31));
  server.m_delayMs = 60;
  QTest::mouseClick(window->fetchButton(), Qt::LeftButton);
  QTRY_VERIFY_WITH_TIMEOUT(window->progressBar()->value() >= 4, 10000);
  QTest::mouseClick(window->cancelButton(), Qt::LeftButton);
  EXPECT_FALSE(window->fetcher().running());
  EXPECT_NE(status().find("İptal edildi"), std::string::npos) << status();
  const std::size_t kept = window->loaded().points.size();
  EXPECT_GT(kept, 0u);
  EXPECT_LT(kept, 40u);

  server.m_delayMs = 0;
  QTest::mouseClick(window->fetchButton(), Qt::LeftButton);
  waitForFetch();
  EXPECT_EQ(window->loaded().points.size(), 45u);  // the working days of December and January
}

TEST_F(HistoryWindowTest, AFailedFetchSaysWhyInABox) {
  setRange(QDate(2026, 2, 2), QDate(2026, 2, 3));
  server.m_answers["20260202"] = {500, "oops"};
  QTest::mouseClick(window->fetchButton(), Qt::LeftButton);
  waitForFetch();
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.captions()[0], "Hata");
  EXPECT_NE(cp1254ToUtf8(boxes.texts()[0]).find("500"), std::string::npos);
}

TEST_F(HistoryWindowTest, ArchiveFilesAreChartedWithoutTheNetwork) {
  RateSet set;
  for (Currency c = 0; c < kCurrencyCount; ++c) {
    set.setUnit(c, "1");
    for (int p = 0; p < currencyInfo(c).valueCount; ++p) set.setValue(c, p, "1,497,192");
  }
  set.dateText = utf8ToCp1254("27 AĞUSTOS 2004");
  set.timeText = "15:30 ";
  std::filesystem::create_directories(folder.path() / "Arşiv");
  ASSERT_TRUE(writeFileAtomically(folder.path() / "Arşiv" / "T27082004-1.ars",
                                  formatRateLines(set, UnitColumn::FromSet) + formatCentralBankLastLine(set)));
  setRange(QDate(2004, 8, 1), QDate(2004, 8, 31));
  window->select(0, RateType::Alis);
  ASSERT_EQ(window->loaded().points.size(), 1u);
  EXPECT_EQ(window->loaded().points[0].value, "1.497192");
  EXPECT_NE(status().find("1 arşiv dosyası"), std::string::npos) << status();
  EXPECT_TRUE(server.requestedDays().empty());
}

// An archive of every currency at `value` (old lira, before 2005), central bank or manual.
void writeArchive(const std::filesystem::path& folder, const char* name, const Date& day, const char* value,
                  bool manual) {
  RateSet set;
  for (Currency c = 0; c < kCurrencyCount; ++c) {
    set.setUnit(c, "1");
    for (int p = 0; p < currencyInfo(c).valueCount; ++p) set.setValue(c, p, value);
  }
  std::tm local{};
  local.tm_year = day.year() - 1900;
  local.tm_mon = day.month() - 1;
  local.tm_mday = day.day();
  local.tm_hour = 15;
  local.tm_min = 30;
  set.dateText = utf8ToCp1254("27 AĞUSTOS 2004");
  set.timeText = "15:30 ";
  std::filesystem::create_directories(folder / "Arşiv");
  ASSERT_TRUE(writeFileAtomically(folder / "Arşiv" / name,
                                  formatRateLines(set, UnitColumn::FromSet) +
                                      (manual ? formatManualLastLine(local) : formatCentralBankLastLine(set))));
}

int pixelsOf(const QImage& image, QRgb colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == colour;
  return count;
}

// Values typed by hand are left out until the check box asks for them; then they are
// diamonds of their own colour beside the bank's line, named in a legend, and the CSV
// names their archive.
TEST_F(HistoryWindowTest, HandEnteredValuesAreLeftOutUntilAskedForThenMarkedApart) {
  writeArchive(folder.path(), "T27082004-1.ars", {2004, 8, 27}, "1,497,192", false);
  writeArchive(folder.path(), "E30082004-1.ars", {2004, 8, 30}, "1,600,000", true);
  setRange(QDate(2004, 8, 1), QDate(2004, 8, 31));
  window->select(0, RateType::Alis);
  EXPECT_FALSE(window->manualCheck()->isChecked());
  ASSERT_EQ(window->loaded().points.size(), 1u);
  EXPECT_EQ(window->loaded().points[0].value, "1.497192");
  EXPECT_NE(status().find("El ile girilmiş 1 günün değeri gösterilmiyor"), std::string::npos) << status();
  EXPECT_FALSE(window->chart()->content().model.hasManual);
  EXPECT_EQ(pixelsOf(window->chart()->grab().toImage(), kChartManualMark), 0);

  window->manualCheck()->click();
  ASSERT_EQ(window->loaded().points.size(), 2u);
  EXPECT_EQ(window->loaded().points[1].value, "1.6");
  EXPECT_EQ(window->loaded().points[1].source, PointSource::ManualArchive);
  const ChartModel& model = window->chart()->content().model;
  EXPECT_TRUE(model.hasManual);
  EXPECT_FALSE(model.points[0].manual);
  EXPECT_TRUE(model.points[1].manual);
  EXPECT_EQ(status().find("gösterilmiyor"), std::string::npos) << status();
  // The diamond and the legend's diamond.
  const QImage drawn = window->chart()->grab().toImage();
  EXPECT_GT(pixelsOf(drawn, kChartManualMark), 20);
  // The cross on the manual day says where its value came from.
  EXPECT_EQ(pointText(window->chart()->content(), 1).toStdString(), "30.08.2004: 1.6 (El ile)");

  QString saved = QString::fromStdString((folder.path() / "kur.csv").string());
  window->m_askSaveFile = [&](const QString&, const QString&, const QString&) { return saved; };
  QTest::mouseClick(window->csvButton(), Qt::LeftButton);
  EXPECT_NE(readFileBytes(folder.path() / "kur.csv").value_or("").find("2004-08-30,1.6,"), std::string::npos);
}

// The currency, kind, range and check box come back in the next window; without a
// remembered choice the window says so, and its owner picks.
TEST_F(HistoryWindowTest, TheNextWindowOpensOnTheLastChoice) {
  EXPECT_FALSE(window->restoredChoice());
  window->select(6, RateType::EfektifSatis);
  setRange(QDate(2025, 11, 3), QDate(2026, 1, 15));
  window->manualCheck()->setChecked(true);
  window.reset();

  HistoryWindow next(folder.path(), openingClock());
  EXPECT_TRUE(next.restoredChoice());
  EXPECT_EQ(next.currencyCombo()->currentIndex(), 6);
  EXPECT_EQ(next.kindCombo()->currentIndex(), static_cast<int>(RateType::EfektifSatis));
  EXPECT_EQ(next.fromEdit()->date(), QDate(2025, 11, 3));
  EXPECT_EQ(next.toEdit()->date(), QDate(2026, 1, 15));
  EXPECT_TRUE(next.manualCheck()->isChecked());
}

// A further currency of the fetched bulletins joins the list, is drawn from the cache,
// and is the next window's choice, named where the rates in use know it.
TEST_F(HistoryWindowTest, AFurtherCurrencyOfTheCacheIsListedChartedAndRemembered) {
  EXPECT_LT(window->currencyCombo()->findData(QStringLiteral("RUB")), 0);
  server.m_answers["20260202"] = {200, testing::generatedBulletinWith({2026, 2, 2}, "RUB", "1", "0.57614", "0.58653")};
  server.m_answers["20260204"] = {200, testing::generatedBulletinWith({2026, 2, 4}, "RUB", "100", "57.7", "58.1")};
  window->select(0, RateType::Alis);
  setRange(QDate(2026, 2, 2), QDate(2026, 2, 6));
  QTest::mouseClick(window->fetchButton(), Qt::LeftButton);
  waitForFetch();
  const int rub = window->currencyCombo()->findData(QStringLiteral("RUB"));
  ASSERT_EQ(rub, kCurrencyCount) << "after the 18";
  EXPECT_EQ(window->currencyCombo()->itemText(rub), QStringLiteral("RUB"));
  ASSERT_TRUE(window->selectCode("RUB"));
  ASSERT_EQ(window->loaded().points.size(), 2u) << status();
  EXPECT_EQ(window->loaded().points[0].value, "0.57614");
  EXPECT_EQ(window->loaded().points[1].value, "0.577");
  EXPECT_EQ(window->chart()->content().model.points.size(), 2u);
  const QImage drawn = window->chart()->image();
  ASSERT_FALSE(drawn.isNull());
  // The line of the series: the chart of the same range without points differs from it.
  EXPECT_NE(drawn, renderChart(makeChartContent({}, {2026, 2, 2}, {2026, 2, 6}, QString()), drawn.size()));
  window.reset();

  FurtherCurrency named;
  named.code = "RUB";
  named.name = utf8ToCp1254("RUS RUBLESİ");
  HistoryWindow next(folder.path(), openingClock(), nullptr, {named});
  EXPECT_TRUE(next.restoredChoice());
  EXPECT_EQ(next.currencyCombo()->currentData().toString(), QStringLiteral("RUB"));
  EXPECT_EQ(next.currencyCombo()->currentText(), QStringLiteral("RUB - RUS RUBLESİ"));
  EXPECT_EQ(next.loaded().points.size(), 2u);
}

TEST_F(HistoryWindowTest, EscapeClosesTheWindow) {
  QPointer<HistoryWindow> open = window.release();
  open->kindCombo()->setFocus();
  QTest::keyClick(open->kindCombo(), Qt::Key_Escape);
  EXPECT_FALSE(open->isVisible());
  QTRY_VERIFY(open.isNull());  // closing deletes it
}

// Beside the owner where the screen has room (right first, then left, below, above), and
// always inside the screen's free area.
TEST_F(HistoryWindowTest, OpensBesideItsOwnerWhereThereIsRoom) {
  const QRect area = window->screen()->availableGeometry();
  window->resize(area.width() / 3, area.height() / 3);
  const QSize frame = window->frameGeometry().size();
  const int w = area.width(), h = area.height();
  struct Case {
    QRect owner;
    const char* side;
  };
  const Case cases[] = {
      {QRect(area.left(), area.top(), w / 2, h / 2), "right"},
      {QRect(area.right() - w / 2, area.top() + 10, w / 2, h / 2), "left"},
      {QRect(area.left(), area.top(), w, h / 2), "below"},
      {QRect(area.left(), area.bottom() - h / 2, w, h / 2), "above"},
      {QRect(area.left(), area.top(), w, h), "inside"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    window->placeBeside(c.owner);
    const QRect placed = window->frameGeometry();
    EXPECT_TRUE(area.contains(placed)) << placed.x() << "," << placed.y();
    const std::string side = c.side;
    if (side == "right") { EXPECT_EQ(placed.left(), c.owner.right() + 1); }
    if (side == "left") { EXPECT_EQ(placed.right(), c.owner.left() - 1); }
    if (side == "below") { EXPECT_EQ(placed.top(), c.owner.bottom() + 1); }
    if (side == "above") { EXPECT_EQ(placed.bottom(), c.owner.top() - 1); }
    if (side == "right" || side == "left") { EXPECT_EQ(placed.top(), c.owner.top()); }
    if (side != "inside") { EXPECT_FALSE(placed.intersects(c.owner)); }
    EXPECT_EQ(placed.size(), frame);
  }
}

// Without a mouse: the arrows move the cross from one day's value to the next, Home and
// End to the ends, and the chart's accessible value is the date and value under it.
TEST_F(HistoryWindowTest, TheChartIsReadAndMovedWithTheKeys) {
  BulletinCache cache(folder.path());
  for (int day : {2, 3, 4})
    ASSERT_TRUE(cache.storeBulletin({2026, 2, day}, testing::generatedBulletin({2026, 2, day}).toStdString()));
  setRange(QDate(2026, 2, 1), QDate(2026, 2, 5));
  window->select(0, RateType::Alis);
  RateChart* chart = window->chart();
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(chart);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->role(), QAccessible::Chart);
  EXPECT_FALSE(reader->text(QAccessible::Name).isEmpty());
  // No cross yet: the first, last, lowest and highest values.
  EXPECT_TRUE(reader->text(QAccessible::Value).startsWith(QStringLiteral("İlk: "))) << reader->text(QAccessible::Value).toStdString();
  const auto value = [&](int day) {
    return "0" + std::to_string(day) + ".02.2026: " + testing::usdValue({2026, 2, day});
  };
  chart->setFocus();
  struct Step {
    Qt::Key key;
    int day;
  };
  const Step steps[] = {{Qt::Key_Right, 2}, {Qt::Key_Right, 3}, {Qt::Key_Right, 4}, {Qt::Key_Right, 4},
                        {Qt::Key_Home, 2},  {Qt::Key_Left, 2},  {Qt::Key_End, 4},   {Qt::Key_Left, 3}};
  for (const Step& step : steps) {
    QTest::keyClick(chart, step.key);
    EXPECT_EQ(reader->text(QAccessible::Value).toStdString(), value(step.day)) << step.key;
  }
  EXPECT_EQ(chart->hoverIndex(), 1);
}

// Every control the keyboard reaches has a name for a screen reader.
TEST_F(HistoryWindowTest, EveryFocusableControlHasAnAccessibleName) {
  int named = 0;
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisibleTo(window.get())) continue;
    if (widget->focusProxy() != nullptr) continue;  // the box it stands for is named
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(widget);
    ASSERT_NE(reader, nullptr);
    EXPECT_FALSE(reader->text(QAccessible::Name).trimmed().isEmpty()) << widget->metaObject()->className();
    ++named;
  }
  EXPECT_GE(named, 10);
  // A combo box is read by its text; its role is its description.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(window->currencyCombo())->text(QAccessible::Description),
            QStringLiteral("Para birimi"));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(window->fetchButton())->text(QAccessible::Name),
            QStringLiteral("Getir"));
}

TEST_F(HistoryWindowTest, AReversedRangeIsExplainedAndCannotBeFetched) {
  setRange(QDate(2026, 2, 10), QDate(2026, 2, 1));
  EXPECT_FALSE(window->fetchButton()->isEnabled());
  EXPECT_NE(status().find("sonra olamaz"), std::string::npos) << status();
  setRange(QDate(2026, 2, 1), QDate(2026, 2, 10));
  EXPECT_TRUE(window->fetchButton()->isEnabled());
}

// A date typed whole into a date box, over whatever it showed, is the date typed: the box
// never trims the day to the month it showed before, nor takes a part of the date for
// the range check before the rest is typed.
TEST_F(HistoryWindowTest, ADateTypedWholeIsTakenAsTyped) {
  struct Case {
    QDate shown;
    const char* typed;
    QDate expected;
  };
  const Case cases[] = {
      {QDate(2005, 2, 10), "31.03.2005", QDate(2005, 3, 31)},
      {QDate(2004, 12, 1), "20.08.2004", QDate(2004, 8, 20)},
      {QDate(2004, 4, 30), "31.01.2004", QDate(2004, 1, 31)},
      {QDate(2026, 3, 2), "29.02.2024", QDate(2024, 2, 29)},
      {QDate(1995, 6, 15), "01.03.2026", QDate(2026, 3, 1)},
      {QDate(2010, 10, 10), "1.3.2005", QDate(2005, 3, 1)},
  };
  for (QDateEdit* box : {window->fromEdit(), window->toEdit()}) {
    for (const Case& c : cases) {
      setRange(QDate(1994, 1, 1), QDate(2026, 3, 2));
      box->setDate(c.shown);
      box->setFocus();
      box->selectAll();
      QTest::keyClicks(box, QString::fromLatin1(c.typed));
      QTest::keyClick(box, Qt::Key_Return);
      EXPECT_EQ(box->date().toString(Qt::ISODate).toStdString(), c.expected.toString(Qt::ISODate).toStdString())
          << c.typed << " over " << c.shown.toString(Qt::ISODate).toStdString();
    }
  }
  EXPECT_TRUE(boxes.boxes().empty());

  // A day the month does not have, or a day outside the range, is refused with a word
  // and the box keeps its date; the range of the chart does not move.
  struct Refusal {
    const char* typed;
    const char* why;
  };
  const Refusal refusals[] = {{"31.02.2005", "Geçersiz tarih: 31.02.2005"},
                              {"03.03.2026", "01.01.1990 ile 02.03.2026 arasında olmalı: 03.03.2026"},
                              {"31.12.1989", "arasında olmalı: 31.12.1989"}};
  for (const Refusal& r : refusals) {
    boxes.clear();
    setRange(QDate(2005, 1, 3), QDate(2005, 2, 10));
    QDateEdit* box = window->toEdit();
    box->setFocus();
    box->selectAll();
    const QString typed = QString::fromLatin1(r.typed);
    QTest::keyClicks(box, typed.left(4));
    EXPECT_TRUE(box->text().startsWith(typed.left(4))) << "half a date shows as typed: " << box->text().toStdString();
    QTest::keyClicks(box, typed.mid(4));
    EXPECT_EQ(box->date(), QDate(2005, 2, 10)) << r.typed;
    EXPECT_EQ(box->text(), QStringLiteral("10.02.2005")) << r.typed;
    ASSERT_EQ(boxes.boxes().size(), 1u) << r.typed;
    EXPECT_NE(cp1254ToUtf8(boxes.boxes()[0].text).find(r.why), std::string::npos) << cp1254ToUtf8(boxes.boxes()[0].text);
  }
}

TEST_F(HistoryWindowTest, PngAndCsvAreSavedWhole) {
  BulletinCache cache(folder.path());
  for (int day : {2, 3, 4})
    ASSERT_TRUE(cache.storeBulletin({2026, 2, day}, testing::generatedBulletin({2026, 2, day}).toStdString()));
  setRange(QDate(2026, 2, 1), QDate(2026, 2, 5));
  window->select(0, RateType::Alis);
  QString asked;
  QString answer = QString::fromStdString((folder.path() / "usd.csv").string());
  window->m_askSaveFile = [&](const QString&, const QString& suggested, const QString&) {
    asked = suggested;
    return answer;
  };
  QTest::mouseClick(window->csvButton(), Qt::LeftButton);
  EXPECT_EQ(asked.toStdString(), "kur_USD_2026-02-01_2026-02-05.csv");
  EXPECT_EQ(readFileBytes(folder.path() / "usd.csv").value_or(""),
            "date,value,source\n2026-02-02," + testing::usdValue({2026, 2, 2}) + ",bulletin\n2026-02-03," +
                testing::usdValue({2026, 2, 3}) + ",bulletin\n2026-02-04," + testing::usdValue({2026, 2, 4}) +
                ",bulletin\n");

  answer = QString::fromStdString((folder.path() / "usd.png").string());
  QTest::mouseClick(window->pngButton(), Qt::LeftButton);
  const QImage saved(answer);
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(saved.size(), window->chart()->size());

  // A name that is a link: the link stays, its target takes the file.
  std::filesystem::create_symlink("usd.csv", folder.path() / "link.csv");
  answer = QString::fromStdString((folder.path() / "link.csv").string());
  ASSERT_TRUE(writeFileAtomically(folder.path() / "usd.csv", "old"));
  QTest::mouseClick(window->csvButton(), Qt::LeftButton);
  EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / "link.csv"));
  EXPECT_EQ(readFileBytes(folder.path() / "usd.csv").value_or("").rfind("date,value,source\n", 0), 0u);

  answer = QString::fromStdString((folder.path() / "no such folder" / "x.png").string());
  QTest::mouseClick(window->pngButton(), Qt::LeftButton);
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_NE(cp1254ToUtf8(boxes.texts()[0]).find("Dosya kaydedilemedi"), std::string::npos);

  answer.clear();  // cancelled: nothing happens
  QTest::mouseClick(window->csvButton(), Qt::LeftButton);
  EXPECT_EQ(boxes.boxes().size(), 1u);
}

// A name typed without an extension gets its kind's; any extension typed stays.
TEST_F(HistoryWindowTest, ANameWithoutExtensionGetsItsKinds) {
  setRange(QDate(2026, 2, 1), QDate(2026, 2, 5));
  window->select(0, RateType::Alis);
  struct Case {
    bool png;
    const char* typed;
    const char* saved;
  };
  const Case cases[] = {
      {true, "grafik", "grafik.png"},        {true, "grafik.png", "grafik.png"},
      {true, "GRAFIK.PNG", "GRAFIK.PNG"},    {true, "kur.2026/grafik", "kur.2026/grafik.png"},
      {false, "veri", "veri.csv"},           {false, "veri.txt", "veri.txt"},
  };
  std::filesystem::create_directories(folder.path() / "kur.2026");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    window->m_askSaveFile = [&](const QString&, const QString&, const QString&) {
      return QString::fromStdString((folder.path() / c.typed).string());
    };
    QTest::mouseClick(c.png ? window->pngButton() : window->csvButton(), Qt::LeftButton);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() / c.saved));
    if (std::string(c.typed) != c.saved) {
      EXPECT_FALSE(std::filesystem::exists(folder.path() / c.typed));
    }
  }
  EXPECT_TRUE(boxes.boxes().empty());
}

}  // namespace
}  // namespace zelvo::history
