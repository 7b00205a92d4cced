#pragma once
// The 1099-CAP window: its description and its own rules.
#include "framework/entry/EntryForm.h"
#include "framework/entry/RecordRules.h"

namespace PropertyForms {

const entry::FormDesc& CapDesc();
const entry::RecordRulesDesc& CapRules();

}  // namespace PropertyForms
