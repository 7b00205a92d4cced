#pragma once
// Building the main window's menus: an item or a submenu named after its
// handler's stem, so a test and the hint events find it by its object name.
#include <QString>
#include <functional>

class QAction;
class QMenu;

namespace MenuItems {

// Adds an item with its hint (shown in the status bar) running the handler,
// guarded; without a handler the item stays disabled, its command not being
// part of the program yet.
QAction* Add(QMenu* menu, const char* name, const QString& caption, std::function<void()> handler,
             const QString& hint = {});
// Adds a submenu; its item carries the same name.
QMenu* AddSubmenu(QMenu* menu, const char* name, const QString& caption);

}  // namespace MenuItems
