#pragma once
// What the 1099-G window hands to the shared file commands: its payee
// record for electronic filing, its text-import columns, what its IRSTAX
// import reads back, what rolls forward from the prior year, and the columns
// of its export, print-and-mail and backup files.
#include "framework/entry/EfileDesc.h"

namespace entry {
struct TextImportDesc;
struct IrstaxImportDesc;
struct RollForwardDesc;
struct ReturnFilesDesc;
}

namespace GFiles {

const entry::EfileDesc& Efile();
const entry::TextImportDesc* TextImport();
const entry::IrstaxImportDesc* IrstaxImport();
const entry::RollForwardDesc* RollForward();
const entry::ReturnFilesDesc* ReturnFiles();

}  // namespace GFiles
