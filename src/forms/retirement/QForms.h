#pragma once
// The 1099-Q window: payments from qualified education programs. Its
// description and the rules of its returns.
#include "framework/entry/EntryForm.h"
#include "framework/entry/RecordRules.h"

namespace RetirementForms {

const entry::FormDesc& QDesc();
const entry::RecordRulesDesc& QRules();

}  // namespace RetirementForms
