#pragma once
// The W-2c window's description: the employee's correct identity, and each
// box of the W-2 twice, as previously reported and as corrected.
#include "framework/entry/EntryForm.h"
#include "framework/entry/RecordRules.h"

namespace WageForms {

const entry::FormDesc& W2cDesc();
const entry::RecordRulesDesc& W2cRules();

}  // namespace WageForms
