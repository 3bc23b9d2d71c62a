// The main window's commands on the real widgets: keypad, combos, the two settings
// dialogs, the menu. Buttons are clicked with the mouse, so a control that took the
// keyboard focus from the calculation area would show.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "window/main_dialog.h"
#include "window/zelvo_app.h"
#include "tests/window/app_fixture.h"
#include "calc/qt/calc_edit.h"
#include "platform/settings_store.h"
#include "platform/testing/message_box_recorder.h"
#include "platform/testing/modal_script.h"
#include "rates/cp1254.h"
#include "rates/default_page.h"
#include "rates/file_io.h"
#include "resources/pictures.h"
#include "resources/resource_ids.h"

namespace zelvo {
namespace {

using platform::Dialog;
using platform::MessageBoxRecorder;
using platform::ModalScript;

// These count with TRL at 0, so item i stands for currencyInfo(i - 1). The code combo and the
// result dialog's radio buttons use the same numbering. The base-currency combo has no TRL and
// counts one lower: EUR is 12 here but 11 there.
constexpr int kUsd = 1, kEur = 12, kBgl = 13;  // result-currency indexes
const std::string kMainCaption = "Zelvo 1.07b+";

// One thing the user does in the main window: click a button, or choose an item of
// combo 1001 (a currency code).
struct Step {
  int button = 0;
  // -1 marks a button step. 0 cannot serve for that, because 0 is the valid choice TRL.
  int code = -1;
};
Step key(int id) { return {id, -1}; }
Step code(int index) { return {0, index}; }

// Does what a user's choice does. setCurrentIndex() alone does not emit activated(), which Qt
// keeps for user actions, so the signal is emitted by hand. It also goes out when the item is
// already current, which lets code(0) send "TRL" several times in a row.
void chooseItem(Dialog& d, int id, int index) {
  auto* combo = d.ControlAs<QComboBox>(id);
  // A failed ASSERT leaves chooseItem() but not the test that called it, so later checks in that
  // test still run and may fail as a consequence.
  ASSERT_NE(combo, nullptr) << id;
  combo->setCurrentIndex(index);
  emit combo->activated(index);
}

// Runs the steps in order in the open window. A step with a code goes to combo 1001 whatever its
// button field holds; the others are real clicks on the keypad.
void perform(Dialog& d, const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    if (step.code >= 0)
      chooseItem(d, ids::kCodeCombo, step.code);
    else
      clickButton(d, step.button);
  }
}

// Compares pixels, since two pixmaps made from the same picture are separate objects. A missing
// label counts as a wrong flag instead of crashing the test. flagIndex has TRL at 0.
bool showsFlag(const Dialog& d, int pictureId, int flagIndex) {
  const auto* picture = d.ControlAs<QLabel>(pictureId);
  return picture && picture->pixmap().toImage() == QPixmap(flagPicture(flagIndex)).toImage();
}

// "2", code, "=" on a cleared area: the text tells the rate kind and result currency
// the area evaluates with.
std::string twoOf(Dialog& d, calc::CCalcEdit& area, int codeIndex) {
  // Text left from an earlier call would become part of the expression, so the area is emptied
  // first. The code combo stays on codeIndex afterwards.
  clickButton(d, ids::kClearButton);
  perform(d, {key(ids::kKey2), code(codeIndex), key(ids::kKeyEquals)});
  return area.cp1254Text();
}

using MainCommands = RunningWindow;

// In the window: each keypad press (also "000"), each code from the list, the result and
// "Temizle" are one undo step of the area; Ctrl+Y redoes.
TEST_F(MainCommands, KeypadCodeListAndTemizleAreUndoneOneStepAtATime) {
  ModalScript script;
  // Nothing runs here yet: the script is only prepared, and its steps run while runApp() has the
  // window open. The lambda may capture by reference because runApp() returns before this scope
  // ends.
  script.expectDialog(kMainCaption).run([&](Dialog& d) {
    clickButton(d, ids::kClearButton);
    perform(d, {key(ids::kKey1), key(ids::kKey000), code(5), key(ids::kKeyEquals)});
    clickButton(d, ids::kClearButton);
    EXPECT_EQ(area().cp1254Text(), "");
    // From the newest step back: undoing "Temizle" brings the whole line back, then the result
    // goes (1000 × 1,171,817 = 1,171,817,000), then "=", then the three letters of CHF together,
    // then the three zeros together.
    const char* steps[] = {"1000CHF=1,171,817,000TRL", "1000CHF=", "1000CHF", "1000", "1"};
    for (const char* step : steps) {
      QTest::keyClick(&area(), Qt::Key_Z, Qt::ControlModifier);
      EXPECT_EQ(area().cp1254Text(), step);
    }
    // One redo from "1" must give "1000" and not "10", because the three zeros of the "000" key
    // form a single step.
    QTest::keyClick(&area(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(area().cp1254Text(), "1000");
  }).closeBox();
  EXPECT_EQ(runApp(), 0);
}

TEST_F(MainCommands, KeypadAndCodeComboSendCharactersThroughTheAreaRules) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    const char* text;  // UTF-8, CR LF
  };
  // The results use the settings at start, banknote buying rate and TRL: 2 × 1,496,144 =
  // 2,992,288. In "operators", 1,496,144 × 2 / 4 = 748,072, then - 1 + 3 gives 748,074. "2.5"
  // followed by "000" stops at "2.50", since the first zero still fits and the next two are
  // refused. The digit case uses bare ids because their order is the point: 1091 types 2 and 1090
  // types 3.
  const Case cases[] = {
      {"two_usd_equals", {key(ids::kKey2), code(kUsd), key(ids::kKeyEquals)}, "2USD=2,992,288TRL"},
      {"digit_ids_with_2_and_3_swapped",
       {key(1083), key(1084), key(1085), key(1086), key(1087), key(1088), key(1089), key(1091), key(1090),
        key(1096)},
       "7894561230"},
      {"thousand_zeros", {key(ids::kKey1), key(ids::kKey000), code(kUsd), key(ids::kKeyEquals)},
       "1000USD=1,496,144,000TRL"},
      {"each_zero_checked_alone", {key(ids::kKey2), key(ids::kKeyPoint), key(ids::kKey5), key(ids::kKey000)},
       "2.50"},
      {"zeros_refused_after_a_code", {key(ids::kKey2), code(kUsd), key(ids::kKey000)}, "2USD"},
      {"operators",
       {key(ids::kKey1), code(kUsd), key(ids::kKeyMultiply), key(ids::kKey2), code(0), key(ids::kKeyDivide),
        key(ids::kKey4), code(0), key(ids::kKeyMinus), key(ids::kKey1), code(0), key(ids::kKeyPlus),
        key(ids::kKey3), code(0), key(ids::kKeyEquals)},
       "1USD*2TRL/4TRL-1TRL+3TRL=748,074TRL"},
      {"geri_is_backspace", {key(ids::kKey1), key(ids::kKey2), key(ids::kKeyBack)}, "1"},
      {"ys_is_enter",
       {key(ids::kKey2), code(kUsd), key(ids::kKeyPlus), key(ids::kKeyNewLine), key(ids::kKey3), code(0),
        key(ids::kKeyEquals)},
       "2USD+\r\n3TRL=2,992,291TRL"},
      // C alone is not a code yet; H completes "CHF"; the F then finds nothing to do.
      {"code_letters_checked_alone", {key(ids::kKey2), code(5)}, "2CHF"},
      {"code_refused_without_amount", {code(kUsd)}, ""},
  };
  ModalScript script;
  script.expectDialog(kMainCaption).run([&](Dialog& d) {
    EXPECT_TRUE(areaHasFocus());
    for (const Case& c : cases) {
      // The cases share one window, so the area must be emptied between them. The combos are not
      // reset, and a case may find the code combo on the item the previous one chose.
      clickButton(d, ids::kClearButton);
      perform(d, c.steps);
      EXPECT_EQ(area().cp1254Text(), cp(c.text)) << c.name;
      // Checked after each case because any of its clicks could have moved the focus. The
      // calculation area must still have it at the end.
      EXPECT_TRUE(areaHasFocus()) << c.name;
    }
    // Every item of the combo sends its own code.
    for (int index = 0; index <= kCurrencyCount; ++index) {
      clickButton(d, ids::kClearButton);
      perform(d, {key(ids::kKey2), code(index)});
      const std::string expected = "2" + (index == 0 ? std::string("TRL") : currencyInfo(index - 1).code);
      EXPECT_EQ(area().cp1254Text(), expected) << index;
      // Dropping the leading "2" of the expected text leaves the bare code, for example "USD" from
      // "2USD", which is what the combo must display.
      EXPECT_EQ(d.ControlText(ids::kCodeCombo), expected.substr(1));
    }
  }).closeBox();
  EXPECT_EQ(runApp(), 0);
  // Refused input, such as a code without an amount, must be dropped silently, without a message
  // box.
  EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(MainCommands, CodeComboSendsACodeForEveryArrowStep) {
  ModalScript script;
  script.expectDialog(kMainCaption).run([&](Dialog& d) {
    auto* combo = d.ControlAs<QComboBox>(ids::kCodeCombo);
    // An amount has to stand in the area first, as a code without one is refused and the arrow
    // steps would leave no trace.
    perform(d, {key(ids::kKey2)});
    QTest::mouseClick(combo, Qt::LeftButton);  // a click gives the combo the focus
    // The click also opened the list, which would take the arrow keys itself. Once it is hidden,
    // Down changes the combo's current item directly.
    combo->hidePopup();
    ASSERT_EQ(QApplication::focusWidget(), combo);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // TRL -> USD, list closed
    EXPECT_EQ(area().cp1254Text(), "2USD");
    // Clicking keypad buttons must not take the focus from the combo. If it did, the next Down
    // would go to another widget and AUD would not be sent.
    perform(d, {key(ids::kKeyPlus), key(ids::kKey3)});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // USD -> AUD
    EXPECT_EQ(area().cp1254Text(), "2USD+3AUD");
    EXPECT_EQ(d.ControlText(ids::kCodeCombo), "AUD");
  }).closeBox();
  EXPECT_EQ(runApp(), 0);
}

// Unlike the code combo, which keeps the focus for arrow steps, these two must hand it back to the
// area even when the list is closed without a choice.
TEST_F(MainCommands, ClickingCombosLeavesTheFocusInTheArea) {
  ModalScript script;
  script.expectDialog(kMainCaption).run([&](Dialog& d) {
    for (int id : {ids::kRateTypeCombo, ids::kResultCurrencyCombo}) {
      auto* combo = d.ControlAs<QComboBox>(id);
      QTest::mouseClick(combo, Qt::LeftButton);
      combo->hidePopup();
      EXPECT_TRUE(areaHasFocus()) << id;
    }
  }).closeBox();
  EXPECT_EQ(runApp(), 0);
}

TEST_F(MainCommands, CharactersTheWindowGetsGoToTheArea) {
  ModalScript script;
  // The focus is put on a button on purpose, so the characters reach the window rather than the
  // area. The window has to pass them on, where "U" alone after an amount is completed to "USD".
  script.expectDialog(kMainCaption)
      .run([](Dialog& d) { d.Control(ids::kUpdateButton)->setFocus(); })  // a button ignores "2"
      .pressKey(Qt::Key_2)
      .pressKey(Qt::Key_U)
      .pressKey(Qt::Key_Equal)
      .run([&](Dialog&) { EXPECT_EQ(area().cp1254Text(), "2USD=2,992,288TRL"); })
      .closeBox();
  EXPECT_EQ(runApp(), 0);
}

TEST_F(MainCommands, ResultCurrencyByComboAndByDialogStaysInStep) {
  ModalScript script;
  // The main window's steps wait at a menu choice until the dialog it opened has closed. The two
  // expectDialog() entries below answer those dialogs in the order they open: first TRL is chosen,
  // then EUR.
  script.expectDialog(kMainCaption)
      .run([&](Dialog& d) {
        EXPECT_TRUE(showsFlag(d, ids::kResultFlag, 0));
        chooseItem(d, ids::kResultCurrencyCombo, kUsd);
        EXPECT_TRUE(showsFlag(d, ids::kResultFlag, kUsd));
        // With USD as the result currency the amount comes back unchanged, which shows that the
        // combo reached the evaluation and not just the flag.
        EXPECT_EQ(twoOf(d, area(), kUsd), "2USD=2USD");
        // The combo also writes its choice into the dialog object. That is how the dialog opened
        // next knows to start on USD.
        EXPECT_EQ(window().m_resultCurrencyDlg.m_choice, kUsd);
      })
      .chooseMenuItem(ids::kMenuResultCurrency)  // opens on USD; TRL chosen
      .run([&](Dialog& d) {
        EXPECT_EQ(d.ControlText(ids::kResultCurrencyCombo), "TRL");
        EXPECT_TRUE(showsFlag(d, ids::kResultFlag, 0));
        EXPECT_EQ(twoOf(d, area(), kUsd), "2USD=2,992,288TRL");
      })
      .chooseMenuItem(ids::kMenuResultCurrency)  // EUR chosen
      .run([&](Dialog& d) {
        EXPECT_EQ(d.ControlText(ids::kResultCurrencyCombo), "EUR");
        EXPECT_TRUE(showsFlag(d, ids::kResultFlag, kEur));
        // The value is the 2,992,288 TRL of the previous check divided by the EUR rate of the same
        // kind.
        EXPECT_EQ(twoOf(d, area(), kUsd), "2USD=1.65316582276033336EUR");
      })
      .closeBox();
  script.expectDialog(cp("İslem Sonuç Kuru")).run([](Dialog& d) {
    // Radio buttons and flags have consecutive ids starting at kFirstChoiceRadio and
    // kFirstChoiceFlag, so adding the currency index gives the control. The one checked must be
    // USD, as set by the combo beforehand.
    for (int index = 0; index <= kCurrencyCount; ++index) {
      const std::string code = index == 0 ? "TRL" : currencyInfo(index - 1).code;
      EXPECT_EQ(d.ControlText(ids::kFirstChoiceRadio + index), code);
      EXPECT_EQ(d.IsChecked(ids::kFirstChoiceRadio + index), index == kUsd) << code;
      EXPECT_TRUE(showsFlag(d, ids::kFirstChoiceFlag + index, index)) << code;
    }
  }).click(ids::kFirstChoiceRadio).ok();
  // Closed with Return instead of a click on OK, so the default button is covered as well.
  script.expectDialog(cp("İslem Sonuç Kuru")).click(ids::kFirstChoiceRadio + kEur).pressKey(Qt::Key_Return);
  EXPECT_EQ(runApp(), 0);
}

TEST_F(MainCommands, RateKindByDialogAndByComboStaysInStep) {
  ModalScript script;
  // The kinds are numbered 0 EFEKTİF ALIŞ, 1 EFEKTİF SATIŞ, 2 ALIŞ and 3 SATIŞ, alike in the combo
  // and the dialog. For USD, 2 × 1,497,192 = 2,994,384 with kind 2, and 2 × 1,504,413 = 3,008,826
  // with kind 3.
  script.expectDialog(kMainCaption)
      .chooseMenuItem(ids::kMenuRateType)  // "Alış"
      .run([&](Dialog& d) {
        EXPECT_EQ(d.ControlText(ids::kRateTypeCombo), cp("ALIŞ"));
        EXPECT_EQ(twoOf(d, area(), kUsd), "2USD=2,994,384TRL");
        // Cleared so that the comparison below sees just the box caused by BGL. That currency has
        // no ALIŞ rate, and the calculation goes on with the banknote rate: 2 × 869,959 =
        // 1,739,918.
        boxes_.clear();
        EXPECT_EQ(twoOf(d, area(), kBgl), "2BGL=1,739,918TRL");  // the banknote rate
        EXPECT_EQ(boxes_.texts(),
                  std::vector<std::string>{cp("Bu tipin Alış bedeli belli değil Efektif Alış bedeli kullanılıyor.")});
        chooseItem(d, ids::kRateTypeCombo, 3);  // SATIŞ
        EXPECT_EQ(twoOf(d, area(), kUsd), "2USD=3,008,826TRL");
      })
      .chooseMenuItem(ids::kMenuRateType)  // opens on SATIŞ; cancelled
      .run([&](Dialog& d) {
        EXPECT_EQ(d.ControlText(ids::kRateTypeCombo), cp("SATIŞ"));
        // Radio button 0 was clicked in the second dialog before Cancel, so a 3 here shows that
        // the click was not kept.
        EXPECT_EQ(window().m_rateTypeDlg.m_choice, 3);
      })
      .closeBox();
  script.expectDialog(cp("İşlem Baz")).run([](Dialog& d) {
    EXPECT_TRUE(d.IsChecked(ids::kFirstChoiceRadio));
    EXPECT_EQ(d.ControlText(ids::kFirstChoiceRadio + 1), cp("Efekti Satış"));
  }).click(ids::kFirstChoiceRadio + 2).ok();
  // The second opening must show kind 3, which was chosen through the combo and not through the
  // dialog.
  script.expectDialog(cp("İşlem Baz")).run([](Dialog& d) {
    EXPECT_TRUE(d.IsChecked(ids::kFirstChoiceRadio + 3));
  }).click(ids::kFirstChoiceRadio).cancel();
  EXPECT_EQ(runApp(), 0);
}

TEST_F(MainCommands, LeavingASettingsDialogWithoutOkChangesNothing) {
  struct Case {
    const char* name;
    int menu;
    const char* caption;
    // Adds the way of leaving to the script. It acts on the dialog expected last, so it has to be
    // called after that dialog's expectDialog().
    std::function<void(ModalScript&)> leave;
  };
  const Case cases[] = {
      {"rate_kind_cancel", ids::kMenuRateType, "İşlem Baz", [](ModalScript& s) { s.click(platform::kIdCancel); }},
      {"rate_kind_escape", ids::kMenuRateType, "İşlem Baz", [](ModalScript& s) { s.pressKey(Qt::Key_Escape); }},
      {"rate_kind_close_box", ids::kMenuRateType, "İşlem Baz", [](ModalScript& s) { s.closeBox(); }},
      {"result_cancel", ids::kMenuResultCurrency, "İslem Sonuç Kuru",
       [](ModalScript& s) { s.click(platform::kIdCancel); }},
      {"result_escape", ids::kMenuResultCurrency, "İslem Sonuç Kuru",
       [](ModalScript& s) { s.pressKey(Qt::Key_Escape); }},
      {"result_close_box", ids::kMenuResultCurrency, "İslem Sonuç Kuru", [](ModalScript& s) { s.closeBox(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModalScript script;
    script.expectDialog(kMainCaption)
        .run([&](Dialog& d) {
          // The settings are moved away from their start values first, so that a cancel that
          // wrongly went back to the defaults would also be noticed.
          chooseItem(d, ids::kRateTypeCombo, 1);
          chooseItem(d, ids::kResultCurrencyCombo, kUsd);
          perform(d, {key(ids::kKey2), code(kUsd)});
        })
        .chooseMenuItem(c.menu)
        .run([&](Dialog& d) {
          EXPECT_EQ(d.ComboSelection(ids::kRateTypeCombo), 1);
          EXPECT_EQ(d.ComboSelection(ids::kResultCurrencyCombo), kUsd);
          EXPECT_TRUE(showsFlag(d, ids::kResultFlag, kUsd));
          EXPECT_EQ(area().rateType(), RateType::EfektifSatis);
          EXPECT_EQ(area().resultCurrency(), "USD");
          EXPECT_EQ(window().m_rateTypeDlg.m_choice, 1);
          EXPECT_EQ(window().m_resultCurrencyDlg.m_choice, kUsd);
          EXPECT_EQ(area().cp1254Text(), "2USD");
          EXPECT_TRUE(areaHasFocus());
        })
        .closeBox();
    // Index 3 differs from the current choice 1 in both dialogs. Had the click been taken over,
    // one of the checks above would fail.
    script.expectDialog(cp(c.caption)).click(ids::kFirstChoiceRadio + 3);
    c.leave(script);
    EXPECT_EQ(runApp(), 0);
  }
}

TEST_F(MainCommands, TemizleEmptiesTheAreaOnly) {
  ModalScript script;
  script.expectDialog(kMainCaption).run([&](Dialog& d) {
    chooseItem(d, ids::kRateTypeCombo, 2);
    chooseItem(d, ids::kResultCurrencyCombo, kEur);
    // The text spans two lines, so clearing just the current line would not pass.
    perform(d, {key(ids::kKey2), code(kUsd), key(ids::kKeyPlus), key(ids::kKeyNewLine), key(ids::kKey5)});
    clickButton(d, ids::kClearButton);
    EXPECT_EQ(area().cp1254Text(), "");
    // The code combo keeps the last code sent, although the text it was sent to is gone.
    EXPECT_EQ(d.ControlText(ids::kCodeCombo), "USD");
    EXPECT_EQ(d.ComboSelection(ids::kRateTypeCombo), 2);
    EXPECT_EQ(d.ComboSelection(ids::kResultCurrencyCombo), kEur);
    EXPECT_TRUE(showsFlag(d, ids::kResultFlag, kEur));
    EXPECT_EQ(area().rateType(), RateType::Alis);
    EXPECT_EQ(area().resultCurrency(), "EUR");
    EXPECT_TRUE(areaHasFocus());
  }).closeBox();
  EXPECT_EQ(runApp(), 0);
}

TEST_F(MainCommands, CentralBankValuesReloadTheStoredPage) {
  // A newer page than the one loaded at start: USD's banknote buying rate and the date differ.
  std::string page = defaultPage();
  // Both numbers are nine characters long, so the columns of the page stay where they were. Below,
  // only the two digits of the day are replaced.
  page.replace(page.find("1,496,144"), 9, "1,500,000");
  page.replace(page.find(cp("27 AĞUSTOS")), 2, "30");
  ModalScript script;
  script.expectDialog(kMainCaption)
      .run([&](Dialog& d) {
        // As after manual rates.
        d.EnableMenuItem(ids::kMenuCentralBank, true);
        d.EnableMenuItem(ids::kMenuStoredManual, false);
        chooseItem(d, ids::kBaseCurrencyCombo, 11);  // EUR in the panel
        // The file changes while the application is running, so new values can appear only if the
        // command reads it again instead of using the page loaded at start.
        ASSERT_TRUE(writeFileAtomically(folder_ / "kur.raw", withCrLf(page)));
      })
      .chooseMenuItem(ids::kMenuCentralBank)
      .run([&](Dialog& d) {
        EXPECT_FALSE(d.IsMenuItemEnabled(ids::kMenuCentralBank));
        EXPECT_TRUE(d.IsMenuItemEnabled(ids::kMenuStoredManual));
        // At start this caption reads "T.C.M.B." with a final full stop. The text without it shows
        // that the command set the caption itself.
        EXPECT_EQ(d.ControlText(ids::kSourceGroup), cp("T.C.M.B Güncelleme Tarihi"));
        EXPECT_EQ(d.ControlText(ids::kBaseText), "1  EURO");  // the panel keeps its currency
        EXPECT_EQ(d.ControlText(ids::kUpdateDate), cp("30 AĞUSTOS 2004"));
        // Row 0 is USD, and column 2 is the banknote buying rate that was changed in the page.
        EXPECT_EQ(window().currentRates().value(0, 2), "1,500,000");
        EXPECT_EQ(twoOf(d, area(), kUsd), "2USD=3,000,000TRL");
        // The panel was on EUR, so it has to be moved to USD before the new rate can be seen
        // there.
        chooseItem(d, ids::kBaseCurrencyCombo, 0);
        EXPECT_EQ(d.ControlText(ids::kEfAlis), "1,500,000");
      })
      .closeBox();
  EXPECT_EQ(runApp(), 0);
  // The reloaded rates must also have been written to sonuc.ini, not just shown.
  EXPECT_NE(readFileBytes(folder_ / "sonuc.ini")->find("1,500,000"), std::string::npos);
  EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(MainCommands, CentralBankValuesWithoutTheStoredPageSayItIsMissingAndEnd) {
  ModalScript script;
  // The script has no closeBox(): after the error box the command itself ends the application,
  // with 1 instead of the 0 of a normal close.
  script.expectDialog(kMainCaption)
      .run([&](Dialog& d) {
        d.EnableMenuItem(ids::kMenuCentralBank, true);
        // The page must be there at start and vanish later. If it were missing at start, it would
        // be created anew from the default page.
        std::filesystem::remove(folder_ / "kur.raw");
      })
      .chooseMenuItem(ids::kMenuCentralBank);
  EXPECT_EQ(runApp(), 1);
  EXPECT_EQ(boxes_.texts(), std::vector<std::string>{utf8ToCp1254("kur.raw bulunamadı.")});
  EXPECT_EQ(boxes_.captions(), std::vector<std::string>{"Hata"});
}

TEST_F(MainCommands, OtherCommandsLeaveTheTwoMenuStatesAlone) {
  struct Case {
    const char* name;
    std::function<void(Dialog&)> act;
  };
  const Case cases[] = {
      {"keypad", [](Dialog& d) { perform(d, {key(ids::kKey2), code(kUsd), key(ids::kKeyEquals)}); }},
      {"temizle", [](Dialog& d) { clickButton(d, ids::kClearButton); }},
      {"rate_kind_combo", [](Dialog& d) { chooseItem(d, ids::kRateTypeCombo, 3); }},
      {"result_combo", [](Dialog& d) { chooseItem(d, ids::kResultCurrencyCombo, kUsd); }},
      {"rate_kind_dialog", [](Dialog& d) { d.SendCommand(ids::kMenuRateType); }},
      {"result_dialog", [](Dialog& d) { d.SendCommand(ids::kMenuResultCurrency); }},
      {"help", [](Dialog& d) { d.SendCommand(ids::kMenuHelp); }},
      {"about", [](Dialog& d) { d.SendCommand(ids::kMenuAbout); }},
  };
  // Both combinations are tried because a command that set the items to one fixed state would go
  // unnoticed if that state happened to be the current one.
  for (const bool manual : {false, true}) {
    ModalScript script;
    script.expectDialog(kMainCaption)
        .run([&](Dialog& d) {
          // Both states the two items can be in: as at start, and as after manual rates.
          d.EnableMenuItem(ids::kMenuCentralBank, manual);
          d.EnableMenuItem(ids::kMenuStoredManual, !manual);
          for (const Case& c : cases) {
            c.act(d);
            EXPECT_EQ(d.IsMenuItemEnabled(ids::kMenuCentralBank), manual) << c.name;
            EXPECT_EQ(d.IsMenuItemEnabled(ids::kMenuStoredManual), !manual) << c.name;
          }
        })
        .closeBox();
    script.expectDialog(cp("İşlem Baz")).ok();
    script.expectDialog(cp("İslem Sonuç Kuru")).ok();
    script.expectDialog("YARDIM").click(ids::kHelpOk);
    // The about box has the same caption as the main window, so this entry answers the "about"
    // case and not a second main window.
    script.expectDialog(kMainCaption).ok();
    EXPECT_EQ(runApp(), 0);
  }
}

TEST_F(MainCommands, MenuHasEveryItemWithItsMnemonicAndStartState) {
  struct Item {
    int id;
    const char* text;
    bool enabled;  // at start without elsonuc.ini
  };
  // Ids and texts are written out instead of taken from the constants, so that a changed id or
  // mnemonic shows up here. Both disabled items switch to rates already stored: the central bank's
  // and the manual ones.
  const Item items[] = {
      {32772, "İş&lem Baz...", true},        {32773, "S&onuç Kur...", true},
      {32776, "Ka&pat", true},               {32778, "&El ile...", true},
      {32779, "İ&nternet ten", true},        {32781, "T.C.M.B Açılış Değerleri", false},
      {32785, "El ile &Belirlenmiş Değerler", false}, {32782, "Arşi&ve Kaydet", true},
      {32783, "A&rşiv İdare...", true},      {32775, "&Sözleşme", true},
      {32777, "Yar&dım", true},              {32774, "Ha&kkında", true},
  };
  ModalScript script;
  script.expectDialog(kMainCaption).run([&](Dialog& d) {
    QStringList titles;
    for (QAction* popup : d.Window()->findChild<QMenuBar*>()->actions()) titles << popup->text();
    EXPECT_EQ(titles, (QStringList{"&Hesaplamalar", "&Güncelle", "&Arşiv", "Y&ardım"}));
    for (const Item& item : items) {
      // An ASSERT, because the next line dereferences the item.
      ASSERT_NE(d.MenuItem(item.id), nullptr) << item.id;
      EXPECT_EQ(d.MenuItem(item.id)->text(), QString::fromUtf8(item.text)) << item.id;
      EXPECT_EQ(d.IsMenuItemEnabled(item.id), item.enabled) << item.id;
    }
  }).closeBox();
  EXPECT_EQ(runApp(), 0);
}

TEST_F(MainCommands, KapatEndsWithExitCodeOne) {
  ModalScript script;
  // The menu item closes the window itself, so the script ends here. The close box gives 0, this
  // way out gives 1.
  script.expectDialog(kMainCaption).chooseMenuItem(ids::kMenuClose);
  EXPECT_EQ(runApp(), 1);
  // The profile entry must be present after this exit too, although it does not go through the
  // close box.
  const auto profile = platform::profileStore(platform::kProfileCompany, platform::kProfileSection);
  EXPECT_EQ(profile.readInt(platform::kMruLengthEntry), 8u);
}

TEST_F(MainCommands, TermsRefusedFromTheMenuAreRecordedAndTheWindowStays) {
  ModalScript script;
  script.expectDialog(kMainCaption)
      .chooseMenuItem(ids::kMenuTerms)
      .run([&](Dialog& d) {
        // Refusing at start ends the application; refusing from the menu just records the answer.
        // The stored 0 differs from a missing value, which would mean no answer.
        EXPECT_TRUE(d.IsOpen());
        EXPECT_EQ(platform::termsStore().readInt(platform::kTermsValueName), 0u);
        perform(d, {key(ids::kKey2), code(kUsd), key(ids::kKeyEquals)});  // still at work
        EXPECT_EQ(area().cp1254Text(), "2USD=2,992,288TRL");
      })
      .closeBox();
  script.expectDialog(cp("Sözleşme")).click(ids::kTermsRefuse);
  EXPECT_EQ(runApp(), 0);
}

TEST_F(MainCommands, HelpFromTheMenuAndTheHiddenButton) {
  ModalScript script;
  script.expectDialog(kMainCaption)
      .run([](Dialog& d) {
        // The button cannot be clicked while hidden, but its command must still work, so the
        // script sends its id directly. Together with the menu item that makes two help dialogs,
        // answered below in two different ways.
        EXPECT_FALSE(d.Control(ids::kHelpButton)->isVisible());
        EXPECT_EQ(d.ControlText(ids::kHelpButton), cp("&Yardım"));
      })
      .chooseMenuItem(ids::kMenuHelp)
      .command(ids::kHelpButton)
      .chooseMenuItem(ids::kMenuAbout)
      .closeBox();
  script.expectDialog("YARDIM").click(ids::kHelpOk);
  script.expectDialog("YARDIM").pressKey(Qt::Key_Escape);
  script.expectDialog(kMainCaption).ok();  // the about box
  EXPECT_EQ(runApp(), 0);
}

}  // namespace
}  // namespace zelvo
