#pragma once
// What the 1099-OID window hands to the shared file commands: its payee
// record for electronic filing, what its IRSTAX import reads back, its text
// import columns, what rolls forward from the prior year, and the columns of
// its export, print-and-mail and backup files.
#include "framework/entry/EfileDesc.h"

#include <QString>

namespace entry {
struct FormDesc;
}

namespace OidFiles {

// Box 7 as the payee record carries it: the three lines, each trimmed,
// joined by a blank each, the whole trimmed (an empty middle line still
// leaves its two blanks).
QString FiledDescription(const QString& line1, const QString& line2, const QString& line3);

const entry::EfileDesc& Efile();

// Sets the file commands of the description.
void Describe(entry::FormDesc& d);

}  // namespace OidFiles
