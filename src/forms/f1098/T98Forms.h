#pragma once
// The 1098 family: the 1098, 1098-C, 1098-E and 1098-T windows.

namespace T98Forms {

// Registers each window of the family for its form-type row.
void RegisterWindows();

}  // namespace T98Forms
