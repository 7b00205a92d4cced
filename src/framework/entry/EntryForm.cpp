/*
 * Looks things up in a form description by scanning its vectors in order, so the first match wins
 * and nothing found gives nullptr. The pointers returned point into the description's own vectors.
 * Breaks compares two currency fields of the returns table's current row.
 */
#include "framework/entry/EntryForm.h"

#include "platform/db/Table.h"

namespace entry {

const Box* FindBox(const FormDesc& desc, const QString& panel)
{
    for (const Box& box : desc.boxes)
        if (box.panel == panel)
            return &box;
    return nullptr;
}

const Entry* FindEntry(const FormDesc& desc, const QString& control)
{
    for (const Box& box : desc.boxes)
        for (const Entry& entry : box.entries)
            if (entry.control == control)
                return &entry;
    return nullptr;
}

const Entry* FindEntryOfColumn(const FormDesc& desc, const QString& column)
{
    for (const Box& box : desc.boxes)
        for (const Entry& entry : box.entries)
            if (entry.column == column && entry.kind != Kind::ClientText)
                return &entry;
    return nullptr;
}

bool Breaks(const db::Table& returns, const BoxLimit& limit)
{
    // Equal amounts pass: with limit 100.00 and column 100.00 this is false, while column 100.01
    // is true.
    return returns.FieldByName(limit.limit).AsCurrency() < returns.FieldByName(limit.column).AsCurrency();
}

const Place* FindPlace(const FormDesc& desc, const QString& control)
{
    for (const Place& place : desc.frame)
        if (place.control == control)
            return &place;
    return nullptr;
}

QStringList BoundColumns(const FormDesc& desc)
{
    QStringList columns;
    for (const Box& box : desc.boxes)
        for (const Entry& entry : box.entries)
            if (!entry.column.isEmpty() && entry.kind != Kind::ClientText)
                columns << entry.column;
    return columns;
}

}  // namespace entry
