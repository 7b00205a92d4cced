#include "forms/core/CoreRollForward.h"

namespace CoreRollForward {

const entry::RollForwardDesc* Misc() { return nullptr; }
const entry::RollForwardDesc* Int() { return nullptr; }
const entry::RollForwardDesc* Div() { return nullptr; }

}  // namespace CoreRollForward
