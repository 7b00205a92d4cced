// Print Forms: the option dialog of the printer-type letter's path, filled for
// the window's form type, with the window's own run of that path on its Print
// button. The raw paths own a printer object for as long as the dialog shows.
#include "framework/entry/EntryWindow.h"
#include "platform/rtl/Text.h"

#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "foundation/VexaSystem.h"
#include "platform/db/Table.h"
#include "platform/pdf/PdfPrinter.h"
#include "platform/rtl/Exception.h"
#include "platform/spool/Printers.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ModalRunner.h"
#include "printing/Dotprt.h"
#include "printing/GDIprt.h"
#include "printing/Lsrprt.h"
#include "printing/PrintGeometry.h"
#include "printing/RawLayouts.h"
#include "printing/VexaPrt.h"
#include "foundation/MainSettings.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

namespace {

// True only when the form has raw layouts and they set fourLinePayer. A form without raw layouts
// counts as not four-line, so FillRawPayerBlock passes true to the full-block builders.
bool FourLinePayer(const entry::FormDesc& desc) { return desc.rawLayouts && desc.rawLayouts->fourLinePayer; }

// The payer block of the dot-matrix (32 characters a line) or PCL path, as
// the form's layouts print it.
void FillRawPayerBlock(const entry::FormDesc& desc, bool dot)
{
    const entry::RawLayouts* layouts = desc.rawLayouts;
    QLDMod::TClientAddressRecord& block = QLDMod::FilerAddress;
    // The 32-character block is used only on the dot path, and there only unless the layouts ask
    // for the wide payer. With dot true and no layouts, narrow is true; the PCL path is never
    // narrow.
    const bool narrow = dot && !(layouts && layouts->widePayerOnDot);
    // The short builders are chosen only when layouts exist and set the short flag of this path.
    // Otherwise the full block is built at the width that narrow picked.
    if (layouts && (dot ? layouts->shortPayerOnDot : layouts->shortPayerOnPcl)) {
        if (narrow)
            QLDM->FilerAddressShort32(block);
        else
            QLDM->FilerAddressShort40(block);
    } else if (narrow) {
        QLDM->FilerAddress32(block, !FourLinePayer(desc));
    } else {
        QLDM->FilerAddress40(block, !FourLinePayer(desc));
    }
}

// The printer and the client the run is for, shown alike by the three dialogs.
template <class Dialog>
void ShowLabels(Dialog& dialog, const Vexa::TPrinterInfo& printer, db::Table& client, const QString& clientId)
{
    // Client values are read by column name from the client table. Each dialog type passed in must
    // expose these eight labels.
    dialog.lbPrinter->setText(printer.PrinterName);
    dialog.lbServer->setText(printer.ServerName);
    dialog.lbLocation->setText(printer.Location);
    dialog.lbPort->setText(printer.PortName);
    dialog.lbClientID->setText(clientId);
    dialog.lbClientName->setText(client.FieldByName(S("Name1")).AsString());
    dialog.lbContact->setText(client.FieldByName(S("ContactForQuestions")).AsString());
    dialog.lbTelephone->setText(client.FieldByName(S("TelephoneForQuestions")).AsString());
}

// The offsets of the forms' row and of the transmittal's row; a form or
// transmittal without a row of its own has none.
template <class Dialog>
void SetOffsets(Dialog& dialog, const entry::FormDesc& desc, Main::OffsetKind rowKind, Main::OffsetKind colKind)
{
    // A negative or out-of-range row gives 0.0 rather than an error. For example, a row of -1
    // yields no offset.
    const auto offset = [](Main::OffsetKind kind, int at) {
        const auto& table = Main::PrintOffsets[kind];
        return at >= 0 && std::size_t(at) < table.size() ? float(table[std::size_t(at)]) : 0.0f;
    };
    const int row = desc.printOffsetRow;
    // A form without print geometry has transmittal row -1, so both summary offsets come out 0.
    const int transmittal = desc.printGeometry ? desc.printGeometry->transmittal.offsetRow : -1;
    dialog.SetCopyARowOffset(offset(rowKind, row));
    dialog.SetCopyAColOffset(offset(colKind, row));
    dialog.SetSummaryRowOffset(offset(rowKind, transmittal));
    dialog.SetSummaryColOffset(offset(colKind, transmittal));
}

// Raw jobs go to a print queue byte for byte; the PDF printer only draws pages.
void RefuseThePdfPrinter(const Vexa::TPrinterInfo& printer, const char* configuration)
{
    // Only the printer name is compared; any other printer returns at once.
    if (printer.PrinterName != QLatin1String(pdf::kPrinterName))
        return;
    // The message names the printer and the path. The caller goes on to create a printer object
    // only if this returns.
    Vexa::RaiseError(QStringLiteral("The printer \"%1\" writes PDF files and cannot print %2 forms.\r\n\r\n"
                                    "Choose a %2 printer, or the GDI configuration, under Preferences, Printers.")
                         .arg(printer.PrinterName, QLatin1String(configuration)));
}

}  // namespace

void TEntryWindow::BindPrintCommands()
{
    // Both menu items end in the same print command. The second item first confirms that only the
    // selected record is printed.
    BindMenu(S("muMainFilePrintForms"), [this] { muMainFilePrintFormsClick(); });
    BindMenu(S("muMainFilePrintSelectedRecord"), [this] { muMainFilePrintSelectedRecordClick(); });
}

void TEntryWindow::muMainFilePrintSelectedRecordClick()
{
    // A declined confirmation prints nothing. An accepted one runs the full command with the
    // selection counter still set.
    if (ConfirmPrintSelectedOnly())
        muMainFilePrintFormsClick();
}

void TEntryWindow::RequireFilerType()
{
    // A form without a refusal hook accepts every filer.
    if (!desc_.filerRefusal)
        return;
    // The hook judges the client row. An empty text accepts the filer, and any other text is
    // raised as the error.
    const QString refusal = desc_.filerRefusal(ClientRow());
    if (!refusal.isEmpty())
        Vexa::RaiseError(refusal);
}

void TEntryWindow::muMainFilePrintFormsClick()
{
    {
        // A refused filer prints nothing, the selected return included.
        auto forgetSelection = qScopeGuard([this] { SetSelectedCounter(0); });
        RequireFilerType();
        // The guard is dismissed only after the check has passed, so the counter survives for the
        // dialog's SetSingleRecord.
        forgetSelection.dismiss();
    }
    // The bookmark is cleared on every run and set only for a selected-record run. The driver run
    // prints one return when SelectedBookmark is not empty.
    SetSelectedBookmark({});
    if (SelectedCounter != 0)
        SetSelectedBookmark(txForm().GetBookmark().ToString());
    // The first letter of ConfigLGD picks the path. "D" is dot matrix, "G" is the driver path, and
    // "L" is laser unless the form prints laser by driver. A printDriverOnly form takes the driver
    // path for any non-empty letter. An empty or other letter opens no dialog.
    const QString letter = Main::ConfigLGD.left(1);
    // This position is taken before any dialog shows, so the cursor can be put back on the same
    // return afterwards.
    const db::Bookmark mark = txForm().GetBookmark();
    if (Desc().printDriverOnly && !letter.isEmpty())
        PrintFormsGdi();
    else if (letter == QLatin1String("D"))
        PrintFormsDotMatrix();
    else if (letter == QLatin1String("G") || (letter == QLatin1String("L") && Desc().laserByDriver))
        PrintFormsGdi();
    else if (letter == QLatin1String("L"))
        PrintFormsLaser();
    // An invalid mark, for example from an empty table, leaves nothing to put back.
    if (!mark.IsValid())
        return;
    if (!txForm().BookmarkValid(mark)) {
        // The return was deleted while the dialog showed.
        txForm().Refresh();
        // The table is refreshed and the command ends here, instead of going to a bookmark that no
        // longer exists.
        rtl::Abort();
    }
    txForm().GotoBookmark(mark);
}

void TEntryWindow::PrintFormsDotMatrix()
{
    // The payer block is built before the dialog opens, at the width and length the form's dot
    // layouts ask for.
    FillRawPayerBlock(Desc(), true);
    Vexa::TPrinterInfo printer;
    Vexa::GetPrinterInfo(Vexa::AvailablePrinter(Main::ReportPrinters[1]), printer);  // DotForm
    RefuseThePdfPrinter(printer, "Dot Matrix");
    // The printer object lives only for this call. The guard deletes it and nulls the pointer on
    // every exit, exceptions included, so PrintDotMatrixRun can use it only while the modal dialog
    // runs.
    GenericPrinter = new TGenericPrinter(spool::SelectedPrinterName());
    const auto freePrinter = qScopeGuard([] {
        delete GenericPrinter;
        GenericPrinter = nullptr;
    });
    GenericPrinter->SuppressZero = Main::SuppressZero;
    GenericPrinter->LeftMargin = 0;
    DotMatrixDlg = new TDotMatrixDlg(this);
    TDotMatrixDlg& dialog = *DotMatrixDlg;
    // The dialog takes the selection counter, and the window's counter is then cleared, so the
    // next command starts without a selection.
    dialog.SetSingleRecord(SelectedCounter);
    SetSelectedCounter(0);
    dialog.SetFormType(Desc().printFormType,
                       Desc().printGeometry ? Desc().printGeometry->transmittal.summaryCaption : QString());
    dialog.SetCanMarkPrinted(CanModify());
    ShowLabels(dialog, printer, ClientRow(), ClientId);
    if (const auto setup = Desc().rawLayouts ? Desc().rawLayouts->setupDot : nullptr) {
        // A form that refuses the command leaves no dialog behind.
        auto dropDialog = qScopeGuard([] {
            delete DotMatrixDlg;
            DotMatrixDlg = nullptr;
        });
        // The form's setup hook may throw to refuse. The guard then deletes the half-built dialog
        // and nulls its pointer.
        setup(*this, *GenericPrinter, dialog);
        dropDialog.dismiss();
    }
    // Each press of Print runs the dot-matrix run inside ui::Guard.
    connect(dialog.bPrint, &QPushButton::clicked, this, [this] { ui::Guard([this] { PrintDotMatrixRun(); }); });
    ui::RunModalAndFree(&dialog);
}

void TEntryWindow::PrintFormsLaser()
{
    FillRawPayerBlock(Desc(), false);
    Vexa::TPrinterInfo printer;
    Vexa::GetPrinterInfo(Vexa::AvailablePrinter(Main::ReportPrinters[5]), printer);  // LaserForm
    RefuseThePdfPrinter(printer, "PCL");
    LaserPrinter = new TLaserPrinter(spool::SelectedPrinterName());
    const auto freePrinter = qScopeGuard([] {
        delete LaserPrinter;
        LaserPrinter = nullptr;
    });
    LaserPrinter->SuppressZero = Main::SuppressZero;
    LaserPrinter->LeftMargin = 0;
    LaserPrinter->ColumnOffset = 0;
    LaserPrinter->RowOffset = 0;
    // The soft fonts go once per session; a declined download is offered again next time.
    if (Main::DownloadFonts)
        Main::DownloadFonts = !LaserPrinter->DownloadFonts(Main::AutoDownload);
    LaserDlg = new TLaserDlg(this);
    TLaserDlg& dialog = *LaserDlg;
    dialog.SetSingleRecord(SelectedCounter);
    SetSelectedCounter(0);
    dialog.SetFormType(Desc().printFormType);
    dialog.SetCanMarkPrinted(CanModify());
    dialog.SetAutoRelease(Main::AutoRelease);
    ShowLabels(dialog, printer, ClientRow(), ClientId);
    // The laser path reads the RowOffset and ColOffset tables; the driver path reads the GDI
    // tables.
    SetOffsets(dialog, Desc(), Main::RowOffset, Main::ColOffset);
    if (Desc().rawLayouts && Desc().rawLayouts->pclInstructionsOnCopyC)
        dialog.SetInstructionsOnCopyC(true);
    connect(dialog.bPrint, &QPushButton::clicked, this, [this] { ui::Guard([this] { PrintLaserRun(); }); });
    ui::RunModalAndFree(&dialog);
}

void TEntryWindow::PrintFormsGdi()
{
    // The form's hook runs before the payer block is built and before the printer is chosen.
    if (const auto before = Desc().printGeometry ? Desc().printGeometry->gdiHooks.beforeDialog : nullptr)
        before(*this);
    // The driver path always uses the 40-column payer block with true, whatever the raw layouts
    // say.
    QLDM->FilerAddress40(QLDMod::FilerAddress, true);
    SelectFormsPrinter();
    Vexa::TPrinterInfo printer;
    // Printer info comes from the selected printer after SelectFormsPrinter. This path makes no
    // PDF check, because it draws pages rather than sending raw bytes.
    Vexa::GetPrinterInfo(spool::SelectedPrinterName(), printer);
    GDIDlg = new TGDIDlg(this);
    TGDIDlg& dialog = *GDIDlg;
    db::Table& client = ClientRow();
    // The suppress-instructions box is set from the client only when the form names a column for
    // it.
    if (!Desc().printInstructionsColumn.isEmpty())
        dialog.SetSuppressInstructions(client.FieldByName(Desc().printInstructionsColumn).AsBoolean());
    dialog.SetSingleRecord(SelectedCounter);
    SetSelectedCounter(0);
    dialog.SetFormType(Desc().printFormType);
    dialog.SetCanMarkPrinted(CanModify());
    ShowLabels(dialog, printer, client, ClientId);
    SetOffsets(dialog, Desc(), Main::GDIRowOffset, Main::GDIColOffset);
    connect(dialog.bPrint, &QPushButton::clicked, this, [this] { ui::Guard([this] { PrintGdiRun(); }); });
    ui::RunModalAndFree(&dialog);
}
