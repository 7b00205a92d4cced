#pragma once
// The 1099-R's text import (46 columns: the recipient, the combined
// federal/state state, the boxes in the order of the file, the printed mark,
// the e-mail and the client Id) and what its roll forward carries from the
// prior year.
#include "framework/entry/EntryForm.h"
#include "framework/importexport/TextImport.h"

namespace RImports {

const entry::TextImportDesc* TextImport();
const entry::RollForwardDesc* RollForward();

}  // namespace RImports
