/*
 * Turns a menu template into Qt menus in template order, with each action reporting its command id
 * through one shared callback.
 */
#include "platform/menu_template.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/qt_text.h"

namespace zelvo::platform {

BuiltMenuBar buildMenuBar(const MenuTemplate& menu, QWidget* parent,
                          std::function<void(int)> onCommand) {
  BuiltMenuBar built;
  built.bar = new QMenuBar(parent);
  for (const MenuPopupTemplate& popupTemplate : menu.popups) {
    QMenu* popup = built.bar->addMenu(toQt(popupTemplate.text));
    for (const MenuItemTemplate& item : popupTemplate.items) {
      if (item.separator) {
        popup->addSeparator();
        continue;
      }
      QAction* action = popup->addAction(toQt(item.text));
      action->setEnabled(!item.grayed);
      const int id = item.id;
      // The lambda holds its own copies of the callback and id, so neither the template nor the
      // caller's function object has to outlive this call.
      QObject::connect(action, &QAction::triggered, action, [onCommand, id] { onCommand(id); });
      built.items.try_emplace(id, action);
    }
  }
  return built;
}

}  // namespace zelvo::platform
