#pragma once
// What the core forms roll forward from the prior year beyond every form's columns.
#include "framework/entry/EntryForm.h"

namespace CoreRollForward {

const entry::RollForwardDesc* Misc();
const entry::RollForwardDesc* Int();
const entry::RollForwardDesc* Div();

}  // namespace CoreRollForward
