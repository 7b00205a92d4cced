#include "forms/core/CoreReturnFiles.h"

namespace CoreReturnFiles {

const entry::ReturnFilesDesc* Misc() { return nullptr; }
const entry::ReturnFilesDesc* Int() { return nullptr; }
const entry::ReturnFilesDesc* Div() { return nullptr; }

}  // namespace CoreReturnFiles
