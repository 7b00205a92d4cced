#pragma once
// Column lists of the forms' comma-separated files, written as one comma
// text each, and the address columns every information return's export
// chooses at first.
#include "framework/importexport/ReturnFiles.h"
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

// The files of a window on the property template: the export offers the
// marks, the audit stamps and the recipient's lookups every such window
// offers, then the form's own columns; the print-and-mail file has the
// correction mark, the recipient and the account, then the form's own.
inline entry::ReturnFilesDesc TemplateFiles(const QString& ownExport, const QString& ownPrintAndMail,
                                            const db::TableDef& table)
{
    return {AddressExport(),
            Columns("Printed,Summary,Mag,NameControl,Account,CreateDate,CreateUser,UpdateDate,UpdateUser,TaxpayerID,"
                    "BulkTinResult,Email,W9Date") + ownExport.split(QLatin1Char(',')),
            Columns("CorrectedG,TaxpayerID,Name1,Name2,Street,Street2,Apartment,Foreign,Street3,City,State,Zip,"
                    "ZipExt,Account") + ownPrintAndMail.split(QLatin1Char(',')),
            Backup(table)};
}

}  // namespace ReturnFileColumns
