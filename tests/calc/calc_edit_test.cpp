// The calculation area widget driven with real key events on the offscreen platform.

#include "calc/qt/calc_edit.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "calc/key_outcome.h"
#include "platform/message_box.h"
#include "platform/testing/message_box_recorder.h"
#include "rates/cp1254.h"
#include "rates/default_page.h"

// Under LeakSanitizer: fontconfig, loaded by Qt's font database, keeps a cache for the
// life of the process that it never frees.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

// Readable failures: QString lives in the global namespace.
void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace zelvo::calc {
namespace {

class CalcEditTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "calc_edit_tests";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance() == nullptr) new QApplication(argc, argv);
  }

  CalcEditTest() {
    const RateSet rates = defaultPageRates();
    edit.SetRates(rates);
    edit.SetUnits(rates);
  }

  // One key press carrying text, as the keyboard layout delivers it.
  void press(const QString& text, int key = Qt::Key_unknown,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(&edit, &event);
  }

  void setText(const QString& text) {
    edit.setPlainText(text);
    edit.moveCursor(QTextCursor::End);
  }

  RecordingSink sink;
  CCalcEdit edit{sink};
};

TEST_F(CalcEditTest, TypedKeysGiveTheResult) {
  QTest::keyClicks(&edit, "2u=");
  EXPECT_EQ(edit.toPlainText(), "2USD=2,992,288TRL");
  EXPECT_TRUE(sink.messages.empty());
}

// A currency without a usable rate (a damaged page) stops "=" with one box naming it;
// nothing is inserted, never a result that counted the currency as 0.
TEST_F(CalcEditTest, CurrencyWithoutARateGivesOneMessageAndNoResult) {
  RateSet rates = defaultPageRates();
  rates.setValue(0, 2, "");  // USD, EFEKTİF ALIŞ
  edit.SetRates(rates);
  edit.SetUnits(rates);
  QTest::keyClicks(&edit, "2u+5e=");
  EXPECT_EQ(edit.toPlainText(), "2USD+5EUR=");
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_EQ(sink.messages[0].text, "USD i\xE7" "in ge\xE7" "erli kur yok.");
}

// A rate of 0 is no rate, and letters that name no currency (the keys never write them;
// undo can bring back text of any form) are no lira: either stops "=" with one box naming
// it and inserts nothing; fixing the text and pressing "=" again then works as usual.
TEST_F(CalcEditTest, ZeroRateAndUnknownCodeGiveOneMessageAndNoResult) {
  struct Case {
    const char* name;
    const char* usdEfektifAlis;
    const char* text;
    const char* message;  // code page 1254
  };
  const Case cases[] = {
      {"zero_rate", "0", "2USD+5EUR", "USD i\xE7" "in ge\xE7" "erli kur yok."},
      {"zero_rate_with_decimals", "0.00", "2USD", "USD i\xE7" "in ge\xE7" "erli kur yok."},
      {"unknown_code", "1,496,144", "1XYZ+1USD", "XYZ bilinmeyen para birimi."},
      {"unknown_code_lower_case", "1,496,144", "5eur+1abc", "ABC bilinmeyen para birimi."},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    RateSet rates = defaultPageRates();
    rates.setValue(0, 2, k.usdEfektifAlis);
    edit.SetRates(rates);
    edit.SetUnits(rates);
    sink.messages.clear();
    setText(k.text);
    QTest::keyClicks(&edit, "=");
    const QString stopped = edit.toPlainText();
    EXPECT_TRUE(stopped.endsWith("=")) << stopped.toStdString();
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, k.message);
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Warning);

    sink.messages.clear();
    setText("");
    QTest::keyClicks(&edit, "1e=");
    EXPECT_EQ(edit.toPlainText(), "1EUR=1,810,035TRL");
    EXPECT_TRUE(sink.messages.empty());
  }
}

TEST_F(CalcEditTest, TurkishLettersReachTheRulesAsCodePage1254) {
  press("2");
  press(QString::fromUtf8("ı"));
  EXPECT_EQ(edit.toPlainText(), "2I");
  press(QString::fromUtf8("r"));
  EXPECT_EQ(edit.toPlainText(), "2IRR");
  setText("3");
  press(QString::fromUtf8("İ"));
  EXPECT_EQ(edit.toPlainText(), "3");
  EXPECT_EQ(edit.inputState().lastChars[2], 0xDD);
}

TEST_F(CalcEditTest, EnterBreaksTheLineCtrlEnterIsDropped) {
  QTest::keyClicks(&edit, "2u");
  QTest::keyClick(&edit, Qt::Key_Return);
  QTest::keyClick(&edit, Qt::Key_Return, Qt::ControlModifier);
  QTest::keyClicks(&edit, "+5e");
  QTest::keyClick(&edit, Qt::Key_Enter);
  QTest::keyClicks(&edit, "=");
  EXPECT_EQ(edit.toPlainText(), "2USD\n+5EUR\n=12,042,463TRL");
  EXPECT_EQ(edit.cp1254Text(), "2USD\r\n+5EUR\r\n=12,042,463TRL");
}

// The shortcuts the context menu shows work from the keyboard.
TEST_F(CalcEditTest, EditingShortcutsDoWhatTheMenuSays) {
  QTest::keyClicks(&edit, "2u+5e");
  QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&edit, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "2USD+5EUR");
  QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(edit.toPlainText(), "");
  QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);  // the cut is undone
  EXPECT_EQ(edit.toPlainText(), "2USD+5EUR");
  QTest::keyClick(&edit, Qt::Key_End);
  QTest::keyClicks(&edit, "+");
  QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit.toPlainText(), "2USD+5EUR+2USD+5EUR");
  QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);  // the paste is undone
  EXPECT_EQ(edit.toPlainText(), "2USD+5EUR+");
  QTest::keyClick(&edit, Qt::Key_Backspace);
  QTest::keyClicks(&edit, "=");
  EXPECT_EQ(edit.toPlainText(), "2USD+5EUR=12,042,463TRL");

  // A pasted text the keys would take only in part is refused whole, with one box that
  // says why (it used to go in and fail at the next "=" with "Hatalı karakter: ").
  setText("");
  QApplication::clipboard()->setText("2usd 1");
  QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit.toPlainText(), "");
  EXPECT_EQ(sink.messages, std::vector<Message>{pasteRefusedMessage({KeyOutcome::NotInArea, 5, ' '})});
}

TEST_F(CalcEditTest, BackspaceAndArrowKeysWorkAtTheCaret) {
  QTest::keyClicks(&edit, "2u+5");
  QTest::keyClick(&edit, Qt::Key_Left);
  QTest::keyClicks(&edit, "7");
  EXPECT_EQ(edit.toPlainText(), "2USD+75");
  QTest::keyClick(&edit, Qt::Key_End);
  QTest::keyClick(&edit, Qt::Key_Backspace);
  QTest::keyClick(&edit, Qt::Key_Backspace);
  QTest::keyClick(&edit, Qt::Key_Backspace);
  QTest::keyClicks(&edit, "d");
  EXPECT_EQ(edit.toPlainText(), "2USD");
  QTest::keyClick(&edit, Qt::Key_Home);
  QTest::keyClick(&edit, Qt::Key_Delete);
  EXPECT_EQ(edit.toPlainText(), "USD");
}

TEST_F(CalcEditTest, EscapeIsLeftToTheWindow) {
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
  QCoreApplication::sendEvent(&edit, &escape);
  EXPECT_FALSE(escape.isAccepted());
  EXPECT_EQ(edit.toPlainText(), "");
}

TEST_F(CalcEditTest, KeypadCharactersObeyTheSameRules) {
  for (unsigned char c : std::string("1000+u")) edit.sendChar(c);  // "+" before a code
  EXPECT_EQ(edit.toPlainText(), "1000USD");
  edit.sendChar(13);
  for (unsigned char c : std::string("+5eur=")) edit.sendChar(c);  // the list sends codes
  EXPECT_EQ(edit.toPlainText(), "1000USD\n+5EUR=1,505,194,175TRL");
  edit.sendChar(8);
  EXPECT_EQ(edit.toPlainText(), "1000USD\n+5EUR=1,505,194,175TR");
}

TEST_F(CalcEditTest, KeypadLeavesTheFocusAlone) {
  QWidget window;
  QWidget* other = new QLineEdit(&window);
  edit.setParent(&window);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  other->setFocus();
  ASSERT_TRUE(other->hasFocus());
  edit.sendChar('4');
  EXPECT_EQ(edit.toPlainText(), "4");
  EXPECT_TRUE(other->hasFocus());
  edit.setParent(nullptr);
}

TEST_F(CalcEditTest, SettingsAndMessagesGoThroughTheEvaluatorAndSink) {
  edit.setResultCurrency("USD");
  QTest::keyClicks(&edit, "2u+5e=");
  EXPECT_EQ(edit.toPlainText(), "2USD+5EUR=8.04899996257044776USD");

  RecordingSink other;
  edit.setMessageSink(other);
  edit.setResultCurrency(std::nullopt);
  setText("");
  QTest::keyClicks(&edit, "1u-2u=");
  EXPECT_EQ(edit.toPlainText(), "1USD-2USD=0TRL");
  ASSERT_EQ(other.messages.size(), 1u);
  EXPECT_EQ(other.messages[0].caption, "UYARI");
  EXPECT_TRUE(sink.messages.empty());
}

// Each key, completed code, keypad press, paste, result and "Temizle" is one undo step;
// Ctrl+Y and Ctrl+Shift+Z both redo them one by one.
TEST_F(CalcEditTest, UndoAndRedoGoOneStepAtATime) {
  const auto undo = [&] { QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier); };
  QTest::keyClicks(&edit, "2u+5e=");
  const QString steps[] = {"2USD+5EUR=12,042,463TRL", "2USD+5EUR=", "2USD+5EUR", "2USD+5",
                           "2USD+", "2USD", "2", ""};
  for (const QString& step : steps) {
    EXPECT_EQ(edit.toPlainText(), step);
    undo();
  }
  EXPECT_EQ(edit.toPlainText(), "");
  for (int i = std::size(steps) - 2; i >= 0; --i) {
    if (i % 2 == 0)
      QTest::keyClick(&edit, Qt::Key_Y, Qt::ControlModifier);
    else
      QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(edit.toPlainText(), steps[i]) << "redo to step " << i;
  }

  // Backspace, a keypad press of several characters, a code from the list, a paste and
  // "Temizle": one step each.
  QTest::keyClick(&edit, Qt::Key_Backspace);
  EXPECT_EQ(edit.toPlainText(), "2USD+5EUR=12,042,463TR");
  undo();
  EXPECT_EQ(edit.toPlainText(), "2USD+5EUR=12,042,463TRL");
  EXPECT_EQ(edit.textCursor().position(), edit.toPlainText().size());  // the caret where it was
  QTest::keyClicks(&edit, "+1");
  edit.sendChars("000");
  edit.sendChars("CHF");  // "C", then "HF": one step
  EXPECT_EQ(edit.toPlainText(), "2USD+5EUR=12,042,463TRL+1000CHF");
  undo();
  EXPECT_EQ(edit.toPlainText(), "2USD+5EUR=12,042,463TRL+1000");
  undo();
  EXPECT_EQ(edit.toPlainText(), "2USD+5EUR=12,042,463TRL+1");
  // Undo leaves the keys' state as the undone "CHF" left it, in which no digit is taken;
  // typing the "1" again makes it follow the "+" (a paste obeys the keys).
  QTest::keyClick(&edit, Qt::Key_Backspace);
  QTest::keyClicks(&edit, "1");
  QApplication::clipboard()->setText("000eur");
  QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit.toPlainText(), "2USD+5EUR=12,042,463TRL+1000EUR");
  edit.clearArea();
  EXPECT_EQ(edit.toPlainText(), "");
  undo();
  EXPECT_EQ(edit.toPlainText(), "2USD+5EUR=12,042,463TRL+1000EUR");
  undo();
  EXPECT_EQ(edit.toPlainText(), "2USD+5EUR=12,042,463TRL+1");
  QTest::keyClick(&edit, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(edit.toPlainText(), "2USD+5EUR=12,042,463TRL+1000EUR");
  QTest::keyClicks(&edit, "=");  // the evaluation goes on from the text as restored
  EXPECT_EQ(edit.toPlainText(), "2USD+5EUR=12,042,463TRL+1000EUR=1,822,077,463TRL");
}

// The context menu's undo and redo entries follow the same steps.
TEST_F(CalcEditTest, ContextMenuUndoesAndRedoes) {
  QTest::keyClicks(&edit, "2u");
  const auto action = [&](const char* name) {
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QAction* found = menu->findChild<QAction*>(name);
    EXPECT_NE(found, nullptr) << name;
    const bool enabled = found && found->isEnabled();
    if (enabled) found->trigger();
    return enabled;
  };
  EXPECT_FALSE(action("edit-redo"));
  EXPECT_TRUE(action("edit-undo"));
  EXPECT_EQ(edit.toPlainText(), "2");
  EXPECT_TRUE(action("edit-redo"));
  EXPECT_EQ(edit.toPlainText(), "2USD");
}

TEST_F(CalcEditTest, AreaHoldsAtMost5000Characters) {
  setText(QString(4999, '1'));
  QTest::keyClick(&edit, Qt::Key_Return);  // a line break needs two
  QTest::keyClicks(&edit, "11");
  EXPECT_EQ(edit.toPlainText(), QString(5000, '1'));
}

// A pasted text goes in whole as its keys would type it: a closing "=" evaluates, and
// going on from it continues that expression. What the keys would take only in part is
// refused whole with one box naming the first refused character (it used to be
// shortened without a word); a line never shows another expression's result.
TEST_F(CalcEditTest, PasteGoesInWholeOrNotAtAll) {
  struct Case {
    const char* name;
    QString pasted;
    const char* typedAfter;
    QString shown;
    PasteOutcome outcome;
  };
  const Case cases[] = {
      {"paste_then_continue", "2usd+5eur=", "+1u=", "2USD+5EUR=12,042,463TRL+1USD=13,538,607TRL", {}},
      {"trailing_line_break", "2usd=\r\n", "", "2USD=2,992,288TRL", {}},
      {"equals_the_keys_refuse", "5=", "", "", {KeyOutcome::OperatorNeedsCode, 2, '='}},
      {"equals_inside", "2usd=3", "", "", {KeyOutcome::EqualsBeforeEnd, 5, '='}},
      {"dotless_i_as_typed", QString::fromUtf8("2ır="), "", "2IRR=274TRL", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setText("");
    sink.messages.clear();
    QApplication::clipboard()->setText(c.pasted);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClicks(&edit, c.typedAfter);
    EXPECT_EQ(edit.toPlainText(), c.shown);
    const std::vector<Message> expected =
        c.outcome.taken() ? std::vector<Message>{} : std::vector<Message>{pasteRefusedMessage(c.outcome)};
    EXPECT_EQ(sink.messages, expected);
  }
  // The old way: "+1u=" behind a bare "=" gave "2USD+5EUR=1USD=12,109,021TRL".
  setText("2USD+5EUR=");
  QTest::keyClicks(&edit, "+1u=");
  EXPECT_EQ(edit.toPlainText(), "2USD+5EUR=");
}

// After a result only an operator may follow. A pasted expression there used to go in
// and lose its first amount to the result before it, so the line showed a false sum.
// The box goes through the platform's message boxes, as in the window.
TEST_F(CalcEditTest, ExpressionPastedBehindAResultIsRefusedWithOneBox) {
  platform::MessageBoxRecorder boxes;
  platform::MessageBoxSink boxSink;
  edit.setMessageSink(boxSink);
  QTest::keyClicks(&edit, "1u=");
  QTest::keyClick(&edit, Qt::Key_Return);
  QApplication::clipboard()->setText("2USD+5EUR=");
  QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit.toPlainText(), "1USD=1,496,144TRL\n");
  ASSERT_EQ(boxes.boxes().size(), 1u);
  const Message refused = pasteRefusedMessage({KeyOutcome::OnlyOperatorAfterCode, 1, '2'});
  EXPECT_EQ(boxes.texts()[0], refused.text);
  EXPECT_EQ(boxes.boxes()[0].icon, MessageIcon::Warning);
  EXPECT_EQ(boxes.captions()[0], platform::applicationName());

  boxes.clear();
  QApplication::clipboard()->setText("+5EUR=");  // going on from the result is taken
  QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit.toPlainText(), "1USD=1,496,144TRL\n+5EUR=10,546,319TRL");
  EXPECT_TRUE(boxes.boxes().empty());
  EXPECT_TRUE(sink.messages.empty());
}

TEST_F(CalcEditTest, PasteIsRefusedWholeWhenTheAreaCannotHoldIt) {
  QApplication::clipboard()->setText("2usd+1usd");
  edit.paste();
  QTest::keyClicks(&edit, "=");
  EXPECT_EQ(edit.toPlainText(), "2USD+1USD=4,488,432TRL");

  // Cut to what fits, "2345\n6789" used to go in as if that were the number pasted.
  setText(QString(4990, '1'));
  QApplication::clipboard()->setText("2345\r\n67890123");
  edit.paste();
  EXPECT_EQ(edit.toPlainText(), QString(4990, '1'));
  EXPECT_EQ(sink.messages, std::vector<Message>{pasteRefusedMessage({KeyOutcome::AreaFull, 0, 0})});
  QApplication::clipboard()->setText("2345\r\n6789");
  edit.paste();
  EXPECT_EQ(edit.toPlainText(), QString(4990, '1') + "2345\n6789");
  EXPECT_EQ(edit.cp1254Text().size(), kCalcAreaLimit);
}

// After an "=" without a result (here USD has no rate), a key goes in where the caret
// is: back inside an amount, or over the whole text. Behind that "=", also at the end
// of a later line of it, nothing but Backspace and Enter is taken.
TEST_F(CalcEditTest, EqualsWithoutAResultIsJudgedAtTheCaret) {
  RateSet rates = defaultPageRates();
  rates.setValue(0, 2, "");  // USD, EFEKTİF ALIŞ
  edit.SetRates(rates);
  edit.SetUnits(rates);
  setText("2USD\n+5EUR");
  QTest::keyClicks(&edit, "=");
  ASSERT_EQ(edit.toPlainText(), "2USD\n+5EUR=");
  QTest::keyClicks(&edit, "1");  // the caret is behind the "="
  EXPECT_EQ(edit.toPlainText(), "2USD\n+5EUR=");
  for (int i = 0; i < 4; ++i) QTest::keyClick(&edit, Qt::Key_Left);
  QTest::keyClicks(&edit, "5");
  EXPECT_EQ(edit.toPlainText(), "2USD\n+55EUR=");
  QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(&edit, "7");
  EXPECT_EQ(edit.toPlainText(), "7");
}

// A "," in an amount separates thousands only before groups of three digits: "50,5"
// (meant as 50.5) used to be read as 505. It is refused with the form Zelvo reads.
TEST_F(CalcEditTest, DecimalCommaIsRefusedWithTheHint) {
  QTest::keyClicks(&edit, "50,5u=");
  EXPECT_EQ(edit.toPlainText(), "50,5USD=");
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_EQ(sink.messages[0].text, utf8ToCp1254("Geçersiz miktar: 50,5 (ondalık ayırıcı nokta: 50.5)"));
  EXPECT_EQ(sink.messages[0].icon, MessageIcon::Warning);
  sink.messages.clear();
  setText("");
  QTest::keyClicks(&edit, "1,000u=");
  EXPECT_EQ(edit.toPlainText(), "1,000USD=1,496,144,000TRL");
  EXPECT_TRUE(sink.messages.empty());
}

}  // namespace
}  // namespace zelvo::calc
