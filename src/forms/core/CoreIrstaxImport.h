#pragma once
// The core forms' IRSTAX import: the type of return of their payer records
// and the columns of their payee records beyond the amount codes, which
// their filing descriptions give.
#include "framework/importexport/IrstaxImport.h"

namespace CoreIrstaxImport {

const entry::IrstaxImportDesc* Misc();
const entry::IrstaxImportDesc* Int();
const entry::IrstaxImportDesc* Div();

}  // namespace CoreIrstaxImport
