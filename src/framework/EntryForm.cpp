/*
 * Lookups over a form description: the box shown on a panel, the entry edited by a control, the
 * frame place of a control, and the columns its entries bind. Each lookup scans in order, gives
 * the first match or null, and returns pointers into desc.
 */
#include "framework/EntryForm.h"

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
