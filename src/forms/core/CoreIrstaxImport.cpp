#include "forms/core/CoreIrstaxImport.h"

namespace CoreIrstaxImport {

const entry::IrstaxImportDesc* Misc() { return nullptr; }
const entry::IrstaxImportDesc* Int() { return nullptr; }
const entry::IrstaxImportDesc* Div() { return nullptr; }

}  // namespace CoreIrstaxImport
