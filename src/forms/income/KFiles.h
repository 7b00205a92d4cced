#pragma once
// What the 1099-K window hands to the shared file commands: its payee record
// for electronic filing, its text-import columns, what its IRSTAX import
// reads back, what rolls forward from the prior year, and the columns of its
// export, print-and-mail and backup files.
#include "framework/entry/EfileDesc.h"

namespace entry {
struct TextImportDesc;
struct IrstaxImportDesc;
struct RollForwardDesc;
struct ReturnFilesDesc;
}

namespace KFiles {

const entry::EfileDesc& Efile();
const entry::TextImportDesc* TextImport();
const entry::IrstaxImportDesc* IrstaxImport();
const entry::RollForwardDesc* RollForward();
const entry::ReturnFilesDesc* ReturnFiles();

// The text import's complaint about a merchant category code (the item as
// read), or empty: at most four digits once trimmed, none at all accepted.
QString MerchantCodeComplaint(const QString& item);

}  // namespace KFiles
