/*
 * Creates named menu entries for the main window and connects their handlers through ui::Guarded.
 * MenuItems::Add disables an entry that has no handler instead of connecting it.
 */
#include "shell/MenuItems.h"

#include "platform/ui/Guard.h"

#include <QAction>
#include <QMenu>

namespace MenuItems {

QAction* Add(QMenu* menu, const char* name, const QString& caption, std::function<void()> handler,
             const QString& hint)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setStatusTip(hint);
    if (handler)
        QObject::connect(action, &QAction::triggered, action, ui::Guarded([handler](bool) { handler(); }));
    else
        action->setEnabled(false);
    return action;
}

QMenu* AddSubmenu(QMenu* menu, const char* name, const QString& caption)
{
    QMenu* sub = menu->addMenu(caption);
    sub->setObjectName(QString::fromLatin1(name));
    // The submenu's own action gets the same name, so findChild on actions also finds the
    // submenu's entry.
    sub->menuAction()->setObjectName(QString::fromLatin1(name));
    return sub;
}

}  // namespace MenuItems
