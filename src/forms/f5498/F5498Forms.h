#pragma once
// The 5498 family: the 5498 window's description and the rules of its
// returns, and the registration of the family's windows (5498, 5498-ESA
// and 5498-SA).
#include "framework/entry/EntryForm.h"
#include "framework/entry/RecordRules.h"

namespace F5498Forms {

const entry::FormDesc& Desc5498();
const entry::RecordRulesDesc& Rules5498();

void RegisterWindows();

}  // namespace F5498Forms
