#pragma once
// The 1098-C window: contributions of motor vehicles, boats and airplanes.
// Its description and the rules of its returns.
#include "framework/entry/EntryForm.h"
#include "framework/entry/RecordRules.h"

namespace T98Forms {

const entry::FormDesc& T98CDesc();
const entry::RecordRulesDesc& T98CRules();

}  // namespace T98Forms
