#pragma once
// The W-2G window's description: the winner's identity in the left column,
// the gambling win in boxes 1 to 18, and the form's own rules beside it.
#include "framework/entry/EntryForm.h"
#include "framework/entry/RecordRules.h"

namespace W2GForms {

const entry::FormDesc& W2GDesc();
const entry::RecordRulesDesc& W2GRules();

// Registers the window's factory for its form-type row.
void RegisterWindows();

}  // namespace W2GForms
