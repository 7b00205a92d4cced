#pragma once
// What the 1099-R's description offers of filing, imports, roll forward and
// its comma-separated files, each defined by its own unit beside this one.
#include "framework/entry/EntryForm.h"

namespace RFiling {

// Hangs the filing, the imports, the roll forward and the files on the 1099-R's description.
void Describe(entry::FormDesc& d);

}  // namespace RFiling
