// The Bülten window ("Tüm &Kurlar..." in the "&Güncelle" menu) and the further
// currencies of the stored bulletin in the running window: every currency shown with
// its flag, sortable, copied as CSV; pasted further codes computed in the calculation
// area while typing keeps the key rules.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "window/bulletin_window.h"
#include "window/main_dialog.h"
#include "window/zelvo_app.h"
#include "calc/qt/calc_edit.h"
#include "platform/testing/message_box_recorder.h"
#include "platform/testing/modal_script.h"
#include "resources/resource_ids.h"
#include "tests/window/app_fixture.h"
#include "update/qt/rate_update.h"
#include "rates/startup_load.h"
#include "update/bulletin_rates.h"
#include "update/bulletin_xml.h"
#include "update/stored_extras.h"
#include "update/stored_update.h"

namespace zelvo {
namespace {

using platform::Dialog;
using platform::ModalScript;

// EXPECT is used because ASSERT cannot leave a function that returns a value. If the file does not
// open, the test is marked as failed but goes on with an empty text.
std::string realBulletinXml() {
  QFile file(QStringLiteral(ZELVO_UPDATE_TEST_DATA "/today-2020-10-08.xml"));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return file.readAll().toStdString();
}

// The two empty fields at the end are the EFEKTİF rates, so such a currency shows blanks in the
// last two columns.
BulletinCurrency entry(std::string code, const char* name, std::string unit, std::string fb, std::string fs) {
  return {std::move(code), cp(name), std::move(unit), std::move(fb), std::move(fs), "", ""};
}

// One of the 18 fixed currencies and four further ones. USD alone has all four rates, KRW is
// quoted for 100 units and XDR has no selling rate, which gives the test a full row, a unit other
// than 1 and a gap.
RateSet rates2026() {
  const Bulletin b{Date{2026, 9, 28}, "2026/182",
                   {{"USD", cp("ABD DOLARI"), "1", "48.9008", "48.9889", "48.8666", "49.0624"},
                    entry("RUB", "RUS RUBLESİ", "1", "0.57614", "0.58367"),
                    entry("AED", "BİRLEŞİK ARAP EMİRLİKLERİ DİRHEMİ", "1", "13.2397", "13.3128"),
                    entry("KRW", "GÜNEY KORE WONU", "100", "3.5012", "3.5470"),
                    entry("XDR", "ÖZEL ÇEKME HAKKI (SDR)", "1", "66.8215", "")}};
  return bulletinRates(b);
}

// Reads the cells in the order the rows now stand, so after a sort it returns the sorted order.
std::vector<std::string> column(const QTableWidget& table, int c) {
  std::vector<std::string> texts;
  for (int r = 0; r < table.rowCount(); ++r) texts.push_back(table.item(r, c)->text().toStdString());
  return texts;
}

class BulletinWindowTest : public AppTest {};

TEST_F(BulletinWindowTest, ShowsEveryCurrencyWithFlagSortsAndCopiesCsv) {
  BulletinWindow window(nullptr);
  // The opening time is only recorded as a property of the test; no limit is checked, so a slow
  // machine does not fail it.
  QElapsedTimer opening;
  opening.start();
  window.setRates(rates2026());
  window.show();
  const qint64 openMs = opening.elapsed();
  RecordProperty("open_ms", static_cast<int>(openMs));

  EXPECT_EQ(window.windowTitle().toStdString(), "Bülten");
  EXPECT_FALSE(window.isModal());
  const std::string heading = window.heading()->text().toStdString();
  EXPECT_NE(heading.find("28 EYLÜL 2026"), std::string::npos) << heading;
  EXPECT_NE(heading.find("Bülten 2026/182"), std::string::npos) << heading;
  QTableWidget& table = *window.table();
  std::vector<std::string> headers;
  for (int c = 0; c < table.columnCount(); ++c) headers.push_back(table.horizontalHeaderItem(c)->text().toStdString());
  EXPECT_EQ(headers, (std::vector<std::string>{"Kod", "Birim", "Ad", "ALIŞ", "SATIŞ", "EFEKTİF ALIŞ", "EFEKTİF SATIŞ"}));

  // Bulletin order: the 18, then the others; each with its flag.
  ASSERT_EQ(table.rowCount(), 22);
  EXPECT_EQ(table.item(0, 0)->text(), "USD");
  EXPECT_EQ(table.item(17, 0)->text(), "ILS");
  // The set names only USD among the first 18, yet they all have a row, in a fixed order; the four
  // others follow in the order of the bulletin. 18 + 4 gives the 22 rows.
  EXPECT_EQ(column(table, 0), (std::vector<std::string>{"USD", "AUD", "DKK", "GBP", "CHF", "SEK", "JPY", "CAD",
                                                        "KWD", "NOK", "SAR", "EUR", "BGL", "IRR", "ROL", "SYP",
                                                        "JOD", "ILS", "RUB", "AED", "KRW", "XDR"}));
  for (int r = 0; r < table.rowCount(); ++r) EXPECT_FALSE(table.item(r, 0)->icon().isNull()) << r;
  EXPECT_EQ(table.item(19, 2)->text(), "BİRLEŞİK ARAP EMİRLİKLERİ DİRHEMİ");
  EXPECT_EQ(table.item(20, 1)->text(), "100");
  EXPECT_EQ(table.item(21, 3)->text(), "66.8215");
  // A rate the bulletin leaves out is a blank cell, not a zero.
  EXPECT_EQ(table.item(21, 4)->text(), "");
  EXPECT_EQ(table.item(0, 5)->text(), "48.8666");  // EFEKTİF ALIŞ of USD

  // A click on a header sorts by that column, numbers as numbers.
  QTest::mouseClick(table.horizontalHeader()->viewport(), Qt::LeftButton, {},
                    QPoint(table.horizontalHeader()->sectionViewportPosition(3) + 5, 5));
  std::vector<std::string> alis = column(table, 3);
  // Only five of the 22 rows have an ALIŞ rate. The blank ones are dropped, as their place in the
  // order is not what is tested.
  alis.erase(std::remove(alis.begin(), alis.end(), ""), alis.end());
  const bool ascending = table.horizontalHeader()->sortIndicatorOrder() == Qt::AscendingOrder;
  // Compared as text, 13.2397 would come before 3.5012, so this order shows that numbers are
  // compared. Either direction is accepted, since the header tells which one the click chose.
  const std::vector<std::string> expected = {"0.57614", "3.5012", "13.2397", "48.9008", "66.8215"};
  EXPECT_EQ(alis, ascending ? expected : std::vector<std::string>(expected.rbegin(), expected.rend()));

  // A new set keeps the chosen order.
  window.setRates(rates2026());
  EXPECT_EQ(table.horizontalHeader()->sortIndicatorSection(), 3);

  // Emptied first, so that the text found afterwards can only come from the button.
  QApplication::clipboard()->clear();
  QTest::mouseClick(window.copyButton(), Qt::LeftButton);
  const std::string csv = QApplication::clipboard()->text().toStdString();
  EXPECT_EQ(csv, window.csvText());
  EXPECT_TRUE(csv.starts_with("Kod,Birim,Ad,ALIŞ,SATIŞ,EFEKTİF ALIŞ,EFEKTİF SATIŞ\n")) << csv;
  // The leading line break pins the start of a row without fixing its place among the others. A
  // missing rate leaves an empty field: AED ends in two of them, XDR in three because its SATIŞ is
  // missing too.
  EXPECT_NE(csv.find("\nAED,1,BİRLEŞİK ARAP EMİRLİKLERİ DİRHEMİ,13.2397,13.3128,,\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find("\nXDR,1,ÖZEL ÇEKME HAKKI (SDR),66.8215,,,\n"), std::string::npos) << csv;
}

TEST_F(BulletinWindowTest, MenuItemOpensOneWindowOnTheStoredBulletinAndThePasteComputesItsCodes) {
  const std::string xml = realBulletinXml();
  const std::optional<Bulletin> bulletin = readBulletinXml(xml, nullptr);
  ASSERT_TRUE(bulletin);
  // The two files form a pair: kur.raw ends with a record line made from the text of kur.xml. Both
  // are written before the window starts, and the same xml string has to go into both or the
  // further currencies are not offered.
  ASSERT_TRUE(writeFileAtomically(folder_ / kBulletinFile, xml));
  ASSERT_TRUE(writeFileAtomically(folder_ / kStoredPageFile,
                                  collectedText("127.0.0.1", bulletinPage(*bulletin)) + bulletinRecordLine(xml)));
  platform::MessageBoxRecorder boxes;
  // Collects the Bülten windows among all descendants of the main window, hidden ones included, so
  // a second window would be noticed even if it were not on show.
  const auto bulletinWindows = [](Dialog& d) {
    std::vector<BulletinWindow*> windows;
    for (QWidget* child : d.Window()->findChildren<QWidget*>())
      if (auto* window = dynamic_cast<BulletinWindow*>(child)) windows.push_back(window);
    return windows;
  };
  // Set by the first step and used again by a later one to install rates; it is valid only while
  // the main window exists.
  CZelvoDlg* dialog = nullptr;
  ModalScript script;
  script.expectDialog("Zelvo 1.07b+")
      .selectItem(ids::kRateTypeCombo, 2)  // ALIŞ
      .run([&](Dialog& d) {
        dialog = dynamic_cast<CZelvoDlg*>(&d);
        ASSERT_NE(dialog, nullptr);
        calc::CCalcEdit& area = *dialog->calcEdit();
        QApplication::clipboard()->setText("1rub+1usd=");
        area.setFocus();
        QTest::keyClick(&area, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(area.toPlainText().toStdString(), "1RUB+1USD=7.99398TRL");
        // Typed, a letter still completes one of the 18 codes only.
        area.clearArea();
        // RUB is in the stored bulletin too, yet a typed r still gives ROL.
        QTest::keyClicks(&area, "2r");
        EXPECT_EQ(area.toPlainText().toStdString(), "2ROL");
      })
      .chooseMenuItem(ids::kMenuBulletin)
      .run([&](Dialog& d) {
        ASSERT_EQ(bulletinWindows(d).size(), 1u);
        BulletinWindow* window = bulletinWindows(d).front();
        EXPECT_TRUE(window->isVisible());
        // The bulletin brings seven further currencies, so they fill rows 18 to 24.
        EXPECT_EQ(window->table()->rowCount(), 18 + 7);
        EXPECT_EQ(window->table()->item(18, 0)->text(), "BGN");
        EXPECT_EQ(window->table()->item(24, 0)->text(), "XDR");
        EXPECT_NE(window->heading()->text().toStdString().find("2020/192"), std::string::npos);
      })
      .chooseMenuItem(ids::kMenuBulletin)
      .run([&](Dialog& d) {
        ASSERT_EQ(bulletinWindows(d).size(), 1u);  // raised, not opened again
        // New rates reach the open window: the built-in page has no further currencies.
        RateSet plain = dialog->currentRates();
        // Drops the seven further currencies, so the open window has to go from 25 rows to 18
        // without being opened again.
        plain.further.clear();
        dialog->installRates(plain, true, true);
        EXPECT_EQ(bulletinWindows(d).front()->table()->rowCount(), 18);
      })
      .closeBox();
  CZelvoApp app(folder_);
  EXPECT_EQ(app.InitInstance(), 0);
  EXPECT_TRUE(boxes.boxes().empty());
}

// A kur.xml that kur.raw does not record (another update's, here one byte longer) gives
// no further currencies, and the window says why: the Bülten window under its heading,
// and a calculation naming one of its codes instead of "unknown currency".
TEST_F(BulletinWindowTest, AKurXmlThePageDoesNotRecordIsNamedWhereItsCurrenciesAreMissing) {
  const std::string xml = realBulletinXml();
  const std::optional<Bulletin> bulletin = readBulletinXml(xml, nullptr);
  ASSERT_TRUE(bulletin);
  ASSERT_TRUE(writeFileAtomically(folder_ / kStoredPageFile,
                                  collectedText("127.0.0.1", bulletinPage(*bulletin)) + bulletinRecordLine(xml)));
  // A blank after the end is still well-formed XML, so it is the comparison with the record line
  // that turns the file down, not the parsing.
  ASSERT_TRUE(writeFileAtomically(folder_ / kBulletinFile, xml + " "));
  const std::string why = "kur.xml saklı kurlarla eşleşmiyor; ";
  platform::MessageBoxRecorder boxes;
  ModalScript script;
  script.expectDialog("Zelvo 1.07b+")
      .run([&](Dialog& d) {
        auto* dialog = dynamic_cast<CZelvoDlg*>(&d);
        ASSERT_NE(dialog, nullptr);
        calc::CCalcEdit& area = *dialog->calcEdit();
        QApplication::clipboard()->setText("1rub=");
        area.setFocus();
        QTest::keyClick(&area, Qt::Key_V, Qt::ControlModifier);
        // The text stays as pasted, with no result after the equals sign.
        EXPECT_EQ(area.toPlainText().toStdString(), "1RUB=");
        // ASSERT, because the first text is read next.
        ASSERT_EQ(boxes.texts().size(), 1u);
        EXPECT_EQ(cp1254ToUtf8(boxes.texts()[0]), why + "RUB kuru kullanılamıyor, güncelleyin.");
        // Removes the expected box, so that the check after the run covers the rest of it.
        boxes.clear();
      })
      .chooseMenuItem(ids::kMenuBulletin)
      .run([&](Dialog& d) {
        BulletinWindow* window = BulletinWindow::openIn(d.Window());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->table()->rowCount(), 18);
        EXPECT_TRUE(window->missingNote()->isVisible());
        EXPECT_EQ(window->missingNote()->text().toStdString(),
                  why + "bültenin öteki dövizleri gösterilemiyor, güncelleyin.");
      })
      .closeBox();
  CZelvoApp app(folder_);
  EXPECT_EQ(app.InitInstance(), 0);
  EXPECT_TRUE(boxes.boxes().empty());

  // With the pair whole, nothing is missing and nothing is said.
  BulletinWindow window(nullptr);
  window.setRates(rates2026());
  // Shown first, because Qt reports the children of a window that is not shown as not visible, and
  // the check below would then prove nothing.
  window.show();
  EXPECT_FALSE(window.missingNote()->isVisible());
  EXPECT_EQ(window.missingNote()->text(), "");
}

}  // namespace
}  // namespace zelvo
