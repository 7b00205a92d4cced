/*
 * Builds the two lookup dialogs over the recipient and employee tables. Each description lists the
 * grid's columns (field, width, caption) and the two extra buttons. The shared setup applies that
 * description to a search dialog on the table. WireButtons then attaches one button handler, given
 * a function that names the highlighted row for the delete prompt. The Run functions create a
 * dialog, execute it and destroy it as soon as the call returns.
 */
#include "foundation/LookupDialogs.h"

#include "foundation/Vexa.h"

namespace LookupDialogs {

namespace {

// The order matters: WireButtons treats index 0 as Delete and 1 as Help, so reordering or
// inserting here changes which action each button runs. Both descriptions share this list.
const QStringList kUserButtons{QStringLiteral("Delete"), QStringLiteral("Help")};

// "Delete" asks with the row's name, then deletes it; "Help" shows the topic.
void WireButtons(ui::SearchDialog& dialog, std::function<QString(db::Table&)> nameOf)
{
    // nameOf is moved into the handler, which outlives this call; the handler works on the dialog
    // passed in at click time rather than a captured one.
    dialog.OnUserButton = [nameOf = std::move(nameOf)](ui::SearchDialog& dlg, int button) {
        db::Table* t = dlg.SearchTable();
        if (button == 0) {
            // Without an open, non-empty table there is nothing to delete, so no prompt is shown.
            if (!t || !t->Active() || t->IsEmpty())
                return;
            if (Vexa::ConfirmDelete(nameOf(*t), true))
                t->Delete();
        } else if (button == 1 && ShowHelpTopic) {
            // When no help service has set ShowHelpTopic, the Help click does nothing.
            ShowHelpTopic(kLookupHelpTopic);
        }
    };
}

}  // namespace

ui::LookupDescription RecipientLookupDescription()
{
    ui::LookupDescription d;
    d.objectName = QStringLiteral("RecipientLookup");
    d.columns = {
        {QStringLiteral("TIN"), 11, QStringLiteral("Taxpayer ID")},
        {QStringLiteral("Name1"), 30, QStringLiteral("Name")},
        {QStringLiteral("Street"), 30, QStringLiteral("Street")},
        {QStringLiteral("Apartment"), 6, QStringLiteral("Apt.")},
        {QStringLiteral("City"), 19, QStringLiteral("City")},
        {QStringLiteral("State"), 2, QStringLiteral("State")},
        {QStringLiteral("Zip"), 5, QStringLiteral("Zip")},
        {QStringLiteral("Withhold"), 3, QStringLiteral("WH"), false, true},
    };
    // Recipients can be edited in the grid; employees cannot.
    d.editable = true;
    d.userButtons = kUserButtons;
    return d;
}

ui::LookupDescription EmployeeLookupDescription()
{
    ui::LookupDescription d;
    d.objectName = QStringLiteral("EmployeeLookup");
    d.columns = {
        {QStringLiteral("TIN"), 11, QStringLiteral("SSN")},
        {QStringLiteral("LastName"), 20, QStringLiteral("LastName")},
        {QStringLiteral("FirstName"), 15, QStringLiteral("FirstName")},
        {QStringLiteral("MiddleInitial"), 1, QStringLiteral("MiddleInitial")},
        {QStringLiteral("Suffix"), 4, QStringLiteral("Suffix")},
        {QStringLiteral("City"), 19, QStringLiteral("City")},
        {QStringLiteral("State"), 2, QStringLiteral("State")},
        {QStringLiteral("Zip"), 5, QStringLiteral("Zip")},
    };
    d.editable = false;
    d.userButtons = kUserButtons;
    return d;
}

std::unique_ptr<ui::SearchDialog> CreateRecipientLookup(db::Table& recipient, QWidget* parent)
{
    auto dialog = std::make_unique<ui::SearchDialog>(parent);
    ui::SetupLookupDialog(*dialog, recipient, RecipientLookupDescription());
    // The delete prompt names the recipient by its trimmed Name1 field.
    WireButtons(*dialog, [](db::Table& t) { return t.FieldByName(QStringLiteral("Name1")).AsString().trimmed(); });
    return dialog;
}

std::unique_ptr<ui::SearchDialog> CreateEmployeeLookup(db::Table& employee, QWidget* parent)
{
    auto dialog = std::make_unique<ui::SearchDialog>(parent);
    ui::SetupLookupDialog(*dialog, employee, EmployeeLookupDescription());
    WireButtons(*dialog, [](db::Table& t) {
        // Gives "First Last", e.g. "Ann " and " Lee" become "Ann Lee"; with an empty first name
        // the result starts with a space.
        return t.FieldByName(QStringLiteral("FirstName")).AsString().trimmed() + QLatin1Char(' ') +
               t.FieldByName(QStringLiteral("LastName")).AsString().trimmed();
    });
    return dialog;
}

bool RunRecipientLookup(db::Table& recipient, QWidget* parent)
{
    // The dialog lives only for this statement: it is destroyed after Execute returns, and the
    // result is whether a row was chosen.
    return CreateRecipientLookup(recipient, parent)->Execute();
}

bool RunEmployeeLookup(db::Table& employee, QWidget* parent)
{
    return CreateEmployeeLookup(employee, parent)->Execute();
}

}  // namespace LookupDialogs
