// The window as a user who has never seen it works it: with the mouse and the keyboard
// only, with the standard shortcuts, and with texts that raise many messages.

#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QPushButton>
#include <QTest>

#include <memory>

#include <string>

#include "calc/calc_input.h"
#include "platform/testing/modal_script.h"
#include "rates/cp1254.h"
#include "resources/resource_ids.h"
#include "tests/window/app_fixture.h"

namespace zelvo {
namespace {

using platform::Dialog;
using platform::ModalScript;

const std::string kMainCaption = "Zelvo 1.07b+";
constexpr int kAlis = 2, kBgl = 13;

void typeKeys(const char* keys) {
  QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(keys));
}

using WindowUse = RunningWindow;

// Every "=" evaluates the whole text again; a warning that every term raises shows once
// per "=".
TEST_F(WindowUse, EachDistinctMessageShowsOncePerEquals) {
  ModalScript script;
  script.expectDialog(kMainCaption).run([&](Dialog& d) {
    d.ControlAs<QComboBox>(ids::kRateTypeCombo)->setCurrentIndex(kAlis);
    emit d.ControlAs<QComboBox>(ids::kRateTypeCombo)->activated(kAlis);
    d.ControlAs<QComboBox>(ids::kResultCurrencyCombo)->setCurrentIndex(kBgl);
    emit d.ControlAs<QComboBox>(ids::kResultCurrencyCombo)->activated(kBgl);
    typeKeys("1u+1u+1u+1u+1u+1u+1u+1u=");
    ASSERT_EQ(boxes_.texts().size(), 1u);
    EXPECT_EQ(cp1254ToUtf8(boxes_.texts()[0]),
              "Bu tipin Alış bedeli belli değil Efektif Alış bedeli kullanılıyor.");
    typeKeys("+1u=");
    EXPECT_EQ(boxes_.texts().size(), 2u);
    EXPECT_EQ(boxes_.texts()[1], boxes_.texts()[0]);
  }).closeBox();
  EXPECT_EQ(runApp(), 0);
}

// At the limit the "=" (or the result behind it) has no room: one box says why.
TEST_F(WindowUse, FullAreaSaysWhyEqualsGivesNoResult) {
  ModalScript script;
  script.expectDialog(kMainCaption).run([&](Dialog& d) {
    std::string terms;
    while (terms.size() + 5 < calc::kCalcAreaLimit - 3) terms += "1USD+";
    d.SetControlText(ids::kCalcArea, terms);
    area().moveCursor(QTextCursor::End);
    typeKeys("1u=");  // "=" fits, the result does not
    EXPECT_EQ(boxes_.texts(), std::vector<std::string>{calc::areaFullMessage().text});
    EXPECT_EQ(area().cp1254Text().back(), '=');

    boxes_.clear();
    d.SetControlText(ids::kCalcArea, std::string(calc::kCalcAreaLimit - 3, '1'));
    area().moveCursor(QTextCursor::End);
    typeKeys("u=");  // "USD" fills the area: the "=" itself has no room
    EXPECT_EQ(area().cp1254Text().size(), calc::kCalcAreaLimit);
    EXPECT_EQ(boxes_.texts(), std::vector<std::string>{calc::areaFullMessage().text});
  }).closeBox();
  EXPECT_EQ(runApp(), 0);
}

// Qt's own texts are Turkish: the area's context menu and the buttons of message boxes.
TEST_F(WindowUse, QtTextsAreTurkish) {
  ModalScript script;
  script.expectDialog(kMainCaption).run([&](Dialog&) {
    std::unique_ptr<QMenu> menu(area().createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
      if (!action->isSeparator()) texts << action->text();
    EXPECT_EQ(texts.join(QStringLiteral("|")).toStdString(),
              "&Geri al\tCtrl+Z|&Yinele\tCtrl+Y|Ke&s\tCtrl+X|&Kopyala\tCtrl+C|"
              "Ya&pıştır\tCtrl+V|Sil|Tümünü Seç\tCtrl+A");
    QMessageBox box(QMessageBox::Warning, "Zelvo", "x", QMessageBox::Ok);
    EXPECT_EQ(box.button(QMessageBox::Ok)->text().toStdString(), "Tamam");

    // Inside the window the shortcuts reach the area too.
    typeKeys("2u");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(area().cp1254Text(), "");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(area().cp1254Text(), "2USD");
  }).closeBox();
  EXPECT_EQ(runApp(), 0);
}

// The help and terms texts wrap at the edge and cannot be edited; the text stays whole.
TEST_F(WindowUse, HelpAndTermsTextsAreWrappedAndReadOnly) {
  const auto checkReadingText = [](int id) {
    return [id](Dialog& d) {
      auto* text = d.ControlAs<QPlainTextEdit>(id);
      ASSERT_NE(text, nullptr);
      const QString before = text->toPlainText();
      EXPECT_GT(before.size(), 500);
      EXPECT_TRUE(text->isReadOnly());
      EXPECT_EQ(text->lineWrapMode(), QPlainTextEdit::WidgetWidth);
      EXPECT_EQ(text->horizontalScrollBar()->maximum(), 0);
      text->setFocus();
      QTest::keyClicks(text, "abc");
      QTest::keyClick(text, Qt::Key_Delete);
      QTest::keyClick(text, Qt::Key_Backspace);
      EXPECT_EQ(text->toPlainText(), before);
    };
  };
  ModalScript script;
  script.expectDialog(kMainCaption).chooseMenuItem(ids::kMenuHelp).chooseMenuItem(ids::kMenuTerms).closeBox();
  script.expectDialog("YARDIM").run(checkReadingText(ids::kHelpText)).click(ids::kHelpOk);
  script.expectDialog(utf8ToCp1254("Sözleşme")).run(checkReadingText(ids::kTermsText)).click(ids::kTermsAccept);
  EXPECT_EQ(runApp(), 0);
}

// Opens the list of a combo with the mouse and clicks item `index` in it.
void pickWithMouse(QComboBox* combo, int index) {
  QTest::mouseClick(combo, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return combo->view()->isVisible(); }));
  QTest::qWait(QApplication::doubleClickInterval() + 50);  // a release this soon counts as the opening click's
  QAbstractItemView* list = combo->view();
  const QModelIndex item = list->model()->index(index, 0);
  list->scrollTo(item);
  const QPoint at(4, list->visualRect(item).center().y());
  QTest::mouseMove(list->viewport(), at);
  QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }));
}

// After a mouse pick in either currency list the focus goes back to the area, where the
// caret stood; stepping through a list with the keys keeps the focus in the list.
TEST_F(WindowUse, MousePickInACurrencyListReturnsTheFocusToTheArea) {
  constexpr int kEurCode = 12, kGbpPanel = 3;
  ModalScript script;
  script.expectDialog(kMainCaption).run([&](Dialog& d) {
    auto* codes = d.ControlAs<QComboBox>(ids::kCodeCombo);
    typeKeys("5");
    pickWithMouse(codes, kEurCode);
    EXPECT_EQ(area().cp1254Text(), "5EUR");
    EXPECT_TRUE(areaHasFocus());
    typeKeys("+3e=");
    EXPECT_EQ(area().cp1254Text(), "5EUR+3EUR=14,480,280TRL");

    auto* panel = d.ControlAs<QComboBox>(ids::kBaseCurrencyCombo);
    pickWithMouse(panel, kGbpPanel);
    EXPECT_EQ(d.ControlText(ids::kBaseCurrencyCombo), "GBP");
    EXPECT_TRUE(areaHasFocus());
    typeKeys("+");  // reaches the area, not the panel's list
    EXPECT_EQ(d.ControlText(ids::kBaseCurrencyCombo), "GBP");
    EXPECT_EQ(area().cp1254Text(), "5EUR+3EUR=14,480,280TRL+");

    // The keys in an open list: the choice is made, the focus stays in the list.
    typeKeys("2");
    QTest::mouseClick(codes, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return codes->view()->isVisible(); }));
    QTest::keyClick(codes->view(), Qt::Key_Down);
    QTest::keyClick(codes->view(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !codes->view()->isVisible(); }));
    EXPECT_EQ(area().cp1254Text(), "5EUR+3EUR=14,480,280TRL+2BGL");
    EXPECT_EQ(QApplication::focusWidget(), codes);
  }).closeBox();
  EXPECT_EQ(runApp(), 0);
}

// Without a mouse: Tab goes round the area, the calculation's combos, the keys and the
// panel; keys and the settings combos work from the keyboard when they have the focus.
TEST_F(WindowUse, TabReachesEveryControlOfTheCalculationInOrder) {
  const std::vector<int> order = {
      ids::kCalcArea,     ids::kRateTypeCombo, ids::kResultCurrencyCombo, ids::kCodeCombo,
      ids::kClearButton,  ids::kKeyBack,       ids::kKeyNewLine,          ids::kKeyEquals,
      ids::kKeyMultiply,  ids::kKey7,          ids::kKey8,                ids::kKey9,
      ids::kKeyDivide,    ids::kKey4,          ids::kKey5,                ids::kKey6,
      ids::kKeyPlus,      ids::kKey1,          ids::kKey2,                ids::kKey3,
      ids::kKeyMinus,     ids::kKey0,          ids::kKey000,              ids::kKeyPoint,
      ids::kBaseCurrencyCombo, ids::kUpdateButton, ids::kCalcArea};
  ModalScript script;
  script.expectDialog(kMainCaption).run([&](Dialog& d) {
    const auto idOf = [&](QWidget* widget) {
      for (int id : order)
        if (d.Control(id) == widget) return id;
      return -1;
    };
    ASSERT_TRUE(areaHasFocus());
    std::vector<int> reached = {idOf(QApplication::focusWidget())};
    for (std::size_t i = 1; i < order.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      reached.push_back(idOf(QApplication::focusWidget()));
    }
    EXPECT_EQ(reached, order);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), d.Control(ids::kUpdateButton));
    EXPECT_TRUE(area().cp1254Text().empty());  // Tab is no character of the area

    // A focused key is pressed with the space bar; a focused combo steps with the arrows.
    d.Control(ids::kKey7)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(area().cp1254Text(), "7");
    d.Control(ids::kRateTypeCombo)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(area().rateType(), RateType::EfektifSatis);
    EXPECT_EQ(window().m_rateTypeDlg.m_choice, 1);
  }).closeBox();
  EXPECT_EQ(runApp(), 0);
}

// The two settings dialogs open with the focus on the checked button; the arrow keys
// change the choice and Enter confirms it.
TEST_F(WindowUse, SettingsDialogsWorkWithArrowKeys) {
  const auto focusOn = [](int id) {
    return [id](Dialog& d) { EXPECT_EQ(d.Window()->focusWidget(), d.Control(id)) << id; };
  };
  ModalScript script;
  script.expectDialog(kMainCaption)
      .chooseMenuItem(ids::kMenuRateType)
      .chooseMenuItem(ids::kMenuResultCurrency)
      .run([&](Dialog& d) {
        EXPECT_EQ(d.ControlText(ids::kRateTypeCombo), utf8ToCp1254("EFEKTİF SATIŞ"));
        EXPECT_EQ(d.ControlText(ids::kResultCurrencyCombo), "ILS");
      })
      .closeBox();
  script.expectDialog(utf8ToCp1254("İşlem Baz"))
      .run(focusOn(ids::kFirstChoiceRadio))
      .pressKey(Qt::Key_Down)
      .run(focusOn(ids::kFirstChoiceRadio + 1))
      .pressKey(Qt::Key_Return);
  script.expectDialog(utf8ToCp1254("İslem Sonuç Kuru"))
      .run(focusOn(ids::kFirstChoiceRadio))
      .pressKey(Qt::Key_Up)  // round from TRL to the last, ILS
      .run(focusOn(ids::kFirstChoiceRadio + 18))
      .pressKey(Qt::Key_Return);
  EXPECT_EQ(runApp(), 0);
}

}  // namespace
}  // namespace zelvo
