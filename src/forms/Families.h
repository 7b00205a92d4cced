#pragma once
// The one list of the form families. Each family registers its entry windows
// with the shell's opener here, so the shell itself knows no form's class.

namespace Families {

// Registers every family's windows; run once before the main window is made.
void RegisterWindows();

}  // namespace Families
