#pragma once
// The three core 1099 windows: 1099-MISC, 1099-INT and 1099-DIV. Their
// descriptions, and their registration with the shell's opener.
#include "framework/entry/EntryForm.h"

namespace CoreForms {

const entry::FormDesc& MiscDesc();
const entry::FormDesc& IntDesc();
const entry::FormDesc& DivDesc();

// Registers the three windows' factories for their form-type rows (in
// CoreWindows.cpp, the one file of the family that includes the windows).
void RegisterWindows();

}  // namespace CoreForms
