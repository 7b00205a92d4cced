#pragma once
// The core forms' comma-separated files: the export offer, the print-and-mail
// columns and the backup columns.
#include "framework/importexport/ReturnFiles.h"

namespace CoreReturnFiles {

const entry::ReturnFilesDesc* Misc();
const entry::ReturnFilesDesc* Int();
const entry::ReturnFilesDesc* Div();

}  // namespace CoreReturnFiles
