/*
 * Opens real Qt dialogs from a template held in memory, plays scripted user actions on them and
 * checks the results, the bound members and the recorded notifications. A test prepares a
 * SampleDialog, queues steps on a ModalScript and then calls DoModal, which blocks while the steps
 * run, so the steps must be queued before that call. Checks on controls belong inside the steps,
 * because the controls exist only while the window is open. Dialog strings are CP1254 and Qt's are
 * Unicode, so expected texts are converted to the side they are compared with. The quit request
 * outlives a dialog, and a test that posts one has to clear it.
 */
#include "platform/dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <functional>

#include "platform/controls.h"
#include "platform/menu_template.h"
#include "platform/testing/modal_script.h"
#include "rates/cp1254.h"

namespace zelvo::platform {
namespace {

// Literals in this source are UTF-8. Plain ASCII texts such as "Static" are the same in both
// encodings and are used without the conversion.
std::string cp(const char* utf8) { return utf8ToCp1254(utf8); }

// The ids must differ from each other and from kIdOk and kIdCancel, which share the template. 999
// has to stay free, as a test uses it as an id that no control has.
enum Id {
  kLabel = 101, kCentred = 102, kFrame = 103, kCombo = 110, kEdit = 120, kNotes = 121,
  kRadioFirst = 1025, kRadioSecond = 1026, kRadioThird = 1027, kCheck = 130,
  kUpdate = 140, kNested = 141, kHiddenButton = 142, kFlag = 150, kList = 160, kArea = 170,
  kNotesLabel = 104,
};

// The order of the controls carries meaning. The labels "Değer Tipi:" and "&Not:" stand right
// before the controls they name. The radio group starts at the button with style::Group and ends
// before the check box, which has that style too; the picture between the first two buttons must
// not split it. Only the edit and the first radio button have style::TabStop, and the keyboard
// test relies on that.
DialogTemplate sampleTemplate() {
  using enum ControlKind;
  return {
      .caption = cp("Yeni Değer Belirle"), .cx = 220, .cy = 190,
      .controls = {
          {.id = kFrame, .kind = GroupBox, .text = cp("Kur Tablosu"), .x = 5, .y = 0, .cx = 140, .cy = 70},
          {.id = kLabel, .kind = Static, .text = cp("Değer Tipi:"), .x = 10, .y = 12, .cx = 40, .cy = 8},
          {.id = kCombo, .kind = ComboBox, .text = {}, .x = 52, .y = 10, .cx = 71, .cy = 43,
           .items = {cp("EFEKTİF ALIŞ"), cp("EFEKTİF SATIŞ"), cp("ALIŞ"), cp("SATIŞ")}},
          {.id = kCentred, .kind = Static, .style = style::Center, .text = "Static", .x = 10, .y = 30, .cx = 60, .cy = 8},
          {.id = kEdit, .kind = Edit, .style = style::Border | style::TabStop, .x = 10, .y = 45, .cx = 60, .cy = 12},
          {.id = kNotesLabel, .kind = Static, .text = "&Not:", .x = 75, .y = 20, .cx = 30, .cy = 8},
          {.id = kNotes, .kind = Edit, .style = style::MultiLine | style::ReadOnly | style::VScroll | style::Border,
           .x = 75, .y = 30, .cx = 60, .cy = 30},
          {.id = kRadioFirst, .kind = RadioButton, .style = style::Group | style::TabStop,
           .text = cp("Efektif Alış"), .x = 150, .y = 10, .cx = 60, .cy = 10},
          {.id = kFlag, .kind = Picture, .x = 140, .y = 22, .cx = 8, .cy = 8},
          {.id = kRadioSecond, .kind = RadioButton, .text = cp("Alış"), .x = 150, .y = 24, .cx = 60, .cy = 10},
          {.id = kRadioThird, .kind = RadioButton, .text = cp("Satış"), .x = 150, .y = 38, .cx = 60, .cy = 10},
          {.id = kCheck, .kind = CheckBox, .style = style::Group, .text = "Kilit", .x = 150, .y = 52, .cx = 60, .cy = 10},
          {.id = kIdOk, .kind = PushButton, .style = style::DefaultButton, .text = "Tamam", .x = 150, .y = 70, .cx = 50, .cy = 14},
          {.id = kIdCancel, .kind = PushButton, .text = cp("İptal"), .x = 150, .y = 86, .cx = 50, .cy = 14},
          {.id = kUpdate, .kind = PushButton, .text = cp("&Güncelle"), .x = 150, .y = 102, .cx = 50, .cy = 14},
          {.id = kNested, .kind = PushButton, .text = "Alt", .x = 150, .y = 118, .cx = 50, .cy = 14},
          {.id = kHiddenButton, .kind = PushButton, .style = style::Hidden | style::Disabled, .text = "yardm",
           .x = 150, .y = 134, .cx = 50, .cy = 14},
          {.id = kList, .kind = ListView, .style = style::SingleSelection, .x = 5, .y = 75, .cx = 140, .cy = 60},
          {.id = kArea, .kind = Custom, .x = 5, .y = 140, .cx = 140, .cy = 45},
      }};
}

// Records what reaches the dialog's handlers.
class SampleDialog : public Dialog {
 public:
  explicit SampleDialog(Dialog* owner = nullptr, DialogTemplate dialogTemplate = sampleTemplate())
      : Dialog(std::move(dialogTemplate), owner) {
    // The bindings keep the addresses of members, so those must stay in place as long as the
    // dialog is in use.
    BindText(kLabel, &label);
    BindText(kCentred, &centred);
    BindText(kEdit, &entry);
    // The bound number is the position in the group counted from 0, not a control id: kRadioThird
    // is 2, and -1 means that no button is checked.
    BindRadio(kRadioFirst, &choice);
    MapCommand(kUpdate, [this] { ++updates; });
    // The selection is read when the notification arrives, so this records the new item and not
    // the one before it.
    MapSelectionChange(kCombo, [this] { selections.push_back(ComboSelection(kCombo)); });
    MapListClick(kList, [this](int row) { rowClicks.push_back(row); });
    MapColumnClick(kList, [this](int column) { columnClicks.push_back(column); });
  }

  // Opening pushes the members into their controls. These two repeat the template's texts, since
  // empty strings would wipe them.
  std::string label = cp("Değer Tipi:");
  std::string centred = "Static";
  std::string entry;
  int choice = 0;
  int updates = 0;
  std::vector<int> selections;
  std::vector<int> rowClicks;
  std::vector<int> columnClicks;
  std::string typed;
  // Lets a test act on the controls after they are created and before the script's first step.
  std::function<void(SampleDialog&)> onInit;

 protected:
  bool OnInitDialog() override {
    // The base call comes first because it fills the controls from the members. Run afterwards, it
    // would overwrite what onInit sets.
    Dialog::OnInitDialog();
    if (onInit) onInit(*this);
    return true;
  }
  // Takes one CP1254 byte for each character, so "ş" adds a single char to the record.
  void OnChar(char c) override { typed += c; }
  // Returns the same widget class that the multi-line edit uses, yet the control must still be
  // reported as Custom. The kind can therefore not be told from the widget class alone.
  QWidget* CreateCustomControl(const ControlTemplate&, QWidget* parent) override {
    return new QPlainTextEdit(parent);
  }
};

TEST(DialogControls, FoundByIdWithTheirKindsAndTexts) {
  struct Row { const char* name; int id; ControlKind kind; const char* utf8Text; };
  const Row rows[] = {
      {"static", kLabel, ControlKind::Static, "Değer Tipi:"},
      {"group_box", kFrame, ControlKind::GroupBox, "Kur Tablosu"},
      {"static_with_mnemonic", kNotesLabel, ControlKind::Static, "&Not:"},
      {"combo_without_selection", kCombo, ControlKind::ComboBox, ""},
      {"single_line_edit", kEdit, ControlKind::Edit, ""},
      {"radio", kRadioFirst, ControlKind::RadioButton, "Efektif Alış"},
      {"check_box", kCheck, ControlKind::CheckBox, "Kilit"},
      {"button", kIdCancel, ControlKind::PushButton, "İptal"},
      {"button_with_mnemonic", kUpdate, ControlKind::PushButton, "&Güncelle"},
      {"picture", kFlag, ControlKind::Picture, ""},
      {"list_view", kList, ControlKind::ListView, ""},
      {"custom", kArea, ControlKind::Custom, ""},
  };
  SampleDialog dialog;
  ModalScript script;
  script.expectDialog(cp("Yeni Değer Belirle")).run([&](Dialog& d) {
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name);
      // A failed ASSERT leaves only this lambda. The ok() queued after it still closes the dialog,
      // so DoModal returns.
      ASSERT_NE(d.Control(row.id), nullptr);
      EXPECT_EQ(controlKindOf(d.Control(row.id)), row.kind);
      EXPECT_EQ(d.ControlText(row.id), cp(row.utf8Text));
    }
    EXPECT_EQ(d.Window()->windowTitle(), QString::fromUtf8("Yeni Değer Belirle"));
    EXPECT_EQ(d.ControlAs<QPushButton>(kIdCancel)->text(), QString::fromUtf8("İptal"));
    EXPECT_EQ(d.Control(kNoId), nullptr);
    EXPECT_EQ(d.Control(999), nullptr);

    auto* combo = d.ControlAs<QComboBox>(kCombo);
    ASSERT_EQ(combo->count(), 4);
    EXPECT_EQ(combo->itemText(1), QString::fromUtf8("EFEKTİF SATIŞ"));
    // The items come from the template but none is selected on opening, which is also why the
    // combo's text is empty in the table above.
    EXPECT_EQ(d.ComboSelection(kCombo), -1);

    EXPECT_TRUE(d.ControlAs<QLabel>(kCentred)->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(d.ControlAs<QLabel>(kNotesLabel)->buddy(), d.Control(kNotes));  // Alt+N goes there
    // A label without a shortcut letter names the control beside it for a screen reader
    // (its buddy, read as the combo box's label), and gives it no shortcut.
    EXPECT_EQ(d.ControlAs<QLabel>(kLabel)->buddy(), d.Control(kCombo));
    EXPECT_EQ(d.ControlAs<QComboBox>(kCombo)->accessibleDescription(), QString::fromUtf8("Değer Tipi"));
    EXPECT_TRUE(d.ControlAs<QPlainTextEdit>(kNotes)->isReadOnly());
    EXPECT_TRUE(d.ControlAs<QPushButton>(kIdOk)->isDefault());
    // Asks whether the control itself is hidden relative to the window, which does not depend on
    // the window being on screen.
    EXPECT_FALSE(d.Control(kHiddenButton)->isVisibleTo(d.Window()));
    EXPECT_FALSE(d.IsControlEnabled(kHiddenButton));
    // The edit has style::TabStop and takes focus by Tab and by click. Cancel lacks the style, so
    // a click focuses it but Tab passes it by.
    EXPECT_EQ(d.Control(kEdit)->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(d.Control(kIdCancel)->focusPolicy(), Qt::ClickFocus);
  }).ok();
  dialog.DoModal();
  EXPECT_FALSE(dialog.IsOpen());
  EXPECT_EQ(dialog.Control(kLabel), nullptr);  // controls live only while the window does
}

TEST(DialogControls, TextsConvertBothWaysAndMultiLineEditsKeepCrLf) {
  SampleDialog dialog;
  ModalScript script;
  script.expectDialog().run([](Dialog& d) {
    d.SetControlText(kNotes, cp("İlk satır\r\nİkinci satır"));
    // Qt separates the lines with LF alone. The CR is dropped on the way in and put back on the
    // way out, so the caller gets the same bytes again.
    EXPECT_EQ(d.ControlAs<QPlainTextEdit>(kNotes)->toPlainText(), QString::fromUtf8("İlk satır\nİkinci satır"));
    EXPECT_EQ(d.ControlText(kNotes), cp("İlk satır\r\nİkinci satır"));

    d.SetControlText(kLabel, "<b>1 & 2</b>");  // plain text, a lone "&" is no mnemonic shown
    EXPECT_EQ(d.ControlAs<QLabel>(kLabel)->textFormat(), Qt::PlainText);
    EXPECT_EQ(d.ControlText(kLabel), "<b>1 & 2</b>");

    // The limit also holds for text set by the program: of these 15 characters the first 11
    // remain.
    d.SetTextLimit(kEdit, 11);
    d.SetControlText(kEdit, "123456789012345");
    EXPECT_EQ(d.ControlText(kEdit), "12345678901");

    d.SelectComboItem(kCombo, 3);
    EXPECT_EQ(d.ControlText(kCombo), cp("SATIŞ"));
    // The four items have the indexes 0 to 3. Index 4 clears the selection instead of leaving item
    // 3 selected.
    d.SelectComboItem(kCombo, 4);
    EXPECT_EQ(d.ComboSelection(kCombo), -1);

    QPixmap flag(23, 14);
    d.SetPicture(kFlag, flag);
    // The control takes the picture's size in pixels and gives up the 8 by 8 of the template.
    EXPECT_EQ(d.Control(kFlag)->size(), QSize(23, 14));
  }).ok();
  dialog.DoModal();
}

TEST(DialogData, UpdateDataPushesEveryBoundStringAndReadsEditsBack) {
  SampleDialog dialog;
  ModalScript script;
  script.expectDialog().run([&](Dialog& d) {
    EXPECT_EQ(d.ControlText(kLabel), cp("Değer Tipi:"));  // pushed by the base OnInitDialog
    dialog.label = cp("ALIŞ");
    dialog.centred = "1,497,192";
    EXPECT_EQ(d.ControlText(kCentred), "Static");  // nothing reaches a control on its own
    d.UpdateData(false);
    EXPECT_EQ(d.ControlAs<QLabel>(kLabel)->text(), QString::fromUtf8("ALIŞ"));
    EXPECT_EQ(d.ControlText(kCentred), "1,497,192");

    d.ControlAs<QLineEdit>(kEdit)->setText(QString::fromUtf8("Şubat"));
    // Changes the widget behind the dialog's back, so that reading a static by mistake would alter
    // the label member.
    d.ControlAs<QLabel>(kLabel)->setText("changed on screen");
    d.UpdateData(true);
    EXPECT_EQ(dialog.entry, cp("Şubat"));
    EXPECT_EQ(dialog.label, cp("ALIŞ"));  // statics are never read back
  }).cancel();
  dialog.DoModal();
  EXPECT_FALSE(dialog.UpdateData(false));  // no window, nothing to push to
}

TEST(DialogModal, EndsWithOkOrCancelTheWayTheUserCloses) {
  struct Row {
    const char* name;
    std::function<void(ModalScript&)> close;
    int result;
    const char* entryAfter;  // what the edit's member holds afterwards
  };
  // OK copies the edit into its member before closing, while the ways that cancel leave the member
  // empty. Enter presses the default button from the edit, but a button that has the focus takes
  // Enter for itself, so on Cancel it cancels.
  const Row rows[] = {
      {"ok_button", [](ModalScript& s) { s.click(kIdOk); }, kIdOk, "typed"},
      {"cancel_button", [](ModalScript& s) { s.click(kIdCancel); }, kIdCancel, ""},
      {"close_box", [](ModalScript& s) { s.closeBox(); }, kIdCancel, ""},
      {"escape", [](ModalScript& s) { s.pressKey(Qt::Key_Escape); }, kIdCancel, ""},
      {"enter_in_edit_presses_default_button",
       [](ModalScript& s) { s.run([](Dialog& d) { d.Control(kEdit)->setFocus(); }).pressKey(Qt::Key_Return); },
       kIdOk, "typed"},
      {"enter_on_focused_button",
       [](ModalScript& s) { s.run([](Dialog& d) { d.Control(kIdCancel)->setFocus(); }).pressKey(Qt::Key_Return); },
       kIdCancel, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SampleDialog dialog;
    ModalScript script;
    // The text is entered in every row, so the cancelling rows show that it is dropped and not
    // that there was none.
    script.expectDialog().setText(kEdit, "typed");
    row.close(script);
    EXPECT_EQ(dialog.DoModal(), row.result);
    EXPECT_EQ(dialog.entry, row.entryAfter);
    EXPECT_TRUE(script.finished());
  }
}

// A dialog that handles Cancel itself decides whether the close box and Escape close it.
TEST(DialogModal, CloseBoxAndEscapeGoThroughTheCancelCommand) {
  SampleDialog dialog;
  int cancels = 0;
  // Replaces the usual handling of Cancel with one that only counts. Nothing in it ends the
  // dialog, so the dialog stays open.
  dialog.MapCommand(kIdCancel, [&] { ++cancels; });
  ModalScript script;
  script.expectDialog().closeBox().pressKey(Qt::Key_Escape).click(kIdCancel).run([&](Dialog& d) {
    // One each for the close box, Escape and the button, which all arrive as the same command.
    EXPECT_EQ(cancels, 3);
    EXPECT_TRUE(d.Window()->isVisible());
  }).ok();
  EXPECT_EQ(dialog.DoModal(), kIdOk);
}

TEST(DialogModal, RadioGroupExchange) {
  struct Row {
    const char* name;
    int choiceBefore;
    int checkedOnOpen;  // id, or 0 for none
    std::function<void(ModalScript&)> actions;
    int choiceAfter;
  };
  // The valid choices are 0 to 2. A 7 checks no button, and OK then stores -1 instead of keeping
  // 7. Clicking the check box leaves the choice at 0, because the group has ended before it.
  const Row rows[] = {
      {"opens_on_choice_ok_takes_click", 2, kRadioThird,
       [](ModalScript& s) { s.click(kRadioFirst).ok(); }, 0},
      {"cancel_keeps_choice", 1, kRadioSecond, [](ModalScript& s) { s.click(kRadioThird).cancel(); }, 1},
      {"outside_group_checks_none", 7, 0, [](ModalScript& s) { s.ok(); }, -1},
      {"check_box_after_group_is_not_in_it", 0, kRadioFirst,
       [](ModalScript& s) { s.click(kCheck).ok(); }, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SampleDialog dialog;
    dialog.choice = row.choiceBefore;
    ModalScript script;
    script.expectDialog().run([&](Dialog& d) {
      // With checkedOnOpen 0 no id matches, so all three buttons must be unchecked.
      for (int id : {kRadioFirst, kRadioSecond, kRadioThird}) EXPECT_EQ(d.IsChecked(id), id == row.checkedOnOpen) << id;
    });
    row.actions(script);
    dialog.DoModal();
    EXPECT_EQ(dialog.choice, row.choiceAfter);
  }
}

// A radio group is one stop for Tab, at its checked button; the arrow keys move round
// the group and choose, as a click would (its command is sent too).
TEST(DialogKeyboard, RadioGroupIsOneTabStopAndArrowsChoose) {
  SampleDialog dialog;
  dialog.choice = 1;
  std::vector<int> clicks;
  for (int id : {kRadioFirst, kRadioSecond, kRadioThird})
    dialog.MapCommand(id, [&clicks, id] { clicks.push_back(id); });
  dialog.onInit = [](SampleDialog& d) { d.Control(kRadioSecond)->setFocus(); };
  // The returned step runs later, inside DoModal, when the call to focusedIs is long over. It must
  // therefore hold the id by value.
  const auto focusedIs = [](int id) {
    return [id](Dialog& d) { EXPECT_EQ(QApplication::focusWidget(), d.Control(id)) << id; };
  };
  ModalScript script;
  script.expectDialog()
      .run(focusedIs(kRadioSecond))
      .pressKey(Qt::Key_Down)
      .run(focusedIs(kRadioThird))
      .pressKey(Qt::Key_Right)  // round to the first
      .run(focusedIs(kRadioFirst))
      .pressKey(Qt::Key_Up)
      .pressKey(Qt::Key_Left)
      .run([](Dialog& d) {
        EXPECT_TRUE(d.IsChecked(kRadioSecond));
        EXPECT_EQ(QApplication::focusWidget(), d.Control(kRadioSecond));
        // Tab leaves the group; Shift+Tab comes back to its checked button, not the first.
        EXPECT_EQ(d.Control(kRadioFirst)->focusPolicy() & Qt::TabFocus, 0);
        // The edit is the last Tab stop before the group: the read-only notes field between them
        // has no style::TabStop.
        QWidget* before = d.Control(kEdit);
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), d.Control(kRadioSecond));
      })
      .pressKey(Qt::Key_Return);  // the default button
  EXPECT_EQ(dialog.DoModal(), kIdOk);
  // The choice is back where it began, so this alone would pass if the arrows did nothing. The
  // list of clicks below proves the moves.
  EXPECT_EQ(dialog.choice, 1);
  // From the second button, Down goes to the third, Right wraps to the first, Up wraps back to the
  // third and Left returns to the second. The focus set in onInit sends no command.
  EXPECT_EQ(clicks, (std::vector<int>{kRadioThird, kRadioFirst, kRadioThird, kRadioSecond}));
}

TEST(DialogNotifications, CombosNotifyOnlyChoicesOfTheUser) {
  SampleDialog dialog;
  dialog.onInit = [](SampleDialog& d) { d.SelectComboItem(kCombo, 2); };
  ModalScript script;
  script.expectDialog().selectItem(kCombo, 1).selectItem(kCombo, 1).ok();
  dialog.DoModal();
  // Item 2, selected by the program in onInit, is not reported. Choosing item 1 again is, although
  // the selection does not change.
  EXPECT_EQ(dialog.selections, (std::vector<int>{1, 1}));
}

TEST(DialogNotifications, ListViewReportsTheClickedRowAndColumn) {
  SampleDialog dialog;
  // The list is filled here because its widget does not exist before the dialog opens.
  dialog.onInit = [](SampleDialog& d) {
    auto* list = d.ControlAs<QTreeWidget>(kList);
    list->setHeaderLabels({"Tarih", "Kaynak", "Dosya"});
    for (const char* date : {"27/08/2004", "05/01/2005", "31/12/2004"})
      list->addTopLevelItem(new QTreeWidgetItem(QStringList{date, "T.C.M.B", "T.ars"}));
  };
  ModalScript script;
  script.expectDialog().clickListRow(kList, 1).clickListRow(kList, -1).clickColumn(kList, 2).ok();
  dialog.DoModal();
  // A click on the list outside its rows is reported as -1, so a handler must check the row before
  // using it. The click on a column header adds nothing here.
  EXPECT_EQ(dialog.rowClicks, (std::vector<int>{1, -1}));
  EXPECT_EQ(dialog.columnClicks, (std::vector<int>{2}));
}

// The menu's "&Güncelle" does not take Alt+G from the button of the same name.
TEST(DialogKeyboard, MnemonicsPressButtonsAndStrayCharactersReachTheDialog) {
  const MenuTemplate menu{.popups = {{.text = cp("&Güncelle"), .items = {{.id = 32779, .text = "x"}}}}};
  DialogTemplate withMenu = sampleTemplate();
  // The template holds a pointer to the menu, not a copy, so the menu is declared first and
  // outlives the dialog.
  withMenu.menu = &menu;
  SampleDialog dialog(nullptr, std::move(withMenu));
  ModalScript script;
  script.expectDialog()
      .pressKey(Qt::Key_G, Qt::AltModifier)
      .waitUntil([&] { return dialog.updates > 0; })  // the button shows itself pressed first
      .run([](Dialog& d) { d.Control(kIdOk)->setFocus(); })
      .pressKey(Qt::Key_X)
      .run([](Dialog& d) {
        // The event has no key code, only text, as for a letter outside the Latin key codes. The
        // dialog has to go by the text.
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("ş"));
        QApplication::sendEvent(d.Control(kIdOk), &key);
      })
      .ok();
  dialog.DoModal();
  EXPECT_EQ(dialog.updates, 1);
  // Alt+G pressed the button and left no character here. The plain X belongs to no shortcut and
  // arrives as typed, in lower case.
  EXPECT_EQ(dialog.typed, cp("xş"));
}

TEST(DialogModal, NestedDialogsFollowTheScriptInOrder) {
  SampleDialog outer;
  SampleDialog inner(&outer);
  // Both dialogs come from the same template, so without a caption of its own the script could not
  // tell the inner one from the outer.
  inner.SetCaption("Alt pencere");
  int innerResult = 0;
  outer.MapCommand(kNested, [&] { innerResult = inner.DoModal(); });
  ModalScript script;
  // The outer ok() is queued before the inner dialog's steps but takes effect after them, since
  // the click handler does not return until inner.DoModal does.
  script.expectDialog(cp("Yeni Değer Belirle")).click(kNested).ok();
  script.expectDialog("Alt pencere").run([&](Dialog& d) {
    EXPECT_EQ(Dialog::ActiveModal(), &inner);
    EXPECT_EQ(d.Window()->parentWidget(), outer.Window());
  }).cancel();
  EXPECT_EQ(outer.DoModal(), kIdOk);
  EXPECT_EQ(innerResult, kIdCancel);
  EXPECT_EQ(Dialog::ActiveModal(), nullptr);
}

TEST(DialogModal, QuitRequestEndsEveryRunningDialogAfterItsInitialisation) {
  {
    SampleDialog dialog;
    bool initFinished = false;
    // The request comes while the dialog is still being set up. Initialisation runs to its end,
    // and only then does DoModal give up without showing the window.
    dialog.onInit = [&](SampleDialog&) {
      postQuitRequest(2);
      postQuitRequest(1);  // the first request's code stays
      initFinished = true;
    };
    EXPECT_EQ(dialog.DoModal(), kModalAborted);  // never shown, so no script
    EXPECT_TRUE(initFinished);
    EXPECT_EQ(quitRequest(), 2);
    // The request is still set after DoModal returns. Left in place, it would end the dialogs
    // opened next.
    clearQuitRequest();
  }
  {
    SampleDialog outer;
    SampleDialog inner(&outer);
    int innerResult = 0;
    outer.MapCommand(kNested, [&] { innerResult = inner.DoModal(); });
    ModalScript script;
    script.expectDialog().click(kNested);
    // No closing steps are queued: the single request ends the inner dialog first, and the outer
    // one once the click handler has returned.
    script.expectDialog().run([](Dialog&) { postQuitRequest(1); });
    EXPECT_EQ(outer.DoModal(), kModalAborted);
    EXPECT_EQ(innerResult, kModalAborted);
    EXPECT_EQ(quitRequest(), 1);
    clearQuitRequest();
  }
}

}  // namespace
}  // namespace zelvo::platform
