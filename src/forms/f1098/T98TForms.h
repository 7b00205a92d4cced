#pragma once
// The 1098-T window: tuition statements. Its description and the rules of its returns.
#include "framework/entry/EntryForm.h"
#include "framework/entry/RecordRules.h"

namespace T98Forms {

const entry::FormDesc& T98TDesc();
const entry::RecordRulesDesc& T98TRules();

}  // namespace T98Forms
