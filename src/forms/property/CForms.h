#pragma once
// The 1099-C window: its description and its own rules.
#include "framework/entry/EntryForm.h"
#include "framework/entry/RecordRules.h"

namespace PropertyForms {

const entry::FormDesc& CDesc();
const entry::RecordRulesDesc& CRules();

}  // namespace PropertyForms
