#pragma once
// Column lists of the forms' comma-separated files, written as one comma
// text each, and the address columns every information return's export
// chooses at first.
#include "platform/db/Schema.h"

#include <QString>
#include <QStringList>

namespace ReturnFileColumns {

inline QStringList Columns(const char* commaList) { return QString::fromLatin1(commaList).split(QLatin1Char(',')); }

// The recipient's name and address, in the order the export writes them.
inline QStringList AddressExport()
{
    return Columns("Name1,Name2,Street,Street2,Foreign,Street3,Apartment,City,State,Zip,ZipExt,DeliveryPoint");
}

// The backup file's columns: every column of the returns table but the
// counter, upper-cased, in the table's order.
inline QStringList Backup(const db::TableDef& table)
{
    QStringList columns;
    for (const db::FieldDef& field : table.fields) {
        const QString name = QString::fromLatin1(field.name.data(), qsizetype(field.name.size()));
        if (name != QLatin1String("Counter"))
            columns << name.toUpper();
    }
    return columns;
}

}  // namespace ReturnFileColumns
