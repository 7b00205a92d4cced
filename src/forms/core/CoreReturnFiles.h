#pragma once
// The core forms' the export offer and the print-and-mail columns.
#include "framework/EntryForm.h"

namespace CoreReturnFiles {

const entry::ReturnFilesDesc* Misc();
const entry::ReturnFilesDesc* Int();
const entry::ReturnFilesDesc* Div();

}  // namespace CoreReturnFiles
