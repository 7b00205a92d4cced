#pragma once
// The 1099-LTC window's description and its own rules.
#include "framework/entry/EntryForm.h"
#include "framework/entry/RecordRules.h"

namespace RetirementForms {

const entry::FormDesc& LTCDesc();
const entry::RecordRulesDesc& LTCRules();

}  // namespace RetirementForms
