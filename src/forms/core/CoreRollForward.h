#pragma once
// The core forms' the roll forward's copied columns.
#include "framework/EntryForm.h"

namespace CoreRollForward {

const entry::RollForwardDesc* Misc();
const entry::RollForwardDesc* Int();
const entry::RollForwardDesc* Div();

}  // namespace CoreRollForward
