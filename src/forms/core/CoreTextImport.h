#pragma once
// The core forms' the text import's column map.
#include "framework/EntryForm.h"

namespace CoreTextImport {

const entry::TextImportDesc* Misc();
const entry::TextImportDesc* Int();
const entry::TextImportDesc* Div();

}  // namespace CoreTextImport
