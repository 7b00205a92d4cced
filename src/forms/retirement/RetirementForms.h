#pragma once
// The retirement and benefit windows: 1099-R, 1099-Q and 1099-SA. Its description, its own
// rules, and its registration with the shell's opener.
#include "framework/entry/EntryForm.h"
#include "framework/entry/RecordRules.h"

namespace RetirementForms {

const entry::FormDesc& RDesc();
const entry::RecordRulesDesc& RRules();

// Registers the windows' factories for their form-type rows.
void RegisterWindows();

}  // namespace RetirementForms
