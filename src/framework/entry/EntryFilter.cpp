/*
 * The window's Tools commands that act on many returns at once: marking filtered returns void
 * through SQL, assigning account numbers, opening address verification for the current row, and
 * copying every row to a shared lookup. Each command does nothing when the form's table is missing
 * or closed, and the bulk ones ask the operator to confirm before anything changes. BulkRun
 * brackets the work with the busy flag, hourglass and detached controls, and gives them back from
 * its destructor. Row-by-row commands go through RunRowUpdate, which adds MeterRun's progress
 * meter and a per-row callback that can stop the run.
 */
#include "framework/entry/AccountNumbers.h"
#include "framework/entry/EntryWindow.h"
#include "framework/entry/FilterDlg.h"
#include "framework/entry/FilterSql.h"
#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ModalRunner.h"
#include "foundation/MainWindowLink.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QTextDocument>
#include <exception>

namespace {

const QString kFilterCrLf = QStringLiteral("\r\n");
const QString kFilteringConstraints = QStringLiteral(" Filtering Constraints");
const QString kVoidsCleared = QStringLiteral("All VOID indicators will be cleared!");
const QString kFilteredVoid = QStringLiteral("Filtered records will be marked VOID!");
const QString kApplyingFilter = QStringLiteral("Applying filter...");
const QString kAccountsDone = QStringLiteral("Account assignment complete.");
const QString kTaxpayersDone = QStringLiteral("Update complete.");
// The filter shows the main window's balloon from this many returns on.
constexpr int kFilterBalloonThreshold = 10000;

// The frame of a bulk command of the window: busy, hourglass, controls off;
// everything given back when it ends, however it ends.
class BulkRun {
public:
    BulkRun(TEntryWindow& window, db::Table& table) : window_(window), table_(table)
    {
        window_.BulkUpdateBusy = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        table_.DisableControls();
    }
    // Runs on normal exit and during exception unwinding, so a failed command still clears the
    // busy flag, restores the cursor and reattaches the controls; focus goes to edTIN only when
    // the window has that control.
    ~BulkRun()
    {
        window_.BulkUpdateBusy = false;
        table_.EnableControls();
        QApplication::restoreOverrideCursor();
        if (QWidget* tin = window_.Control(QStringLiteral("edTIN")))
            tin->setFocus();
    }
    BulkRun(const BulkRun&) = delete;
    BulkRun& operator=(const BulkRun&) = delete;

private:
    TEntryWindow& window_;
    db::Table& table_;
};

// The main window's meter over the rows of a row-by-row command.
class MeterRun {
public:
    explicit MeterRun(int rows) : meter_(Main::Window().Meter())
    {
        if (!meter_)
            return;
        // qMax keeps the range at least 0..1, so an empty table (0 rows) does not give Qt's 0..0
        // range, which shows a busy indicator instead of progress.
        meter_->setRange(0, qMax(rows, 1));
        meter_->setValue(0);
        meter_->setVisible(true);
    }
    ~MeterRun()
    {
        if (meter_)
            meter_->setVisible(false);
    }
    MeterRun(const MeterRun&) = delete;
    MeterRun& operator=(const MeterRun&) = delete;

    // One call per row visited: after 250 rows of a 1000-row table the meter reads 250 of 1000.
    void Step()
    {
        if (meter_)
            meter_->setValue(meter_->value() + 1);
    }

private:
    QProgressBar* meter_;
};

}  // namespace

void TEntryWindow::BindFilterCommands()
{
    BindMenu(QStringLiteral("muMainToolsFilterRecords"), [this] { ui::Guard([this] { muMainToolsFilterRecordsClick(); }); });
    BindMenu(QStringLiteral("muMainToolsAssign"), [this] { ui::Guard([this] { muMainToolsAssignClick(); }); });
    BindMenu(QStringLiteral("muMainToolsAddressVerification"),
             [this] { ui::Guard([this] { muMainToolsAddressVerificationClick(); }); });
    BindMenu(QStringLiteral("muMainToolsUpdateTaxpayerDatabase"),
             [this] { ui::Guard([this] { muMainToolsUpdateTaxpayerDatabaseClick(); }); });
}

void TEntryWindow::muMainToolsFilterRecordsClick()
{
    db::Table* table = FormDataSet();
    if (!table || !table->Active())
        return;
    TfmFilterDialog& dialog = FilterDialog();
    dialog.setWindowTitle(windowTitle() + kFilteringConstraints);
    dialog.Reset();
    // Only currency fields of kind Data are offered as amounts to filter on.
    for (int i = 0; i < table->FieldCount(); ++i) {
        const db::Field& field = table->Fields(i);
        if (field.DataType() == db::FieldType::Currency && field.Kind() == db::FieldKind::Data)
            dialog.AddField(field.FieldName());
    }
    const entry::FilterTypes& types = desc_.frameData.filterTypes;
    // The type list is filled only when the form defines filter types; its first entry, the "all"
    // text, carries an empty code.
    if (!types.items.isEmpty()) {
        dialog.cbType->addItem(types.all, QString());
        for (const QString& item : types.items)
            dialog.cbType->addItem(entry::ItemText(item), entry::ItemCode(item));
        dialog.cbType->setToolTip(types.hint);
        dialog.cbType->setCurrentIndex(0);
    }
    if (ui::RunModal(&dialog) != QDialog::Accepted)
        return;
    // Both options give two lines joined by CR LF; neither gives an empty warning, which is still
    // passed to ConfirmProceed.
    QString warning;
    if (dialog.ClearVoidsChecked())
        warning = kVoidsCleared;
    if (!dialog.memoFilter->document()->isEmpty())
        warning += (warning.isEmpty() ? QString() : kFilterCrLf) + kFilteredVoid;
    if (!Vexa::ConfirmProceed(warning))
        return;
    const QString filter = dialog.BuildFilter();
    Main::Window().ProgressMessage(kApplyingFilter, windowTitle(), kFilterBalloonThreshold, int(table->RecordCount()));
    // The failure is held until BulkRun has gone out of scope, so the refresh and the clearing of
    // the message still happen before it is rethrown; a direct throw would skip both.
    std::exception_ptr failure;
    {
        BulkRun run(*this, *table);
        try {
            RetryWhileLocked([&] { FilterSql::MarkVoids(*QLDM, table->TableName(), dialog.ClearVoidsChecked(), filter); });
        } catch (...) {
            failure = std::current_exception();
        }
    }
    table->Refresh();
    Main::Window().ClearMessage();
    if (failure)
        std::rethrow_exception(failure);
}

void TEntryWindow::muMainToolsAssignClick()
{
    db::Table* table = FormDataSet();
    if (!table || !table->Active())
        return;
    if (!Vexa::ConfirmProceed(QStringLiteral("A unique 10 character account number will be assigned to each ") +
                              RecipientNoun + QStringLiteral(" ") + kFilterCrLf +
                              QStringLiteral("for whom an account number has not already been assigned.")))
        return;
    // AssignRow's boolean answer for each row is returned to RowUpdate::Run.
    RunRowUpdate([table] { return AccountNumbers::AssignRow(*table); });
    Vexa::InfoMessage(kAccountsDone);
}

void TEntryWindow::muMainToolsAddressVerificationClick()
{
    if (db::Table* table = FormDataSet(); table && table->Active())
        AddressVerification::Open(AddressVerification::OfCurrentRow(*table));
}

void TEntryWindow::muMainToolsUpdateTaxpayerDatabaseClick()
{
    db::Table* table = FormDataSet();
    if (!table || !table->Active())
        return;
    if (!Vexa::ConfirmProceed(QStringLiteral("Each ") + RecipientNoun +
                              QStringLiteral("'s record will be copied to the shared taxpayer database.")))
        return;
    // Each return goes to the shared lookup of its identity: a recipient's or an employee's.
    if (Rules().lookup == entry::IdentityLookup::Employee)
        RunRowUpdate([table] {
            // The row's Counter value identifies it in the employee lookup; this visit always
            // answers true.
            QLDM->SaveEmployeeLookup(*table, table->FieldByName(QStringLiteral("Counter")).AsInteger());
            return true;
        });
    else
        RunRowUpdate([table] { return AccountNumbers::UpdateTaxpayerRow(*QLDM, *table); });
    Vexa::InfoMessage(kTaxpayersDone);
}

RowUpdate::Result TEntryWindow::RunRowUpdate(const RowUpdate::Visit& visit, const std::function<bool()>& cancel,
                                             const QString& order)
{
    db::Table* table = FormDataSet();
    // No open table gives a default-constructed Result and visits nothing.
    if (!table || !table->Active())
        return {};
    BulkRun run(*this, *table);
    // The meter is sized from the row count at the start of the run.
    MeterRun meter(int(table->RecordCount()));
    return RowUpdate::Run(QLDM->ABSCYearDataBase, *table, visit, [&meter, &cancel] {
        meter.Step();
        // With no cancel callback every row goes on; with one, pending events are handled first so
        // a Cancel click can be seen, and a true from it stops the run.
        if (!cancel)
            return true;
        // The operator's Cancel reaches the run between two rows.
        QCoreApplication::processEvents();
        return !cancel();
    }, order);
}
