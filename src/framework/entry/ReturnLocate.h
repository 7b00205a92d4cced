#pragma once
// Finding returns in an entry window, apart from the window: the Locate
// dialog over a second cursor on the returns table, the corrections locator
// of a corrections client, and the small rules of the correction and state
// boxes. The window wires its controls to these.
#include "framework/entry/EntryFrame.h"
#include "platform/ui/DBGrid.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class TTaxChild;

namespace db {
class Table;
}

namespace ui {
class SearchDialog;
}

namespace ReturnLocate {

inline constexpr int kHelpTopic = 624;

// The Locate dialog's grid columns, as the form describes them.
std::vector<ui::GridColumn> Columns(const std::vector<entry::Column>& columns);
// Makes a search dialog the Locate dialog of an entry window. edit runs when
// the operator chose "&Edit" (the dialog is closing with OK).
void SetupDialog(ui::SearchDialog& dialog, const std::vector<entry::Column>& columns, std::function<void()> edit);

// One Locate: the shadow cursor opened on the form's table, searched by the
// index kept in the window's LocateIndexName, the form moved to the row
// chosen, and opened for editing when the window asked for it.
void Run(TTaxChild& child, db::Table& form, db::Table& shadow, ui::SearchDialog& dialog);

// The Locator shows only while a return is added for a corrections client
// that names a source filer.
bool LocatorVisible(bool inserting, bool correctionsClient, const QString& sourceId);
// The Locator's click: by the correction box checked on the new return, the
// source filer's returns to copy from (message 557 when neither is checked).
void RunCorrectionsLocator(TTaxChild& child);
// A return is never both: checking one correction box clears the other.
void ExclusiveCorrection(db::Table& form, bool correctedGChecked);
// The same for any two flags of which at most one is ticked: while the row
// is edited, a ticked `checked` clears `other`.
void ExclusiveFlag(db::Table& form, const QString& checked, const QString& other);

// What the CFSP box becomes when the state of a new return is typed: the
// state when it files with the combined federal/state program, else empty;
// nullopt when the box is left as it is.
std::optional<QString> CfspForState(const QString& state, bool correctionsClient, bool adding, bool importing);

}  // namespace ReturnLocate
