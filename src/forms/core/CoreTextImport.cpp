#include "forms/core/CoreTextImport.h"

namespace CoreTextImport {

const entry::TextImportDesc* Misc() { return nullptr; }
const entry::TextImportDesc* Int() { return nullptr; }
const entry::TextImportDesc* Div() { return nullptr; }

}  // namespace CoreTextImport
