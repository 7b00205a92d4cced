#pragma once
// The 5498-SA window: HSA, Archer MSA and Medicare Advantage MSA
// contributions, one return per participant. Its description.
#include "framework/entry/EntryForm.h"
#include "framework/entry/RecordRules.h"

namespace F5498Forms {

const entry::FormDesc& Desc5498SA();

}  // namespace F5498Forms
