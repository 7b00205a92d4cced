// Totals: the sums of the money boxes, the count and the hash of the TINs,
// shown in the window's own boxes, or, for the 1096, left in the three
// fields the transmittal prints.
#include "framework/entry/EntryWindow.h"

#include "foundation/BulkJob.h"
#include "foundation/StringTable.h"
#include "foundation/Vexa.h"
#include "framework/entry/ReturnsTotals.h"
#include "platform/ui/DataSource.h"
#include "foundation/MainWindowLink.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>
#include <QScreen>

namespace {

const QString kComputingTotals = QStringLiteral("Computing totals...");
// ConfirmQuestion adds the question mark.
const QString kScreenPrintQuestion = QStringLiteral("Would you like a screen print of these totals");

}  // namespace

void TEntryWindow::BindTotalsCommands() { BindMenu(QStringLiteral("muMainFileTotals"), [this] { muMainFileTotalsClick(); }); }

void TEntryWindow::muMainFileTotalsClick()
{
    db::Table* returns = FormDataSet();
    if (!returns || !returns->Active() || TotalsBusy)
        return;
    const bool forSummary = SummaryTotalsBusy;
    ReturnCount = 0;
    TotalsBusy = true;
    auto focusTIN = [this] {
        if (QWidget* tin = Control(QStringLiteral("edTIN")))
            tin->setFocus(Qt::OtherFocusReason);
    };
    focusTIN();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QProgressBar* meter = Main::Window().Meter();
    const int rows = int(returns->RecordCount());
    if (meter) {
        meter->setRange(0, std::max(rows, 1));
        meter->setValue(0);
        meter->setVisible(true);
        Main::Window().ProgressMessage(kComputingTotals, windowTitle(), 500, rows);
    }
    const auto cleanUp = qScopeGuard([&] {
        Main::Window().ShowMessage(QString(), QString());
        if (RzDBStateStatus1)
            RzDBStateStatus1->setVisible(true);
        QApplication::restoreOverrideCursor();
        TotalsBusy = false;
        SummaryTotalsBusy = false;
        if (meter)
            meter->setVisible(false);
        focusTIN();
    });

    const ReturnsTotals::Columns columns = ReturnsTotals::ColumnsOf(Desc());
    // The window answers while the rows are summed; Escape stops the run,
    // which then shows nothing and, in summary mode, ends the print it serves.
    BulkJob job([meter](qint64 read) {
        if (meter)
            meter->setValue(int(read));
    });
    const ReturnsTotals::Result result =
        ReturnsTotals::Compute(*returns, columns, forSummary, [&job](qint64 read) { return job.Step(read); });
    job.Finish();
    ReturnCount = result.returnCount;
    FederalWithheldTotal = result.federalWithheld;
    TotalAmountReported = result.totalReported;
    if (forSummary) {
        FormTotals(true, nullptr);
        return;
    }

    // The boxes show the totals through a row that lives in memory only: the
    // returns table is never written, even when the file is locked.
    if (RzDBStateStatus1)
        RzDBStateStatus1->setVisible(false);
    ui::DataSource* source = FormDataSource();
    ReturnsTotals::ScratchRow scratch(*returns, columns, result);
    FormTotals(false, &scratch.Table());
    if (source)
        source->SetDataSet(&scratch.Table());
    const auto showReturns = qScopeGuard([source, returns] {
        if (source)
            source->SetDataSet(returns);
    });
    QApplication::restoreOverrideCursor();
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const QPoint place = TotalsPlace();
    Main::Window().ShowMessage(QString(), QString());
    // It asks the operator to review the totals in the boxes: it leaves them in view.
    QRect amounts;
    for (const entry::Box& box : desc_.boxes)
        for (const entry::Entry& e : box.entries)
            if (e.kind == entry::Kind::Money)
                if (const QWidget* control = Control(e.control); control && control->isVisible())
                    amounts |= QRect(control->mapToGlobal(QPoint(0, 0)), control->size());
    Vexa::InfoMessage(StringTable::Fmt(559, {ReturnCount, QString::number(result.tinHash)}), place.x(), place.y(),
                      amounts);

    if (Vexa::ConfirmQuestion(kScreenPrintQuestion)) {
        if (lbRecNo)
            lbRecNo->setText(StringTable::Fmt(144, {ReturnCount}));
        PrintWindowPicture(QString());
    }
}

QPoint TEntryWindow::TotalsPlace() const
{
    // Beside the recipient's name (the W-2's control number), or in the corner
    // of the screen when that is off it or too near its edge.
    if (const QWidget* panel = Control(desc_.totalsPanel); panel && screen())
        return ReturnsTotals::SummaryPlace(mapToGlobal(QPoint(panel->x() + 5, panel->y())), screen()->size());
    return {1, 1};
}
