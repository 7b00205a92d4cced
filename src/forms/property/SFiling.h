#pragma once
// The 1099-S's returns in and out in bulk, as data: what Electronic Reporting
// hands to the writer, what the IRSTAX and text imports read back, what the
// roll forward carries, the export, print-and-mail and backup columns, and
// what Verify asks of a return.
#include "framework/entry/EntryForm.h"

#include <QString>

namespace SFiling {

// The property's description as the payee record carries it: the four lines
// of box 3 joined by blanks, cut to the record's 39 characters.
QString PropertyAddress(const QString& line1, const QString& line2, const QString& line3, const QString& line4);

// Hangs the filing, the imports, the roll forward, the files and Verify on the 1099-S's description.
void Describe(entry::FormDesc& d);

}  // namespace SFiling
