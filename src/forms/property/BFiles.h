#pragma once
// What the 1099-B window hands to the shared file commands: its payee
// record for electronic filing, its text-import columns, what its IRSTAX
// import reads back, what rolls forward from the prior year, and the columns
// of its export, print-and-mail and backup files.
#include "framework/entry/EfileDesc.h"

#include <QDate>

namespace entry {
struct TextImportDesc;
struct IrstaxImportDesc;
struct RollForwardDesc;
struct ReturnFilesDesc;
}

namespace BFiles {

// The last date the window's date boxes take: December 31 of the year after the tax year.
inline const QDate kLatestDate{2015, 12, 31};
// The first year the date boxes' calendars list (the tax year minus 8); an
// earlier date is taken all the same, as the imports take it.
inline constexpr int kFirstListYear = 2006;

const entry::EfileDesc& Efile();
const entry::TextImportDesc* TextImport();
const entry::IrstaxImportDesc* IrstaxImport();
const entry::RollForwardDesc* RollForward();
const entry::ReturnFilesDesc* ReturnFiles();

}  // namespace BFiles
