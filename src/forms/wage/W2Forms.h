#pragma once
// The wage family: the W-2 window's description and its registration with
// the shell's opener.
#include "framework/entry/EntryForm.h"
#include "framework/entry/RecordRules.h"

namespace WageForms {

const entry::FormDesc& W2Desc();
const entry::RecordRulesDesc& W2Rules();

// Registers the family's windows' factories for their form-type rows (in
// WageWindows.cpp, the one file of the family that includes the windows).
void RegisterWindows();

}  // namespace WageForms
