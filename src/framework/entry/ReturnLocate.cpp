/*
 * Runs the search dialog over a returns table and handles the correction marks of the return being
 * entered. Run opens a second cursor, shadow, on the form's table for the dialog's grid and keeps
 * the chosen index on the child window. When the dialog syncs, the form's own cursor moves to the
 * row with the same Counter. A scope guard restores the toolbar, the index name and the shadow
 * however the dialog ends. SetupDialog gives the dialog its columns and buttons. The correction
 * helpers keep CorrectedG and CorrectedC apart, open the source a correction is fetched from, and
 * choose the state code for the CFSP check.
 */
#include "framework/entry/ReturnLocate.h"

#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "foundation/LookupDialogs.h"
#include "framework/entry/fmTxChild.h"
#include "platform/db/Table.h"
#include "platform/ui/SearchDialog.h"

#include <QPushButton>
#include <QScopeGuard>

namespace ReturnLocate {

std::vector<ui::GridColumn> Columns(const std::vector<entry::Column>& columns)
{
    std::vector<ui::GridColumn> grid;
    for (const entry::Column& c : columns) {
        // Copies the field, width and title, plus the checkbox and date-picture settings.
        ui::GridColumn column{c.field, c.width, c.title};
        column.checkBox = c.checkBox;
        column.datePicture = c.datePicture;
        grid.push_back(column);
    }
    return grid;
}

void SetupDialog(ui::SearchDialog& dialog, const std::vector<entry::Column>& columns, std::function<void()> edit)
{
    dialog.setObjectName(QStringLiteral("LocateDialog"));
    dialog.SetCaption(QStringLiteral("Search"));
    dialog.SetColumns(Columns(columns));
    dialog.SetOkCancelVisible(true);
    dialog.SetSearchByVisible(true);
    dialog.SetGridEditable(true);
    dialog.SetMaxGridHeight(209);
    // Edit is button 0 and Help is button 1, the index the handler below tests.
    dialog.SetUserButtons({QStringLiteral("&Edit"), QStringLiteral("&Help")});
    dialog.OnInitDialog = [](ui::SearchDialog& d) { d.SetTitleButtons(true); };
    dialog.OnUserButton = [edit = std::move(edit)](ui::SearchDialog& d, int button) {
        if (button == 1) {
            if (LookupDialogs::ShowHelpTopic)
                LookupDialogs::ShowHelpTopic(kHelpTopic);
            return;
        }
        // Any button except Help accepts the dialog first and then calls edit.
        d.accept();
        if (edit)
            edit();
    };
}

void Run(TTaxChild& child, db::Table& form, db::Table& shadow, ui::SearchDialog& dialog)
{
    // The shadow is reopened on the form's table every time, with the form's read-only setting.
    shadow.Close();
    shadow.SetTableName(form.TableName());
    shadow.SetReadOnly(form.ReadOnly());
    shadow.Open();
    dialog.SetSearchTable(&shadow);
    // With no saved name, the form's current index is used.
    if (child.LocateIndexName.isEmpty())
        child.SetLocateIndexName(form.IndexName());
    // The kept name comes from the settings: only an index of the table is taken.
    const bool known = shadow.IndexNames().contains(child.LocateIndexName, Qt::CaseInsensitive);
    shadow.SetIndexName(known ? child.LocateIndexName : form.IndexName());

    child.SetToolbarFrozen(true);
    // The guard runs on every exit from Run, an exception included, so the toolbar is unfrozen and
    // the shadow closed even if Execute throws.
    const auto after = qScopeGuard([&] {
        child.SetToolbarFrozen(false);
        child.SetLocateIndexName(shadow.IndexName());
        // The dialog may have moved the window to the first or last return.
        child.UpdateNavigationButtons();
        shadow.Close();
        dialog.SetSearchTable(nullptr);
    });
    dialog.OnCloseDialog = [&child, &form](ui::SearchDialog&) {
        child.SetToolbarFrozen(false);
        // The grid writes through the second cursor: show its changes here too.
        if (form.State() == db::dsBrowse)
            form.Refresh();
    };
    dialog.OnSyncDataSets = [&child, &form](ui::SearchDialog& d) {
        try {
            // The Counter of the shadow's current row finds the same return in the form.
            form.Locate(QStringLiteral("Counter"), d.SearchTable()->FieldByName(QStringLiteral("Counter")).Value());
        } catch (const std::exception&) {
            // The row may have gone meanwhile; the window stays where it was.
        }
        if (child.EditAfterLocate) {
            // The flag is cleared before Edit so it applies to one sync only. If Edit fails,
            // Cancel is called on the form.
            child.SetEditAfterLocate(false);
            try {
                form.Edit();
            } catch (const std::exception&) {
                form.Cancel();
            }
        }
    };
    dialog.Execute();
}

bool LocatorVisible(bool inserting, bool correctionsClient, const QString& sourceId)
{
    // The locator shows only while inserting, for a corrections client, with a non-blank source
    // id.
    return inserting && correctionsClient && !sourceId.trimmed().isEmpty();
}

void RunCorrectionsLocator(TTaxChild& child)
{
    db::Table& form = *child.FormDataSet();
    // A G correction opens source 0 and fetches; nothing is copied here.
    if (form.FieldByName(QStringLiteral("CorrectedG")).AsBoolean()) {
        child.OpenCorrectionSource(0);
        child.ExecuteFetch();
        return;
    }
    // With neither mark set, resource error 557 is raised and no source is opened.
    if (!form.FieldByName(QStringLiteral("CorrectedC")).AsBoolean())
        Vexa::RaiseResError(557);
    child.OpenCorrectionSource(1);
    // The return is copied for correction only when the fetch reports success.
    if (child.ExecuteFetch())
        child.CopyReturnForCorrection(1);
}

void ExclusiveCorrection(db::Table& form, bool correctedGChecked)
{
    const QString checked = correctedGChecked ? QStringLiteral("CorrectedG") : QStringLiteral("CorrectedC");
    const QString other = correctedGChecked ? QStringLiteral("CorrectedC") : QStringLiteral("CorrectedG");
    ExclusiveFlag(form, checked, other);
}

void ExclusiveFlag(db::Table& form, const QString& checked, const QString& other)
{
    // Outside edit or insert state nothing is changed.
    if (form.State() != db::dsEdit && form.State() != db::dsInsert)
        return;
    // Only the other flag is cleared, and only when both flags are set.
    if (form.FieldByName(checked).AsBoolean() && form.FieldByName(other).AsBoolean())
        form.FieldByName(other).SetAsBoolean(false);
}

std::optional<QString> CfspForState(const QString& state, bool correctionsClient, bool adding, bool importing)
{
    const QString code = state.trimmed();
    // nullopt means no CFSP check applies: a corrections client, not adding, an import, or a
    // trimmed code that is not exactly two characters.
    if (correctionsClient || !adding || importing || code.size() != 2)
        return std::nullopt;
    // The code comes back when QLDM exists and calls it a CFSP state; otherwise the result is an
    // empty string.
    return QLDM && QLDM->IsCFSPState(code) ? code : QString();
}

}  // namespace ReturnLocate
