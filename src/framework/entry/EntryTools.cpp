// The Tools menu of an entry window: when each item is offered, the nine
// indicator commands, Print Window and Kill This File.
#include "framework/entry/EntryWindow.h"

#include "foundation/BulkJob.h"
#include "foundation/QLDMod.h"
#include "foundation/StringTable.h"
#include "foundation/Vexa.h"
#include "framework/reports/Prtwindlg.h"
#include "platform/db/Sql.h"
#include "platform/rtl/Exception.h"
#include "foundation/MainWindowLink.h"
#include "foundation/MainSettings.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QProgressBar>
#include <QScopeGuard>
#include <algorithm>
#include <climits>
#include <sqlite3.h>

namespace {

constexpr int kAllReturnsDeleted = 587;
constexpr int kUnableToErase = 1058;

enum class Offered { Always, Ready, ReadyOrdinaryClient, ReadyCorrectionsClient };

struct ToolsItem {
    const char* name;
    Offered offered;
};

// The items of the Tools menu and when each is offered. Ready: the table is
// browsing, writable and holds a return, and no import, bulk update or print
// run is going on; the corrections items follow the client's kind.
constexpr ToolsItem kToolsItems[] = {
    {"muMainToolsReprintAll", Offered::Ready},
    {"muMainToolsReprintNone", Offered::Ready},
    {"muMainToolsClear1096Indicators", Offered::Ready},
    {"muMainToolsSet1096Indicators", Offered::Ready},
    {"muMainToolsClearW3Indicators", Offered::Ready},
    {"muMainToolsSetW3Indicators", Offered::Ready},
    {"muMainToolsClearW3CIndicators", Offered::Ready},
    {"muMainToolsSetW3CIndicators", Offered::Ready},
    {"muMainToolsClearMagIndicators", Offered::Ready},
    {"muMainToolsSetMagIndicators", Offered::Ready},
    {"muMainToolsClearCorrectedIndicators", Offered::ReadyOrdinaryClient},
    {"muMainToolsSetCorrectedGIndicator", Offered::ReadyCorrectionsClient},
    {"muMainToolsSetCorrectedCIndicator", Offered::ReadyCorrectionsClient},
    {"muMainToolsPrintWindow", Offered::Always},
    {"muMainToolsKillThisFile", Offered::Ready},
    {"muMainToolsFilterRecords", Offered::ReadyOrdinaryClient},
    {"muMainToolsVerify", Offered::Ready},
    {"muMainToolsAddressVerification", Offered::Always},
    {"muMainToolsAssign", Offered::ReadyOrdinaryClient},
    {"muMainToolsUpdateTaxpayerDatabase", Offered::Ready},
};

}  // namespace

void TEntryWindow::BindToolsCommands()
{
    const std::pair<const char*, void (TEntryWindow::*)()> commands[] = {
        {"muMainToolsReprintAll", &TEntryWindow::muMainToolsReprintAllClick},
        {"muMainToolsReprintNone", &TEntryWindow::muMainToolsReprintNoneClick},
        {"muMainToolsClear1096Indicators", &TEntryWindow::muMainToolsClear1096IndicatorsClick},
        {"muMainToolsSet1096Indicators", &TEntryWindow::muMainToolsSet1096IndicatorsClick},
        {"muMainToolsClearW3Indicators", &TEntryWindow::muMainToolsClearW3IndicatorsClick},
        {"muMainToolsSetW3Indicators", &TEntryWindow::muMainToolsSetW3IndicatorsClick},
        {"muMainToolsClearW3CIndicators", &TEntryWindow::muMainToolsClearW3CIndicatorsClick},
        {"muMainToolsSetW3CIndicators", &TEntryWindow::muMainToolsSetW3CIndicatorsClick},
        {"muMainToolsClearMagIndicators", &TEntryWindow::muMainToolsClearMagIndicatorsClick},
        {"muMainToolsSetMagIndicators", &TEntryWindow::muMainToolsSetMagIndicatorsClick},
        {"muMainToolsClearCorrectedIndicators", &TEntryWindow::muMainToolsClearCorrectedIndicatorsClick},
        {"muMainToolsSetCorrectedGIndicator", &TEntryWindow::muMainToolsSetCorrectedGIndicatorClick},
        {"muMainToolsSetCorrectedCIndicator", &TEntryWindow::muMainToolsSetCorrectedCIndicatorClick},
        {"muMainToolsPrintWindow", &TEntryWindow::muMainToolsPrintWindowClick},
        {"muMainToolsKillThisFile", &TEntryWindow::muMainToolsKillThisFileClick},
    };
    for (const auto& entry : commands) {
        const QString item = QLatin1String(entry.first);
        const auto command = entry.second;
        // A short-cut or a second click must not run an item the menu would not offer now.
        BindMenu(item, [this, item, command] {
            if (ToolsMenuStates().value(item))
                (this->*command)();
        });
    }
    for (QMenu* menu : Menus())
        if (menu->objectName() == QLatin1String("muMainTools"))
            connect(menu, &QMenu::aboutToShow, this, [this] { muMainToolsClick(); });
}

QHash<QString, bool> TEntryWindow::ToolsMenuStates()
{
    db::Table* table = FormDataSet();
    const bool ready = table && table->State() == db::dsBrowse && !ImportBusy && !BulkUpdateBusy && !ReportBusy &&
                       table->CanModify() && table->RecordCount() > 0;
    const bool corrections = FilesCorrections();
    QHash<QString, bool> states;
    for (const ToolsItem& item : kToolsItems) {
        bool offered = true;
        switch (item.offered) {
        case Offered::Always: break;
        case Offered::Ready: offered = ready; break;
        case Offered::ReadyOrdinaryClient: offered = ready && !corrections; break;
        case Offered::ReadyCorrectionsClient: offered = ready && corrections; break;
        }
        states.insert(QLatin1String(item.name), offered);
    }
    return states;
}

void TEntryWindow::muMainToolsClick()
{
    const QHash<QString, bool> states = ToolsMenuStates();
    for (const ToolsItem& item : kToolsItems)
        if (item.offered != Offered::Always)
            if (QAction* action = MenuAction(QLatin1String(item.name)))
                action->setEnabled(states.value(QLatin1String(item.name)));
}

// ---- indicator commands ------------------------------------------------------------------------

void TEntryWindow::FocusTINEdit()
{
    // A form whose returns start elsewhere (the W-2c's name) goes back there.
    if (QWidget* edit = Control(desc_.startBox.isEmpty() ? QStringLiteral("edTIN") : desc_.startBox))
        edit->setFocus();
}

void TEntryWindow::RunWorkUpdate()
{
    if (WorkUpdate().IsEmpty())
        return;
    db::Query& query = QLDM->ABSWorkQuery;
    const IndicatorSql::Bound bound = IndicatorSql::Bind(query.GetDatabase(), WorkUpdate());

    db::Table* table = FormDataSet();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (table)
        table->DisableControls();
    BulkUpdateBusy = true;
    // Runs whether the statement went through or not: a failed one is rolled back.
    const auto finish = [this, table] {
        QLDM->RollbackTransaction();
        BulkUpdateBusy = false;
        if (table)
            table->EnableControls();
        QApplication::restoreOverrideCursor();
        if (table)
            table->Refresh();
        FocusTINEdit();
    };
    // One statement over a large table would hold the window for seconds:
    // it runs over the rows a slice at a time, in the one transaction, with
    // the window answering between slices and Escape undoing the whole run.
    QProgressBar* meter = Main::Window().Meter();
    const auto hideMeter = qScopeGuard([meter] {
        if (meter)
            meter->setVisible(false);
    });
    try {
        RetryWhileLocked([&query, &bound, meter, this] {
            db::Database& database = query.GetDatabase();
            QLDM->StartTransaction();
            try {
                database.CheckNoOtherLocks(WorkUpdate().table);
                const qint64 rows = [&database, this] {
                    db::Statement last = database.Prepare(QStringLiteral("SELECT MAX(rowid) FROM ") +
                                                          db::Quote(database.CheckTableName(WorkUpdate().table)));
                    return last.Step() ? sqlite3_column_int64(last.get(), 0) : qint64(0);
                }();
                if (meter) {
                    meter->setRange(0, int(std::min<qint64>(rows, INT_MAX)));
                    meter->setValue(0);
                    meter->setVisible(true);
                }
                BulkJob job([meter](qint64 done) {
                    if (meter)
                        meter->setValue(int(std::min<qint64>(done, INT_MAX)));
                });
                const QString slice = bound.sql + QStringLiteral(" AND (rowid > ? AND rowid <= ?)");
                const bool done = job.Slices(rows, [&](qint64 from, qint64 to) {
                    QVariantList params = bound.params;
                    params << from << to;
                    database.ExecSQL(slice, params);
                });
                if (!done)
                    rtl::Abort();
                QLDM->CommitTransaction();
            } catch (...) {
                QLDM->RollbackTransaction();
                throw;
            }
        });
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

// A bulk change over a record another program is editing would be lost to
// that program's save ("modified by another user"), so it waits for it: the
// operator is asked Retry or Cancel as an edit of a locked record asks, and
// Cancel ends the command with nothing changed.
void TEntryWindow::RetryWhileLocked(const std::function<void()>& change)
{
    for (;;) {
        try {
            change();
            return;
        } catch (const db::EngineError& e) {
            if (e.Code() != db::kTableLocked && e.Code() != db::kRecordLocked)
                throw;
            db::DataAction action = db::daAbort;
            if (db::Table* table = FormDataSet())
                DataSetEditError(*table, e, action);
            if (action != db::daRetry)
                rtl::Abort();
        }
    }
}

void TEntryWindow::SetPrintedIndicators(bool value)
{
    BuildPrintedUpdateSQL(value);
    RunWorkUpdate();
}

void TEntryWindow::SetEfileIndicators(bool value)
{
    BuildEfileUpdateSQL(value);
    RunWorkUpdate();
}

void TEntryWindow::SetSummaryIndicators(bool value)
{
    BuildSummaryUpdateSQL(value);
    RunWorkUpdate();
}

void TEntryWindow::muMainToolsReprintAllClick()
{
    if (!ConfirmClearPrintIndicators())
        return;
    SetPrintedIndicators(false);
    FocusTINEdit();
}

void TEntryWindow::muMainToolsReprintNoneClick()
{
    if (!ConfirmSetPrintIndicators())
        return;
    SetPrintedIndicators(true);
    FocusTINEdit();
}

void TEntryWindow::muMainToolsClear1096IndicatorsClick()
{
    if (!ConfirmClear1096Indicators())
        return;
    SetSummaryIndicators(false);
    FocusTINEdit();
}

void TEntryWindow::muMainToolsSet1096IndicatorsClick()
{
    if (!ConfirmSet1096Indicators())
        return;
    SetSummaryIndicators(true);
    FocusTINEdit();
}

// The W-3's marks are the 1096's column under the W-3's name.
void TEntryWindow::muMainToolsClearW3IndicatorsClick()
{
    if (!ConfirmClearW3Indicators())
        return;
    SetSummaryIndicators(false);
    FocusTINEdit();
}

void TEntryWindow::muMainToolsSetW3IndicatorsClick()
{
    if (!ConfirmSetW3Indicators())
        return;
    SetSummaryIndicators(true);
    FocusTINEdit();
}

// The W-3c's marks are the same column under the W-3c's name.
void TEntryWindow::muMainToolsClearW3CIndicatorsClick()
{
    if (!ConfirmClearW3CIndicators())
        return;
    SetSummaryIndicators(false);
    FocusTINEdit();
}

void TEntryWindow::muMainToolsSetW3CIndicatorsClick()
{
    if (!ConfirmSetW3CIndicators())
        return;
    SetSummaryIndicators(true);
    FocusTINEdit();
}

void TEntryWindow::muMainToolsClearMagIndicatorsClick()
{
    if (!ConfirmClearEfileIndicators())
        return;
    SetEfileIndicators(false);
    FocusTINEdit();
}

void TEntryWindow::muMainToolsSetMagIndicatorsClick()
{
    if (!ConfirmSetEfileIndicators())
        return;
    SetEfileIndicators(true);
    FocusTINEdit();
}

void TEntryWindow::muMainToolsClearCorrectedIndicatorsClick()
{
    if (!ConfirmClearCorrectedIndicators())
        return;
    BuildClearCorrectedSQL();
    RunWorkUpdate();
}

void TEntryWindow::muMainToolsSetCorrectedGIndicatorClick()
{
    if (!ConfirmSetCorrGIndicators())
        return;
    BuildSetCorrectedSQL(QStringLiteral("G"));
    RunWorkUpdate();
}

void TEntryWindow::muMainToolsSetCorrectedCIndicatorClick()
{
    if (!ConfirmSetCorrCIndicators())
        return;
    BuildSetCorrectedSQL(QStringLiteral("C"));
    RunWorkUpdate();
}

// ---- Print Window and Kill This File ----------------------------------------------------------

void TEntryWindow::muMainToolsPrintWindowClick()
{
    PrintWindowPicture(Main::ReportPrinterName());
}

bool TEntryWindow::PrintWindowPicture(const QString& printer)
{
    std::vector<QWidget*> hidden;
    for (const QString& name : desc_.hiddenInPrint)
        if (QWidget* control = Control(name); control && control->isVisible()) {
            control->hide();
            hidden.push_back(control);
        }
    const auto showAgain = qScopeGuard([&hidden] {
        for (QWidget* control : hidden)
            control->show();
    });
    TPrintWindowDialog dialog(this);
    dialog.Printer = printer;
    return dialog.Execute();
}

void TEntryWindow::muMainToolsKillThisFileClick()
{
    if (!Vexa::ConfirmDeleteClientReturns())
        return;
    db::Table* table = FormDataSet();
    if (!table)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    table->DisableControls();
    table->Close();
    // Every return goes, or none does. A large table is emptied a b-tree at
    // a time, the window answering in between; Escape keeps every return.
    bool erased = false;
    bool cancelled = false;
    try {
        QLDM->StartTransaction();
        db::Database& database = table->GetDatabase();
        const QString name = database.CheckTableName(table->TableName());
        const qint64 rows = [&database, &name] {
            db::Statement last = database.Prepare(QStringLiteral("SELECT MAX(rowid) FROM ") + db::Quote(name));
            return last.Step() ? sqlite3_column_int64(last.get(), 0) : qint64(0);
        }();
        BulkJob job;
        cancelled = !database.EmptyTableInSteps(name, [&](int done, int steps) { return job.Step(rows * done / steps); });
        // The commit's fsync would hold the window as long as the disk takes;
        // an Escape heard meanwhile still keeps every return.
        if (!cancelled)
            cancelled = !job.WriteBackDatabase(database.FileName());
        if (!cancelled) {
            QLDM->CommitTransaction();
            erased = true;
        }
    } catch (const std::exception&) {
        // Reported below, once the table is back, as the erase that failed.
    }
    if (!erased)
        QLDM->RollbackTransaction();
    table->EnableControls();
    QApplication::restoreOverrideCursor();
    table->Open();
    FocusTINEdit();
    if (cancelled)
        rtl::Abort();
    if (!erased)
        Vexa::RaiseResError(kUnableToErase);
    // A form whose window shows figures of the return on screen beside its
    // boxes clears them through a new return that goes at once.
    if (desc_.killEndsWithInsert && table == &txForm()) {
        table->Insert();
        table->Cancel();
    }
    if (QLDMod::ShowMainMessage)
        QLDMod::ShowMainMessage(windowTitle(), StringTable::Load(kAllReturnsDeleted));
}
