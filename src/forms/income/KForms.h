#pragma once
// The 1099-K window: its description, its own rules, and its registration
// with the shell's opener.
#include "framework/entry/EntryForm.h"
#include "framework/entry/RecordRules.h"

namespace IncomeForms {

const entry::FormDesc& KDesc();
const entry::RecordRulesDesc& KRules();

// Registers the 1099-K window's factory for its form-type row.
void RegisterK();

}  // namespace IncomeForms
