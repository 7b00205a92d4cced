#pragma once
// The core forms' the IRSTAX import's payee columns.
#include "framework/EntryForm.h"

namespace CoreIrstaxImport {

const entry::IrstaxImportDesc* Misc();
const entry::IrstaxImportDesc* Int();
const entry::IrstaxImportDesc* Div();

}  // namespace CoreIrstaxImport
