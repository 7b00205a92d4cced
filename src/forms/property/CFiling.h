#pragma once
// The 1099-C's returns in and out in bulk, as data: what Electronic Reporting
// hands to the writer, what the IRSTAX and text imports read back, what the
// roll forward carries, the export, print-and-mail and backup columns, and
// what Verify asks of a return.
#include "framework/entry/EntryForm.h"

#include <QString>
#include <QStringList>

namespace CFiling {

// The event codes box 6 lists: none, then "A" to "I".
QStringList EventCodes();

// The debt's description as the payee record carries it: the three lines
// joined by blanks, cut to the record's 39 characters.
QString DebtDescription(const QString& line1, const QString& line2, const QString& line3);

// Hangs the filing, the imports, the roll forward, the files and Verify on the 1099-C's description.
void Describe(entry::FormDesc& d);

}  // namespace CFiling
