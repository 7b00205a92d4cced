#pragma once
// What the W-2G's description offers of filing, imports, roll forward and
// the tools, each defined by its own unit beside this one.
#include "framework/entry/EntryForm.h"

namespace W2GFiling {

// Hangs the filing, the imports, the roll forward and the tools on the W-2G's description.
void Describe(entry::FormDesc& d);

}  // namespace W2GFiling
