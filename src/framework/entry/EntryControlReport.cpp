// File > Control Report: the form's control report over the window's returns
// in their current order, previewed (print optional) or printed at once on
// the report printer of the printer type.
#include "framework/entry/EntryWindow.h"

#include "framework/reports/ControlReport.h"
#include "platform/db/Table.h"
#include "foundation/MainWindowLink.h"

#include <QApplication>
#include <QScopeGuard>
#include <QToolBar>
#include <memory>

void TEntryWindow::BindControlReportCommands()
{
    BindMenu(QStringLiteral("muMainFilePrintControl"), [this] { muMainFilePrintControlClick(); });
}

void TEntryWindow::muMainFilePrintControlClick()
{
    const entry::ControlReportDesc* control = desc_.controlReport;
    // One run at a time: the preview keeps the window's events going.
    if (!control || *control->instance)
        return;
    RequireFilerType();
    // A report limited to a period keeps the table limited until the report is freed.
    std::optional<DateRangeFilter::Choice> period;
    std::unique_ptr<DateRangeFilter::Applied> limited;
    if (control->askRange) {
        period = control->askRange(this, *control);
        if (!period)
            return;
        limited = std::make_unique<DateRangeFilter::Applied>(
            Returns(), period->filter, period->noReturns.isEmpty() ? control->noReturnsInRange : period->noReturns);
    }
    SelectReportPrinter();
    const bool printNow = AskControlReportOptions();

    db::Table& returns = Returns();
    if (returns.State() == db::dsEdit || returns.State() == db::dsInsert)
        returns.Post();
    if (returns.State() == db::dsEdit || returns.State() == db::dsInsert)
        returns.Cancel();

    std::unique_ptr<TrptControlReport> report = control->create(returns, ClientRow());
    report->SetTruncateTIN(TruncateReportTINs);
    if (period)
        report->Periods = period->periods;
    RunReport(printNow, [&] { report->Print(); }, [&] { report->Preview(); }, [&] {
        report.reset();
        limited.reset();
    });
}

void TEntryWindow::RunReport(bool printNow, const std::function<void()>& print, const std::function<void()>& preview,
                             const std::function<void()>& release)
{
    db::Table& returns = txForm();
    QApplication::setOverrideCursor(printNow ? Qt::BusyCursor : Qt::WaitCursor);
    bool cursorSet = true;
    const db::Bookmark mark = returns.GetBookmark();
    QToolBar* toolbar = Main::Window().RecordToolBar();
    if (toolbar)
        toolbar->setEnabled(false);
    returns.DisableControls();
    SetPrintingBusy(true);

    // Whatever the preview or the printer did, the window comes back as it was.
    const auto restore = qScopeGuard([&] {
        SetPrintingBusy(false);
        returns.EnableControls();
        if (toolbar)
            toolbar->setEnabled(true);
        // Freeing a register takes its filter off; only then is every return there to go back to.
        release();
        if (mark.IsValid() && returns.BookmarkValid(mark))
            returns.GotoBookmark(mark);
        else
            returns.Refresh();
        if (cursorSet)
            QApplication::restoreOverrideCursor();
        if (returns.State() == db::dsEdit)
            returns.Cancel();
        FocusTINEdit();
    });
    if (printNow) {
        print();
    } else {
        QApplication::restoreOverrideCursor();
        cursorSet = false;
        preview();
    }
}
