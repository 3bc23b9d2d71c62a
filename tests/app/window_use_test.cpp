// The window as a user who has never seen it works it: with the mouse and the keyboard
// only, with the standard shortcuts, and with texts that raise many messages.

#include <gtest/gtest.h>

#include <QApplication>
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
#include "tests/app/app_fixture.h"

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

}  // namespace
}  // namespace zelvo
