// The dot-matrix and PCL print runs of the entry windows: the 1096 and the
// forms of the selected returns, laid out by the form's raw layouts. The
// option dialog of the path and the printer object are the Print Forms
// command's; the run reads its choices and cancel flag from the dialog.
//
// A return is marked printed only once the job that holds it has ended well:
// a cancelled run aborts its job, and nothing of it reaches the printer.
#include "framework/entry/EntryWindow.h"

#include "foundation/BulkJob.h"
#include "foundation/QLDMod.h"
#include "foundation/StringTable.h"
#include "foundation/Vexa.h"
#include "framework/entry/ReturnsTotals.h"
#include "platform/rtl/Exception.h"
#include "platform/sys/Services.h"
#include "platform/ui/Prompter.h"
#include "printing/Dotprt.h"
#include "printing/Lsrprt.h"
#include "printing/PrintGeometry.h"
#include "printing/RawLayouts.h"
#include "printing/VexaPrt.h"
#include "foundation/MainSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QCoreApplication>
#include <QScopeGuard>
#include <exception>

namespace {

const QString kPrinting = QStringLiteral("Printing ");
const QString kFormsPrinted = QStringLiteral("Total forms printed: ");
const QString kRawPrintingCopy = QStringLiteral("Printing copy ");

bool RawFlag(const db::Table& returns, const char* column)
{
    return returns.FieldByName(QLatin1String(column)).AsBoolean();
}

int Counter(const db::Table& returns) { return returns.FieldByName(QStringLiteral("Counter")).AsInteger(); }

// The return prints unless it is printed already or void.
bool Eligible(const db::Table& returns) { return !RawFlag(returns, "Printed") && !RawFlag(returns, "Void"); }

// Ends the job; true when it ended well: the run got through and the
// printer took the job.
bool EndJob(TGenericPrinter& printer, bool completed)
{
    return printer.EndJob() && completed;
}

QStringList RecipientBlock()
{
    const TRecipientAddressRecord& a = RecipientAddress;
    return {a.Line1, a.Line2, a.Line3, a.Line4, a.Line5, a.Line6};
}

}  // namespace

db::Table& TEntryWindow::Returns()
{
    db::Table* returns = FormDataSet();
    if (!returns || !returns->Active())
        rtl::Abort();
    return *returns;
}

void TEntryWindow::SetPrintingBusy(bool busy)
{
    // The busy flag of printing and reports: the returns table's rules and the
    // tool bar hold back while it is set.
    ReportBusy = busy;
}

bool TEntryWindow::AskPrintFilter()
{
    const auto begin = Desc().printGeometry->filter.beginCopies;
    return !begin || begin(*this, !SelectedBookmark.isEmpty());
}

bool TEntryWindow::PrintFilterSelects()
{
    const auto prints = Desc().printGeometry->filter.printsReturn;
    return !prints || prints(*this);
}

bool TEntryWindow::FirstReturnToPrint()
{
    db::Table& returns = Returns();
    if (SelectedBookmark.isEmpty()) {
        returns.First();
        return false;
    }
    returns.GotoBookmark(db::Bookmark::FromString(SelectedBookmark));
    return true;
}

void TEntryWindow::MarkReturnsPrinted(std::span<const db::Bookmark> printed)
{
    // One transaction: a run stopped part-way (or a killed program) leaves either
    // no return marked or every return whose forms went out.
    if (printed.empty())
        return;
    db::Table& returns = Returns();
    const db::Bookmark here = returns.GetBookmark();
    QLDM->StartTransaction();
    auto unfinished = qScopeGuard([] { QLDM->RollbackTransaction(); });
    // The window answers while the marks are written, but they are not
    // cancelled: their forms have gone to the printer.
    BulkJob job;
    job.OnEscape([] {});
    for (const db::Bookmark& b : printed) {
        job.Step();
        try {
            returns.GotoBookmark(b);
            returns.Edit();
            returns.FieldByName(QStringLiteral("Printed")).SetAsBoolean(true);
            returns.Post();
        } catch (const std::exception&) {
            // A return that cannot take the mark stays unmarked; the others still do.
            if (returns.State() != db::dsBrowse)
                returns.Cancel();
        }
    }
    QLDM->CommitTransaction();
    unfinished.dismiss();
    if (here.IsValid() && returns.BookmarkValid(here))
        returns.GotoBookmark(here);
}

void TEntryWindow::PrintTransmittalJob(TGenericPrinter& printer, const QString& documentName,
                                       const std::function<void(bool)>& dialogBusy, const std::function<void()>& print)
{
    printer.LinesPerForm = 66;
    printer.FormsPerPage = 1;
    printer.StartJob(documentName);
    dialogBusy(true);
    SetPrintingBusy(true);
    {
        const auto notBusy = qScopeGuard([&] {
            dialogBusy(false);
            SetPrintingBusy(false);
        });
        auto dropJob = qScopeGuard([&printer] { printer.AbortJob(); });
        print();
        dropJob.dismiss();
    }
    printer.EndJob();
}

// ---- dot matrix --------------------------------------------------------------------------

void TEntryWindow::PrintDotMatrixRun()
{
    TDotMatrixDlg* dlg = DotMatrixDlg;
    TGenericPrinter* printer = GenericPrinter;
    if (!dlg || !printer || !Desc().rawLayouts || !Desc().printGeometry)
        return;
    dlg->ClearMessage();
    const entry::PrintGeometry& geometry = *Desc().printGeometry;

    if (dlg->chSummary->isChecked()) {
        dlg->ShowMessageText(StringTable::Load(geometry.transmittal.preparingMessage));
        const bool alignment = dlg->chAlign->isChecked();
        PrintTransmittalJob(*printer, geometry.transmittal.name + QLatin1Char(' ') + Main::ClientOnLine,
                            [dlg](bool busy) { dlg->SetBusy(busy); },
                            [this, alignment] { PrintDotMatrixTransmittal(alignment); });
        dlg->ShowMessageText(StringTable::Load(geometry.transmittal.doneMessage));
        dlg->AnnounceAlignment();
    }

    if (!dlg->chForm->isChecked())
        return;
    // The form's filter is asked before the job begins; the alignment form prints whatever it says.
    if (!dlg->chAlign->isChecked() && !AskPrintFilter())
        return;
    printer->LinesPerForm = geometry.linesPerForm;
    printer->FormsPerPage = geometry.formsPerPage;
    printer->StartJob(windowTitle());
    dlg->SetBusy(true);
    SetPrintingBusy(true);
    if (dlg->chAlign->isChecked()) {
        PrintDotMatrixAlignment();
        return;
    }

    // The returns are marked while the printing flag still holds the table's
    // checks off, and the dialog stays busy meanwhile.
    const auto notPrinting = qScopeGuard([this, dlg] {
        dlg->SetBusy(false);
        SetPrintingBusy(false);
    });
    std::vector<db::Bookmark> printed;
    bool ended = false;
    {
        db::Table& returns = Returns();
        returns.DisableControls();
        // Closing, also after Cancel or an error.
        const auto closing = qScopeGuard([&] {
            const bool completed = std::uncaught_exceptions() == 0;
            if (dlg->Cancelled)
                printer->AbortJob();
            else
                ended = EndJob(*printer, completed);
            returns.EnableControls();
            if (returns.State() == db::dsEdit)
                returns.Cancel();
        });
        PrintDotMatrixForms(printed);
    }
    if (ended && dlg->chMarkPrinted->isChecked())
        MarkReturnsPrinted(printed);
}

void TEntryWindow::PrintDotMatrixForms(std::vector<db::Bookmark>& printed)
{
    TDotMatrixDlg* dlg = DotMatrixDlg;
    TGenericPrinter* printer = GenericPrinter;
    db::Table& returns = Returns();
    const int perPage = std::max(1, printer->FormsPerPage);
    int slot = 0;
    int count = 0;
    // A page not filled is fed out, so that the next job starts on a new page.
    const auto feedOut = qScopeGuard([&] { printer->SkipLines(((perPage - slot) % perPage) * printer->LinesPerForm); });
    const bool single = FirstReturnToPrint();
    // The name of the return being printed shows a few times a second.
    const auto nameOf = Desc().rawLayouts->printingName;
    const db::Field* name1 = nameOf ? nullptr : &returns.FieldByName(QStringLiteral("Name1"));
    QString printing;
    BulkJob job([dlg, &printing](qint64) { dlg->lbMessage->setText(printing); });
    job.Answering(dlg);
    job.OnEscape([dlg] { dlg->bCancelClick(); });
    while (!returns.Eof()) {
        if (!job.Step() || dlg->Cancelled)
            rtl::Abort();
        if (dlg->IsRecordSelected(Counter(returns)) && Eligible(returns) && PrintFilterSelects()) {
            printing = kPrinting + (name1 ? name1->AsString() : nameOf(returns));
            PrintDotMatrixForm(returns);
            slot = (slot + 1) % perPage;
            ++count;
            printed.push_back(returns.GetBookmark());
        }
        if (single)
            break;
        returns.Next();
    }
    ui::Beep();
    dlg->ShowMessageText(kFormsPrinted + QString::number(count));
}

void TEntryWindow::PrintDotMatrixAlignment()
{
    TDotMatrixDlg* dlg = DotMatrixDlg;
    TGenericPrinter* printer = GenericPrinter;
    db::Table& returns = Returns();
    returns.DisableControls();
    printer->SuppressZero = false;
    const auto closing = qScopeGuard([&] {
        printer->SuppressZero = Main::SuppressZero;
        returns.EnableControls();
        dlg->SetBusy(false);
        SetPrintingBusy(false);
        if (std::uncaught_exceptions() > 0)
            printer->AbortJob();
    });
    // The alignment form is filled in a row that lives in memory only: the
    // returns table is never written.
    ReturnsTotals::ScratchRow scratch(returns, {}, {});
    db::Table& row = scratch.Table();
    const rawlayout::Alignment& filler = Desc().rawLayouts->alignment;
    const auto fill = [&row](const char* column, int n) {
        row.FieldByName(QLatin1String(column)).SetAsString(Vexa::RepeatChar(QLatin1Char('X'), n));
    };
    if (filler.fill) {
        filler.fill(row, ClientRow());
    } else {
        for (const char* column : filler.filled32)
            fill(column, 32);
        fill("City", 15);
        fill("State", 2);
        fill("Zip", 5);
        fill("ZipExt", 4);
        for (const char* column : filler.marks)
            row.FieldByName(QLatin1String(column)).SetAsBoolean(true);
        for (const rawlayout::Filled& number : filler.numbers)
            row.FieldByName(QLatin1String(number.column)).SetAsInteger(number.value);
        if (filler.now)
            row.FieldByName(QLatin1String(filler.now)).SetAsDateTime(sys::Now());
    }
    Main::CurrentReturnCorrectedG = false;
    PrintDotMatrixForm(row);
    printer->EndJob();
    dlg->AnnounceAlignment();
}

void TEntryWindow::PrintDotMatrixTransmittal(bool alignment)
{
    if (const auto own = Desc().printGeometry->transmittal.printDot)
        return own(*this, alignment);
    rawlayout::TransmittalTotals totals{9999, Currency::FromCents(999999999), Currency::FromCents(999999999)};
    if (!alignment) {
        SummaryTotalsBusy = true;
        muMainFileTotalsClick();
        totals = {ReturnCount, FederalWithheldTotal, TotalAmountReported};
    }
    rawlayout::PrintDotTransmittal(*GenericPrinter, Desc().rawLayouts->dotTransmittal, ClientRow(), totals);
}

void TEntryWindow::PrintDotMatrixForm(const db::Table& returns)
{
    if (const auto own = Desc().rawLayouts->printDotForm)
        return own(*this, returns);
    Main::CurrentReturnCorrectedG = RawFlag(returns, "CorrectedG");
    rawlayout::Sources sources{returns, ClientRow(), {}, false};
    sources.omitApartment = PrintGeometry::OmitsApartment(*Desc().printGeometry, sources.client);
    rawlayout::PrintDotForm(*GenericPrinter, Desc().rawLayouts->dotForm, Desc().printGeometry->linesPerForm, sources);
}

// ---- PCL laser ----------------------------------------------------------------------------

void TEntryWindow::PrintLaserRun()
{
    TLaserDlg* dlg = LaserDlg;
    TLaserPrinter* printer = LaserPrinter;
    if (!dlg || !printer || !Desc().rawLayouts || !Desc().printGeometry)
        return;
    dlg->ClearMessage();
    const entry::PrintGeometry& geometry = *Desc().printGeometry;

    if (dlg->chSummary->isChecked()) {
        dlg->ShowMessageText(StringTable::Load(geometry.transmittal.preparingMessage));
        printer->ColumnOffset = dlg->SummaryColOffset;
        printer->RowOffset = dlg->SummaryRowOffset;
        printer->OverlayFile.clear();
        const QString job = geometry.transmittal.pclJobByClient
                                ? geometry.transmittal.name + QLatin1Char(' ') + Main::ClientOnLine
                                : windowTitle() + QLatin1Char(' ') + geometry.transmittal.name;
        PrintTransmittalJob(*printer, job,
                            [dlg](bool busy) { dlg->SetBusy(busy); }, [this] { PrintLaserTransmittal(); });
        dlg->ShowMessageText(StringTable::Load(geometry.transmittal.doneMessage));
        return;
    }

    if (!AskPrintFilter())
        return;
    printer->ColumnOffset = dlg->CopyAColOffset;
    printer->RowOffset = dlg->CopyARowOffset;
    int copies = dlg->SelectedCopyCount();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    dlg->SetBusy(true);
    SetPrintingBusy(true);
    // Cancel and errors end the run here: the cursor comes back and the
    // dialog can close again.
    auto interrupted = qScopeGuard([&] {
        QApplication::restoreOverrideCursor();
        dlg->SetBusy(false);
        SetPrintingBusy(false);
    });
    int printed = 0;
    while (copies > 0) {
        QString overlay;
        dlg->NextCopy(overlay);
        printer->OverlayFile = overlay;
        // A copy with its instructions, and a four-up sheet of one return, take the whole page.
        const bool wholePage = dlg->OnePerPage || dlg->FourUpCopy;
        const int pageLines = geometry.linesPerForm * geometry.formsPerPage;
        const entry::RawLayouts& layouts = *Desc().rawLayouts;
        int perPage = layouts.pclFormsPerPage > 0 ? layouts.pclFormsPerPage : geometry.formsPerPage;
        if (overlay.isEmpty() && layouts.pclPreprintedFormsPerPage > 0)
            perPage = layouts.pclPreprintedFormsPerPage;
        printer->LinesPerForm = wholePage ? pageLines : pageLines / perPage;
        printer->FormsPerPage = wholePage ? 1 : perPage;
        printer->StartJob(windowTitle() + QStringLiteral(" (") + dlg->CopyName + QLatin1Char(')'));
        dlg->ShowMessageText(kRawPrintingCopy + dlg->CopyName);
        // "&Mark as printed" marks the returns while the last checked copy prints.
        const bool markPrinted = dlg->chMarkPrinted->isChecked() && copies == 1;
        std::vector<db::Bookmark> done;
        bool ended = false;
        {
            db::Table& returns = Returns();
            printed = 0;
            const auto closing = qScopeGuard([&] {
                const bool completed = std::uncaught_exceptions() == 0;
                if (printed > 0)
                    printer->Reset(Main::AutoRelease);
                if (dlg->Cancelled)
                    printer->AbortJob();
                else
                    ended = EndJob(*printer, completed);
                returns.EnableControls();
                if (returns.State() == db::dsEdit)
                    returns.Cancel();
            });
            returns.DisableControls();
            PrintLaserCopy(markPrinted, printed, done);
            dlg->CopyDone();
            copies = dlg->SelectedCopyCount() * Vexa::Sign(printed);
        }
        if (ended)
            MarkReturnsPrinted(done);
    }
    interrupted.dismiss();
    QApplication::restoreOverrideCursor();
    ui::Beep();
    dlg->ShowMessageText(printed == 0 ? StringTable::Load(1038) : StringTable::Fmt(1039, {printed}));
    dlg->SetBusy(false);
    SetPrintingBusy(false);
}

void TEntryWindow::PrintLaserCopy(bool markPrinted, int& count, std::vector<db::Bookmark>& printed)
{
    TLaserDlg* dlg = LaserDlg;
    TLaserPrinter* printer = LaserPrinter;
    db::Table& returns = Returns();
    int slot = 0;
    dlg->SetProgressTotal(SelectedBookmark.isEmpty() ? RecordCount() : 1);
    const bool single = FirstReturnToPrint();
    BulkJob job([dlg](qint64 done) { dlg->SetProgress(int(done)); });
    job.Answering(dlg);
    job.OnEscape([dlg] { dlg->bCancelClick(); });
    while (!returns.Eof()) {
        if (!job.Step() || dlg->Cancelled)
            rtl::Abort();
        if (dlg->IsRecordSelected(Counter(returns)) && Eligible(returns) && PrintFilterSelects()) {
            PrintLaserForm(AdvanceLaserPage(slot));
            slot = (slot + 1) % printer->FormsPerPage;
            ++count;
            if (markPrinted)
                printed.push_back(returns.GetBookmark());
        }
        if (single)
            break;
        returns.Next();
    }
}

int TEntryWindow::AdvanceLaserPage(int slot)
{
    if (slot != 0)
        return slot;
    TLaserDlg* dlg = LaserDlg;
    TLaserPrinter* printer = LaserPrinter;
    // A missing overlay ends the run as a cancel does: its job is aborted.
    auto failed = qScopeGuard([dlg] { dlg->Cancelled = true; });
    printer->SendOverlay();
    if (!printer->HasOverlay()) {
        printer->SetupPage(dlg->FourUpCopy);
        printer->MoveTo(0, 0);
    }
    if (dlg->FourUpCopy)
        printer->SelectFont17();
    else
        printer->SelectFont12();
    failed.dismiss();
    return slot;
}

void TEntryWindow::PrintLaserTransmittal()
{
    if (const auto own = Desc().printGeometry->transmittal.printPcl)
        return own(*this);
    SummaryTotalsBusy = true;
    muMainFileTotalsClick();
    rawlayout::PrintPclTransmittal(*LaserPrinter, Desc().rawLayouts->pclTransmittal, ClientRow(),
                                   {ReturnCount, FederalWithheldTotal, TotalAmountReported},
                                   Main::AutoRelease);
}

void TEntryWindow::PrintLaserForm(int slot)
{
    if (const auto own = Desc().rawLayouts->printPclForm)
        return own(*this, slot);
    const db::Table& returns = Returns();
    // The four-up panels are narrow: the apartment joins the street line.
    const rawlayout::FourUp& fourUp = Desc().rawLayouts->pclFourUp;
    const bool panels = LaserDlg->FourUpCopy && !fourUp.items.empty();
    const bool omitApartment = PrintGeometry::OmitsApartment(*Desc().printGeometry, ClientRow());
    BuildRecipientAddress(omitApartment, panels);
    Main::CurrentReturnCorrectedG = RawFlag(returns, "CorrectedG");
    const rawlayout::Page page = LaserPrinter->HasOverlay() ? rawlayout::Overlay
                                 : LaserDlg->IsFedCopyA()   ? rawlayout::FedCopyA
                                                            : rawlayout::Preprinted;
    rawlayout::Sources sources{returns, ClientRow(), RecipientBlock(), LaserDlg->TruncateTIN()};
    sources.omitApartment = omitApartment;
    const int slotRows = Desc().rawLayouts->pclSlotRows > 0 ? Desc().rawLayouts->pclSlotRows
                                                            : Desc().printGeometry->linesPerForm;
    if (panels)
        rawlayout::PrintPclFourUp(*LaserPrinter, fourUp, page, sources);
    else
        rawlayout::PrintPclForm(*LaserPrinter, Desc().rawLayouts->pclForm, page, slot, slotRows, sources);
}
