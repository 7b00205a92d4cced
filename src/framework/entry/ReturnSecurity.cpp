/*
 * Helpers behind an entry window's per-return commands: hints and captions built from field
 * values, a notes editor run against the current row, a lock toggle that reopens the table, W-9
 * wording taken from the form type table, the Security menu's enabled items, and a lookup fill
 * that records a TIN-matching key. Each takes the window's TTaxChild and table as arguments and
 * keeps no state between calls.
 */
#include "framework/entry/ReturnSecurity.h"

#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "framework/dialogs/MemoDialog.h"
#include "framework/entry/fmTxChild.h"
#include "platform/db/Table.h"
#include "foundation/FormTypes.h"

#include <QScopeGuard>

namespace ReturnSecurity {

namespace {

// The zero date of the original runtime stands for "none recorded", as an empty date does.
bool Recorded(const QDate& date) { return date.isValid() && date != QDate(1899, 12, 30); }

}  // namespace

QString NotesHint(const QString& notes)
{
    return Vexa::NotBlank(notes) ? QStringLiteral("See Notes...|") : QStringLiteral("Notes...|");
}

QString NotesCaption(const QString& name1)
{
    const QString name = name1.trimmed();
    return name.isEmpty() ? QString() : QStringLiteral("Notes for ") + name;
}

void EditNotes(TTaxChild& child, db::Table& form, TMemoDialog& editor, const QString& nameColumn)
{
    // This is taken before the editor runs. Afterwards, only an edit that the notes themselves
    // started from browse state is posted; an edit already under way is left for the operator to
    // save.
    const bool browsing = form.State() == db::dsBrowse;
    TTableMemoDataSet notes(form);
    editor.DataSet = &notes;
    editor.NoteField = QStringLiteral("Notes");
    editor.Caption = NotesCaption(form.FieldByName(nameColumn).AsString());
    editor.HelpContext = kNotesHelp;
    editor.RegIniFile = QStringLiteral("QUILLANT");
    editor.ReadOnly = false;
    // The edit that the notes start is no change of the taxpayer id.
    child.SetSuppressTINWarning(true);
    {
        // The guard clears the suppression and detaches the editor from the local notes data set
        // even when Execute throws, so the editor never keeps a pointer to it past this block.
        const auto restore = qScopeGuard([&] {
            child.SetSuppressTINWarning(false);
            editor.DataSet = nullptr;
        });
        editor.Execute();
    }
    if (browsing && form.State() == db::dsEdit)
        form.Post();
}

QString LockHint(bool locked)
{
    return locked ? QStringLiteral("File is locked~(click to unlock)|") : QStringLiteral("File is unlocked~(click to lock)|");
}

void ToggleLock(TTaxChild& child, db::Table& form)
{
    if (form.State() != db::dsBrowse)
        Vexa::RaiseError(QStringLiteral("You must be in \"Browse\" mode to set/reset lock status"));
    child.ToggleFormLock(form.ReadOnly());
    // The bookmark is taken before Close so that the reopened table can go back to the same
    // return. If it no longer resolves, Refresh is the fallback.
    const db::Bookmark mark = form.GetBookmark();
    form.Close();
    const int row = child.FormRow();
    // A row outside the form type table leaves the read-only state as it was.
    if (row >= 0 && row < Main::kFormTypeCount)
        form.SetReadOnly(child.IsFormLocked(QLatin1String(Main::FormTypes[size_t(row)].Title)));
    form.Open();
    try {
        form.GotoBookmark(mark);
    } catch (const std::exception&) {
        form.Refresh();
    }
}

QString W9StatusText(const QDate& printed, const QString& form)
{
    if (!Recorded(printed))
        return QStringLiteral("Date ") + form + QStringLiteral(" was printed is unknown");
    return QStringLiteral("Form ") + form + QStringLiteral(" was printed on ") +
           printed.toString(QStringLiteral("MM/dd/yyyy"));
}

QString W9Form(int formRow)
{
    // This is true only for a row inside the table whose W9Pages begins with "W9S"; any other row,
    // including -1, gives "W-9".
    const bool student = formRow >= 0 && size_t(formRow) < Main::FormTypes.size() &&
                         QLatin1String(Main::FormTypes[size_t(formRow)].W9Pages).startsWith(QLatin1String("W9S"));
    return student ? QStringLiteral("W-9S") : QStringLiteral("W-9");
}

SecurityItems SecurityMenu(bool canModify, bool browsing, const QString& storedPassword)
{
    SecurityItems items;
    // Both stay false unless modifying is allowed and the table is browsing. Otherwise exactly one
    // is set, depending on whether a password is stored.
    if (canModify && browsing) {
        items.setPassword = !Vexa::NotBlank(storedPassword);
        items.clearPassword = !items.setPassword;
    }
    return items;
}

bool FillFromTaxpayerLookup(TTaxChild& child, db::Table& form)
{
    const bool filled = QLDM->FillFromRecipientLookup(form);
    // The result copied from the lookup belongs to this TIN and name: keep it at the post.
    if (form.State() == db::dsInsert)
        child.SetTINMatchKey(form.FieldByName(QStringLiteral("TINType")).AsString().trimmed() +
                             form.FieldByName(QStringLiteral("TIN")).AsString().trimmed() +
                             form.FieldByName(QStringLiteral("Name1")).AsString().trimmed());
    return filled;
}

}  // namespace ReturnSecurity
