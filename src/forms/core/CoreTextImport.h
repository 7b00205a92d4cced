#pragma once
// The core forms' columns of the text import.
#include "framework/importexport/TextImport.h"

namespace CoreTextImport {

const entry::TextImportDesc* Misc();
const entry::TextImportDesc* Int();
const entry::TextImportDesc* Div();

}  // namespace CoreTextImport
