#pragma once
// The 1099-PATR window: its description, its rules, and its registration
// with the shell's opener.
#include "framework/entry/EntryForm.h"
#include "framework/entry/RecordRules.h"

namespace IncomeForms {

const entry::FormDesc& PatrDesc();
// The 1099-PATR has no rules of its own: a recipient's return with every box
// starting at zero and the template's required fields.
const entry::RecordRulesDesc& PatrRules();

// Registers the 1099-PATR window's factory for its form-type row.
void RegisterPatr();

}  // namespace IncomeForms
