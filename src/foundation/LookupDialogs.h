#pragma once
// The data module's two lookup dialogs, the "taxpayer database": recipients
// of the IRS forms (Recipient) and employees of the W-2 forms (Employee). Each
// is the shared lookup dialog over the open lookup table, with a "Delete"
// button that asks before deleting the highlighted row and a "Help" button.
#include "platform/ui/SearchDialog.h"

#include <functional>
#include <memory>

namespace LookupDialogs {

// The help topic of the "Help" buttons.
inline constexpr int kLookupHelpTopic = 1720;
// Shows a help topic; set by the help service (nothing happens without it).
inline std::function<void(int topic)> ShowHelpTopic;

ui::LookupDescription RecipientLookupDescription();
ui::LookupDescription EmployeeLookupDescription();

// The dialogs, set up on their tables (which must be open while they run).
std::unique_ptr<ui::SearchDialog> CreateRecipientLookup(db::Table& recipient, QWidget* parent = nullptr);
std::unique_ptr<ui::SearchDialog> CreateEmployeeLookup(db::Table& employee, QWidget* parent = nullptr);

// Runs a lookup dialog; true when a row was chosen (the table stands on it).
bool RunRecipientLookup(db::Table& recipient, QWidget* parent = nullptr);
bool RunEmployeeLookup(db::Table& employee, QWidget* parent = nullptr);

}  // namespace LookupDialogs
