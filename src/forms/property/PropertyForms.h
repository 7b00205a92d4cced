#pragma once
// The 1099 property and debt windows: 1099-A and 1099-B. Their descriptions,
// their own rules, and their registration with the shell's opener.
#include "framework/entry/EntryForm.h"
#include "framework/entry/RecordRules.h"

namespace PropertyForms {

const entry::FormDesc& ADesc();
const entry::RecordRulesDesc& ARules();
const entry::FormDesc& BDesc();
const entry::RecordRulesDesc& BRules();

// Registers the windows' factories for their form-type rows (in
// PropertyWindows.cpp, the one file of the family that includes the windows).
void RegisterWindows();

}  // namespace PropertyForms
