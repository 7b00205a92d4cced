/*
 * Adapts a db::Table to the notes editor's data-set interface and runs the notes window modally.
 * TMemoDialog's settings go straight into TMemodg::Setup, and the result tells whether OK closed
 * the window.
 */
#include "framework/dialogs/MemoDialog.h"

#include "framework/dialogs/Memodlg.h"
#include "platform/db/Table.h"
#include "platform/ui/ModalRunner.h"

TMemoDataSet::TDataSetState TTableMemoDataSet::State() const
{
    // Any table state other than edit or insert maps to browse, so the editor treats the row as
    // not being edited.
    switch (table_.State()) {
    case db::dsEdit:
        return dsEdit;
    case db::dsInsert:
        return dsInsert;
    default:
        return dsBrowse;
    }
}

void TTableMemoDataSet::Edit() { table_.Edit(); }

void TTableMemoDataSet::Cancel() { table_.Cancel(); }

QString TTableMemoDataSet::FieldText(const QString& field) const { return table_.FieldByName(field).AsString(); }

void TTableMemoDataSet::SetFieldText(const QString& field, const QString& text)
{
    table_.FieldByName(field).SetAsString(text);
}

bool TMemoDialog::Execute()
{
    TMemodg dlg;
    dlg.Setup(DataSet, NoteField, Caption, HelpContext, RegIniFile, ReadOnly);
    return ui::RunModal(&dlg) == QDialog::Accepted;
}
