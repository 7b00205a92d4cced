#include "forms/core/CoreRegisters.h"

namespace CoreRegisters {

const entry::RegisterDesc* Misc() { return nullptr; }
const entry::RegisterDesc* Int() { return nullptr; }
const entry::RegisterDesc* Div() { return nullptr; }

}  // namespace CoreRegisters
