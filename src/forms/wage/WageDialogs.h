#pragma once
// The wage family's long-lived dialogs, made at start-up through the dialog registry.
namespace WageForms {

void RegisterDialogs();

}  // namespace WageForms
