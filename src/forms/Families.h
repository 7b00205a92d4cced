#pragma once
// The one list of the form families. Each family registers its entry windows
// and its long-lived dialogs here, so the shell itself knows no form's class;
// the program's entry runs both before start-up.

namespace Families {

// Registers every family's windows; run once before the main window is made.
void RegisterWindows();
// Registers every family's long-lived dialogs by class name; start-up makes
// them in its own order.
void RegisterDialogs();

}  // namespace Families
