#pragma once
// The 1098-E window: student loan interest received by a lender. Its
// description and the rules of its returns.
#include "framework/entry/EntryForm.h"
#include "framework/entry/RecordRules.h"

namespace T98Forms {

const entry::FormDesc& T98EDesc();
const entry::RecordRulesDesc& T98ERules();

}  // namespace T98Forms
