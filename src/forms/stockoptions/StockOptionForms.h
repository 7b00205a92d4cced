#pragma once
// The stock-option windows: 3921 and 3922, registered with the shell's opener.

namespace StockOptionForms {

// Registers the windows' factories for their form-type rows.
void RegisterWindows();

}  // namespace StockOptionForms
