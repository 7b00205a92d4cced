#pragma once
// The 1099-G window: its description, its own rules, and its registration
// with the shell's opener.
#include "framework/entry/EntryForm.h"
#include "framework/entry/RecordRules.h"

namespace IncomeForms {

const entry::FormDesc& GDesc();
const entry::RecordRulesDesc& GRules();

// Registers the 1099-G window's factory for its form-type row.
void RegisterG();

}  // namespace IncomeForms
