#pragma once
// The core forms' register listings.
#include "framework/EntryForm.h"

namespace CoreRegisters {

const entry::RegisterDesc* Misc();
const entry::RegisterDesc* Int();
const entry::RegisterDesc* Div();

}  // namespace CoreRegisters
