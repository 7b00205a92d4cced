#pragma once
// The 5498-ESA window: Coverdell ESA contributions, one return per
// beneficiary. Its description and the rules of its returns.
#include "framework/entry/EntryForm.h"
#include "framework/entry/RecordRules.h"

namespace F5498Forms {

const entry::FormDesc& Desc5498ESA();

}  // namespace F5498Forms
