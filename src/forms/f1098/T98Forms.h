#pragma once
// The 1098 family: the 1098, 1098-C, 1098-E and 1098-T windows; and the
// 1098's own description and the rules of its returns.
#include "framework/entry/EntryForm.h"
#include "framework/entry/RecordRules.h"

namespace T98Forms {

// Registers each window of the family for its form-type row.
void RegisterWindows();

const entry::FormDesc& T98Desc();
const entry::RecordRulesDesc& T98Rules();

}  // namespace T98Forms
