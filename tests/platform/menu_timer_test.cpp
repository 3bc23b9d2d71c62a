/*
 * Runs dialogs modally to check that menu items and timers reach their handlers with the right
 * ids. MenuDialog records each command it receives and ClockDialog each tick, and the tests
 * compare those lists after DoModal returns. A ModalScript set up beforehand acts on the open
 * window, since menus and timers need one to exist.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>

#include "platform/dialog.h"
#include "platform/menu_template.h"
#include "platform/testing/modal_script.h"
#include "rates/cp1254.h"

namespace zelvo::platform {
namespace {

std::string cp(const char* utf8) { return utf8ToCp1254(utf8); }

// The dialog template takes the menu by pointer, so the menu is a function-local static: its
// address stays valid for every dialog built from it.
const MenuTemplate& sampleMenu() {
  static const MenuTemplate menu{.popups = {
      {.text = cp("&Hesaplamalar"),
       .items = {{.id = 32772, .text = cp("İş&lem Baz...")}, menuSeparator(), {.id = 32776, .text = cp("Ka&pat")}}},
      {.text = cp("&Güncelle"),
       .items = {{.id = 32781, .text = cp("T.C.M.B Açılış Değerleri"), .grayed = true},
                 {.id = 32785, .text = cp("El ile &Belirlenmiş Değerler")}}},
  }};
  return menu;
}

class MenuDialog : public Dialog {
 public:
  MenuDialog() : Dialog({.caption = "Menu", .cx = 100, .cy = 40, .menu = &sampleMenu()}) {
    // The initially grayed 32781 is mapped too, so a command that slipped through from a grayed
    // item would show up in the list.
    for (int id : {32772, 32776, 32781, 32785}) MapCommand(id, [this, id] { commands.push_back(id); });
  }
  std::vector<int> commands;
};

TEST(DialogMenu, BuiltFromTheTemplateWithIdsAndGrayedItems) {
  MenuDialog dialog;
  ModalScript script;
  script.expectDialog().run([](Dialog& d) {
    const QList<QAction*> popups = d.Window()->findChild<QMenuBar*>()->actions();
    // The size assertions come before the indexing; a failed one leaves only this lambda, and the
    // dialog still goes on to its scripted OK.
    ASSERT_EQ(popups.size(), 2);
    EXPECT_EQ(popups[0]->text(), QString::fromUtf8("&Hesaplamalar"));
    const QList<QAction*> items = popups[0]->menu()->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0], d.MenuItem(32772));
    EXPECT_EQ(items[0]->text(), QString::fromUtf8("İş&lem Baz..."));
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_FALSE(d.IsMenuItemEnabled(32781));
    EXPECT_TRUE(d.IsMenuItemEnabled(32785));
    // The menu bar sits above the client area, which keeps the template's size.
    EXPECT_EQ(d.ClientArea()->size(), d.DialogUnitsToPixels(0, 0, 100, 40).size());
    EXPECT_GT(d.ClientArea()->y(), 0);
  }).ok();
  dialog.DoModal();
}

TEST(DialogMenu, EnabledItemsRouteTheirIdsAndGrayedOnesDoNot) {
  MenuDialog dialog;
  ModalScript script;
  script.expectDialog()
      .chooseMenuItem(32785)
      .run([](Dialog& d) {
        d.MenuItem(32781)->trigger();  // grayed: nothing happens
        // The return value tells whether the id exists in the menu, not whether the state changed:
        // 4711 is in no popup and gives false.
        EXPECT_TRUE(d.EnableMenuItem(32781, true));
        EXPECT_TRUE(d.EnableMenuItem(32785, false));
        EXPECT_FALSE(d.EnableMenuItem(4711, true));
      })
      .chooseMenuItem(32781)
      .run([](Dialog& d) { d.MenuItem(32785)->trigger(); })
      .chooseMenuItem(32772)
      .ok();
  dialog.DoModal();
  // Five activations give three entries: the two direct trigger() calls hit items that were
  // disabled at that moment.
  EXPECT_EQ(dialog.commands, (std::vector<int>{32785, 32781, 32772}));
}

class ClockDialog : public Dialog {
 public:
  ClockDialog() : Dialog({.caption = "Clock", .cx = 60, .cy = 20}) {}
  std::vector<int> ticks;

 protected:
  bool OnInitDialog() override {
    Dialog::OnInitDialog();
    // Timer 1 has an interval 600 times that of timer 7, so three ticks of 7 should be over before
    // it first fires.
    SetTimer(1, 6000);
    SetTimer(7, 10);
    return true;
  }
  void OnTimer(int id) override {
    ticks.push_back(id);
    // Both timers are stopped inside the handler of the third tick, before the dialog ends, which
    // keeps the list at exactly three entries.
    if (ticks.size() == 3) {
      KillTimer(7);
      KillTimer(1);
      EndDialog(kIdOk);
    }
  }
};

TEST(DialogTimer, FiresWithItsIdUntilKilled) {
  ClockDialog dialog;
  EXPECT_FALSE(dialog.SetTimer(7, 10));  // no window yet
  ModalScript script;
  // No button is scripted, because the dialog closes itself from its timer handler.
  script.expectDialog().waitUntil([&] { return dialog.ticks.size() >= 3; });
  EXPECT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_EQ(dialog.ticks, (std::vector<int>{7, 7, 7}));
}

}  // namespace
}  // namespace zelvo::platform
