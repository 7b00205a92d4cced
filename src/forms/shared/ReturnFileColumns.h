#pragma once
// Column lists of the forms' comma-separated files, written as one comma
// text each, and the address columns every information return's export
// chooses at first.
#include <QString>
#include <QStringList>

namespace ReturnFileColumns {

inline QStringList Columns(const char* commaList) { return QString::fromLatin1(commaList).split(QLatin1Char(',')); }

// The recipient's name and address, in the order the export writes them.
inline QStringList AddressExport()
{
    return Columns("Name1,Name2,Street,Street2,Foreign,Street3,Apartment,City,State,Zip,ZipExt,DeliveryPoint");
}

}  // namespace ReturnFileColumns
