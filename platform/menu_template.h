#pragma once
// Menu templates: a menu bar of popups whose items carry command ids. A chosen item
// sends its id to the dialog's command table, the same way a button click does.

#include <functional>
#include <map>
#include <string>
#include <vector>

class QAction;
class QMenuBar;
class QWidget;

namespace zelvo::platform {

struct MenuItemTemplate {
  int id = 0;
  std::string text = {};  // code page 1254, "&" marks the mnemonic
  bool grayed = false;
  bool separator = false;  // a separator line; id and text are not used
};

struct MenuPopupTemplate {
  std::string text = {};  // code page 1254
  std::vector<MenuItemTemplate> items = {};
};

struct MenuTemplate {
  std::vector<MenuPopupTemplate> popups = {};
};

// The item that draws a separator line.
inline MenuItemTemplate menuSeparator() {
  MenuItemTemplate item;
  item.separator = true;
  return item;
}

struct BuiltMenuBar {
  QMenuBar* bar = nullptr;
  std::map<int, QAction*> items;  // by command id; the first item wins for a repeated id
};

// Builds the menu bar as a child of `parent`; choosing an enabled item calls
// onCommand(id). Grayed items start disabled.
BuiltMenuBar buildMenuBar(const MenuTemplate& menu, QWidget* parent,
                          std::function<void(int)> onCommand);

}  // namespace zelvo::platform
