#pragma once
// The texts of a list box's items, top to bottom.
#include <QListWidget>
#include <QStringList>

namespace testsupport {

inline QStringList ListItems(const QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

}  // namespace testsupport
