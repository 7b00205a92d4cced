#pragma once
// The 1099-CAP's returns in and out in bulk, as data: what Electronic
// Reporting hands to the writer, what the IRSTAX and text imports read back,
// what the roll forward carries, the export, print-and-mail and backup
// columns, and what Verify asks of a return.
#include "framework/entry/EntryForm.h"

namespace CapFiling {

// Hangs the filing, the imports, the roll forward, the files and Verify on the 1099-CAP's description.
void Describe(entry::FormDesc& d);

}  // namespace CapFiling
