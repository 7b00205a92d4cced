// The driver print run (printer type "G") of the entry windows: the 1096
// alone, or copy by copy every eligible return, its form images played with
// the window's tokens or, for a copy without images, its data alone on the
// preprinted form. Pages, print jobs, legal paper, batches and per-recipient
// PDF files are formed here. A return is marked printed only once the
// document that holds it has gone out, and a copy's returns are marked
// together, in one transaction at the end of the copy: a program that dies on
// the way leaves them all unmarked, never some of them. An aborted document
// marks nothing.
#include "framework/entry/EntryWindow.h"

#include "foundation/BulkJob.h"
#include "foundation/QLDMod.h"
#include "foundation/StringTable.h"
#include "foundation/Vexa.h"
#include "foundation/VexaSystem.h"
#include "framework/reports/PdfIndex.h"
#include "platform/formimage/FormImage.h"
#include "platform/pdf/PdfPrinter.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Exception.h"
#include "platform/settings/Registry.h"
#include "platform/sys/Services.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/AppTitle.h"
#include "printing/GDIprt.h"
#include "printing/GdiLayouts.h"
#include "printing/PrintCanvas.h"
#include "printing/PrintGeometry.h"
#include "printing/RecipientPdfNames.h"
#include "foundation/MainWindowLink.h"
#include "printing/AddressBarcode.h"
#include "foundation/MainSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>
#include <QScopeGuard>
#include <algorithm>
#include <exception>

namespace {

// The copy's name is appended to this prefix for the message line.
const QString kPrintingCopy = QStringLiteral("Printing copy ");
// The missing image's name follows this prefix in the raised error.
const QString kMissingImage = QStringLiteral("An error has occurred while attempting to load Enhanced Metafile ");

// A column the table lacks gives an empty string. Flag and Money below likewise give false and an
// empty Currency, where FieldByName would fail.
QString Text(const db::Table& table, const QString& column)
{
    const db::Field* field = table.FindField(column);
    return field ? field->AsString() : QString();
}

bool Flag(const db::Table& table, const QString& column)
{
    const db::Field* field = table.FindField(column);
    return field && field->AsBoolean();
}

// A client's mark: either of its two flags (the second may be unnamed).
bool ClientMarked(const db::Table& client, const QString& column, const QString& other)
{
    return Flag(client, column) || (!other.isEmpty() && Flag(client, other));
}

Currency Money(const db::Table& table, const QString& column)
{
    const db::Field* field = table.FindField(column);
    return field ? field->AsCurrency() : Currency();
}

// A set flag gives "+", an unset one ",".
QString Mark(bool set) { return set ? QStringLiteral("+") : QStringLiteral(","); }

// The number n of a token "~X.n" with n from 1 to count; 0 for any other token.
int LineNumber(const QString& token, QLatin1String prefix, int count)
{
    // The token must be the prefix plus exactly one character. With prefix "~F." and count 5,
    // "~F.3" gives 3, while "~F.6" (above count) and "~F.12" (wrong size) give 0.
    if (!token.startsWith(prefix) || token.size() != prefix.size() + 1)
        return 0;
    const int n = token.back().digitValue();
    return n >= 1 && n <= count ? n : 0;
}

// These read the filer and indicia blocks from QLDMod and the recipient block in RecipientAddress,
// as they were last built.
QString FilerLine(int n) { return QLDMod::FilerAddress.Line(n); }
QString IndiciaLine(int n) { return QLDMod::IndiciaLines.Line(n); }
QString RecipientLine(int n) { return RecipientAddress.Line(n); }

}  // namespace

// What one run keeps: the parsed images, the client's values that the tokens
// read, and the returns drawn into the open document.
struct TEntryWindow::GdiRunState {
    // Images are cached for the whole run, so each image id is parsed at most once while a run
    // lasts.
    formimage::ImageCache images;
    // While a blank form fills the sheet: every token is drawn empty.
    bool blankTokens = false;
    // While the transmittal's images play: their own tokens answer.
    bool transmittalTokens = false;
    // The client values are loaded on the first GdiClientText call of a run and kept until the
    // state is reset.
    bool clientRead = false;
    QString clientTINType;
    QString clientTIN;
    QHash<QString, QString> clientText;
    // The open document's title, returns drawn into it, and whether they are marked printed once it is out.
    QString title;
    QList<db::Bookmark> pending;
    bool markPrinted = false;
    // Returns of the copy whose documents are out, to be marked at its end.
    QList<db::Bookmark> printedOut;
    // The per-recipient files of the run.
    RecipientPdfNames::Allocator pdfNames;
};

// The state is created on first use. PrintGdiRun resets it, so images, client values and PDF names
// never carry over between runs.
TEntryWindow::GdiRunState& TEntryWindow::GdiRun()
{
    if (!gdiRun_)
        gdiRun_ = std::make_shared<GdiRunState>();
    return *gdiRun_;
}

QString TEntryWindow::GdiClientText(const QString& column)
{
    GdiRunState& run = GdiRun();
    // The first call reads TINType, TIN and each client-text column named in the layout's tokens
    // or boxes; later calls only look up. A column the layout does not name returns empty. Calling
    // with an empty column just ensures the load.
    if (!run.clientRead) {
        db::Table& client = ClientRow();
        run.clientTINType = client.FieldByName(QStringLiteral("TINType")).AsString();
        run.clientTIN = client.FieldByName(QStringLiteral("TIN")).AsString();
        for (const entry::GdiToken& token : Desc().gdiLayout->tokens)
            if (token.kind == entry::GdiTokenKind::ClientText)
                run.clientText.insert(token.field, client.FieldByName(token.field).AsString());
        for (const entry::GdiItem& item : Desc().gdiLayout->boxes)
            if (item.kind == entry::GdiItemKind::ClientText)
                run.clientText.insert(item.field, client.FieldByName(item.field).AsString());
        run.clientRead = true;
    }
    return run.clientText.value(column);
}

std::optional<QString> TEntryWindow::FillTemplateToken(const QString& token)
{
    // Tokens are answered in this order: blank fill, transmittal tokens, the form's own, then the
    // shared information-return tokens. An empty optional means the token is left unanswered.
    if (GdiRun().blankTokens)
        return QString();
    if (GdiRun().transmittalTokens)
        return FillTransmittalToken(token);
    // The form's own tokens come first: a form may answer a shared token its own way.
    if (std::optional<QString> own = FillFormToken(token))
        return own;
    // Shared tokens are answered only for information-return geometry.
    if (Geometry().sharedTokens != entry::SharedTokens::InformationReturn)
        return std::nullopt;
    const std::vector<QString>& unanswered = Desc().gdiLayout->unansweredTokens;
    // Tokens the layout lists as unanswered stay unanswered even when a shared answer exists.
    if (std::find(unanswered.begin(), unanswered.end(), token) != unanswered.end())
        return std::nullopt;
    return FillInformationReturnToken(token);
}

std::optional<QString> TEntryWindow::FillTransmittalToken(const QString& token)
{
    const auto fill = Geometry().transmittal.fillToken;
    return fill ? fill(*this, token) : std::nullopt;
}

std::optional<QString> TEntryWindow::FillFormToken(const QString& token)
{
    // The form's fillToken hook comes first. If it answers nothing, the first entry in the token
    // list with this token decides, and later duplicates are never reached.
    if (const auto own = Desc().gdiLayout->fillToken)
        if (std::optional<QString> value = own(*this, token))
            return value;
    const db::Table& r = txForm();
    for (const entry::GdiToken& box : Desc().gdiLayout->tokens) {
        if (box.token != token)
            continue;
        switch (box.kind) {
        case entry::GdiTokenKind::Amount: {
            // An amount without its own mask uses the image mask.
            const QString& mask = box.mask.isEmpty() ? GdiLayouts::kImageMask : box.mask;
            return box.showZero ? FormatAmountShowZero(mask, box.showZero(r), Money(r, box.field))
                                : FormatAmount(mask, Money(r, box.field));
        }
        case entry::GdiTokenKind::Mark:
            return Mark(Flag(r, box.field));
        case entry::GdiTokenKind::Text:
            // A positive cut truncates the text; for example, "Springfield" with cut 4 gives
            // "Spri".
            return box.cut > 0 ? Text(r, box.field).left(box.cut) : Text(r, box.field);
        case entry::GdiTokenKind::StatePair:
            return GdiLayouts::StatePair(Text(r, box.field), Text(r, box.field2), box.cut);
        case entry::GdiTokenKind::ClientText:
            return GdiClientText(box.field);
        case entry::GdiTokenKind::ClientMark:
            return Mark(ClientMarked(ClientRow(), box.field, box.field2));
        case entry::GdiTokenKind::Date:
            return rtl::DateToStrNonZero(r.FieldByName(box.field).AsDate());
        case entry::GdiTokenKind::Shares: {
            const double shares = r.FieldByName(box.field).AsFloat();
            // The mask is picked by the shares' fraction, and the value is printed as a Currency
            // amount.
            return FormatAmount(Vexa::ChooseByFraction(box.mask, box.field2, shares), Currency::FromDouble(shares));
        }
        }
    }
    return std::nullopt;
}

std::optional<QString> TEntryWindow::FillInformationReturnToken(const QString& token)
{
    const db::Table& r = txForm();
    // This ensures the client's TIN values are loaded before run is read below.
    GdiClientText(QString());
    const GdiRunState& run = GdiRun();
    if (token == QLatin1String("~C"))
        return Mark(Flag(r, QStringLiteral("CorrectedG")));
    if (const int n = LineNumber(token, QLatin1String("~IND."), 5))
        return IndiciaLine(n);
    if (const int n = LineNumber(token, QLatin1String("~F."), 5))
        return FilerLine(n);
    if (token == QLatin1String("~F.6"))
        return QLDM->FilerPhoneLine(true);
    if (token == QLatin1String("~FTIN"))
        return Vexa::FormatTIN(run.clientTINType, run.clientTIN, Main::SuppressDashes);
    if (token == QLatin1String("~RTIN"))
        return GdiRecipientTIN();
    if (const int n = LineNumber(token, QLatin1String("~R."), 6))
        return RecipientLine(n);
    // An image whose name and address are boxes of their own fills each
    // line in its box, as the preprinted form does.
    if (const int n = LineNumber(token, QLatin1String("~RN."), 2)) {
        const RecipientBoxes boxes = GdiRecipientBoxes();
        return n == 1 ? boxes.name1 : boxes.name2;
    }
    if (const int n = LineNumber(token, QLatin1String("~RS."), 2)) {
        const RecipientBoxes boxes = GdiRecipientBoxes();
        return n == 1 ? boxes.street : boxes.street2;
    }
    if (token == QLatin1String("~RC"))
        return GdiRecipientBoxes().city;
    if (token == QLatin1String("~ADFT"))
        return AddressBarcode::BuildIMbString(Main::IMbBarcodeId, Main::IMbServiceTypeId, Main::IMbMailerId,
                                              Text(r, QStringLiteral("Zip")), Text(r, QStringLiteral("ZipExt")),
                                              Text(r, QStringLiteral("DeliveryPoint")),
                                              Flag(r, QStringLiteral("Foreign")));
    if (token == QLatin1String("~OA"))
        return Text(r, QStringLiteral("Account"));
    // "~2TIN" is answered only when the table has the column. Otherwise it falls through to
    // unanswered.
    if (token == QLatin1String("~2TIN") && r.FindField(QStringLiteral("SecondTINNotice")))
        return Mark(Flag(r, QStringLiteral("SecondTINNotice")));
    if (token == QLatin1String("~VANTROSE"))
        return QString();
    return std::nullopt;
}

const entry::PrintGeometry& TEntryWindow::Geometry() const
{
    // The driver run checks printGeometry before any caller gets here; Abort guards any other
    // path.
    if (!Desc().printGeometry)
        rtl::Abort();
    return *Desc().printGeometry;
}

TEntryWindow::RecipientBoxes TEntryWindow::GdiRecipientBoxes()
{
    const db::Table& r = txForm();
    // The apartment is left out when the geometry omits it for this client. A blank apartment
    // keeps the street as stored. Otherwise, for example, "12 Main St" and "4B" give "12 Main St
    // #4B", cut to 40 characters.
    const QString apartment =
        PrintGeometry::OmitsApartment(Geometry(), ClientRow()) ? QString() : Text(r, QStringLiteral("Apartment"));
    const QString street = Text(r, QStringLiteral("Street"));
    return {Text(r, QStringLiteral("Name1")), Text(r, QStringLiteral("Name2")),
            apartment.trimmed().isEmpty() ? street : (street.trimmed() + QStringLiteral(" #") + apartment).left(40),
            Text(r, QStringLiteral("Street2")),
            Flag(r, QStringLiteral("Foreign"))
                ? Text(r, QStringLiteral("Street3"))
                : Vexa::CityStateZipWide(Text(r, QStringLiteral("City")), Text(r, QStringLiteral("State")),
                                         Text(r, QStringLiteral("Zip")), Text(r, QStringLiteral("ZipExt")))};
}

QString TEntryWindow::GdiRecipientTIN()
{
    const db::Table& r = txForm();
    const QString type = Text(r, QStringLiteral("TINType"));
    const QString tin = Text(r, QStringLiteral("TIN"));
    // The masked TIN is used only while the driver dialog exists and asks for truncation.
    return GDIDlg && GDIDlg->TruncateTIN() ? Vexa::FormatTINMasked(type, tin, Main::SuppressDashes)
                                           : Vexa::FormatTIN(type, tin, Main::SuppressDashes);
}

// ---- documents ---------------------------------------------------------------------------

bool TEntryWindow::BeginGdiDocument(const QString& title)
{
    // On failure, PrinterCanvas is left null and false is returned; every caller aborts or returns
    // on false.
    TPrintCanvas& printer = Printer();
    if (!printer.BeginDoc(title)) {
        PrinterCanvas = nullptr;
        return false;
    }
    // The layouts place by the device the document was begun on.
    PrinterCanvas = printer.Canvas();
    // The device's resolution and physical offset are stored so PlayFormImage and the cut line
    // convert inches into this document's pixels.
    SetPixelsPerInchX(printer.PixelsPerInchX());
    SetPixelsPerInchY(printer.PixelsPerInchY());
    SetPhysicalOffsetX(printer.PhysicalOffset().x());
    SetPhysicalOffsetY(printer.PhysicalOffset().y());
    return true;
}

void TEntryWindow::EndGdiDocument()
{
    PrinterCanvas = nullptr;
    GdiRunState& run = GdiRun();
    // The pending list is taken before EndDoc. If EndDoc throws, those returns are neither marked
    // nor kept, so a document that may not have gone out marks nothing.
    const QList<db::Bookmark> drawn = std::exchange(run.pending, {});
    Printer().EndDoc();
    if (run.markPrinted)
        run.printedOut += drawn;
}

void TEntryWindow::AbortGdiDocument()
{
    PrinterCanvas = nullptr;
    // Pending returns are dropped with the document and are never marked.
    GdiRun().pending.clear();
    Printer().Abort();
}

// ---- the run -------------------------------------------------------------------------------

void TEntryWindow::PrintGdiRun()
{
    TGDIDlg* dlg = GDIDlg;
    // Without a dialog, GDI layout or print geometry, the button does nothing.
    if (!dlg || !Desc().gdiLayout || !Desc().printGeometry)
        return;
    Main::Window().ClearMessage();
    Main::Window().PdfIndexLines().clear();
    dlg->ClearMessage();
    // Each press starts from fresh run state; markPrinted is false until a copy sets it.
    gdiRun_.reset();
    // This writes the single-file settings for a PDF printer and does nothing for any other
    // printer.
    ConfigurePDFPrinter(dlg->IsPdfPrinter(), false, QString(), QString(), QString(), false, false);
    if (dlg->chSummary->isChecked())
        PrintGdiSummary(*dlg);
    else
        PrintGdiCopies(*dlg);
}

void TEntryWindow::PrintGdiSummary(TGDIDlg& dlg)
{
    const entry::Transmittal& transmittal = Geometry().transmittal;
    // The transmittal's ask hook may decline, and then nothing is printed.
    if (transmittal.ask && !transmittal.ask(*this))
        return;
    const QString preparing =
        transmittal.preparingText.isEmpty() ? StringTable::Load(transmittal.preparingMessage) : transmittal.preparingText;
    dlg.ShowMessageText(preparing);
    const auto idle = [&dlg, this] {
        dlg.SetBusy(false);
        ReportBusy = false;
    };
    // A transmittal whose totals may refuse (rows of several years) takes
    // them before a page is begun: a refusal leaves no empty page behind.
    const bool totalsFirst = !transmittal.notPrintedText.isEmpty();
    if (totalsFirst) {
        dlg.SetBusy(true);
        ReportBusy = true;
        try {
            SummaryTotalsBusy = true;
            muMainFileTotalsClick();
        } catch (...) {
            SummaryTotalsBusy = false;
            dlg.ShowMessageText(transmittal.notPrintedText);
            idle();
            throw;
        }
    }
    // A transmittal that may be drawn from images is a copy of the dialog: it brings its list.
    if (!transmittal.images.empty()) {
        // Cancel in the image list ends the summary quietly. Busy is cleared only when the totals
        // step set it.
        dlg.NextCopy();
        if (dlg.Cancelled) {
            if (totalsFirst)
                idle();
            return;
        }
        // The wait counted down in the message line: it says again what the run does.
        dlg.ShowMessageText(preparing);
    }
    SetHorizontalAdjust(dlg.SummaryColOffset);
    SetVerticalAdjust(dlg.SummaryRowOffset);
    // A legal-sized setting left by copies is switched back to size 1 before the transmittal's
    // page.
    if (LegalPaperMode) {
        Vexa::SetPaperSize(1);
        SetLegalPaperMode(false);
    }
    // A document that cannot begin ends the summary without a message.
    if (!BeginGdiDocument(windowTitle() + QLatin1Char(' ') + transmittal.name)) {
        if (totalsFirst)
            idle();
        return;
    }
    dlg.SetBusy(true);
    ReportBusy = true;
    try {
        // The totals run inside only when they were not already taken above.
        PrintGdiTransmittal(!totalsFirst);
    } catch (...) {
        dlg.SetBusy(false);
        ReportBusy = false;
        // The document is ended even on failure, so the pages drawn still go out. Since the run
        // state was reset, markPrinted is false and no return is marked.
        EndGdiDocument();
        if (transmittal.doneOnFailure)
            dlg.ShowMessageText((transmittal.doneText.isEmpty() ? StringTable::Load(transmittal.doneMessage) : transmittal.doneText));
        throw;
    }
    dlg.SetBusy(false);
    ReportBusy = false;
    EndGdiDocument();
    dlg.ShowMessageText((transmittal.doneText.isEmpty() ? StringTable::Load(transmittal.doneMessage) : transmittal.doneText));
}

void TEntryWindow::PrintGdiTransmittal(bool runTotals)
{
    const entry::Transmittal& transmittal = Geometry().transmittal;
    // The image transmittal is played only when the dialog brought template names. Its tokens
    // answer through FillTransmittalToken while the guard holds the flag, and it fills slot 0
    // only.
    if (!transmittal.images.empty() && GDIDlg && !GDIDlg->TemplateNames.isEmpty()) {
        if (runTotals) {
            SummaryTotalsBusy = true;
            muMainFileTotalsClick();
        }
        GdiRunState& run = GdiRun();
        run.transmittalTokens = true;
        const auto tokensBack = qScopeGuard([&run] { run.transmittalTokens = false; });
        entry::CopyPlaces places;
        places.places = transmittal.images;
        PlayGdiCopy(places, GDIDlg->TemplateNames, 0);
        return;
    }
    // A transmittal with its own print hook draws itself; otherwise the totals are taken and the
    // plain 1096 is printed from them.
    if (const auto own = transmittal.printGdi)
        return own(*this);
    SummaryTotalsBusy = true;
    muMainFileTotalsClick();
    Print1096(ReturnCount, FederalWithheldTotal, TotalAmountReported, float(Desc().column1096),
              float(Geometry().transmittal.typeBoxLine));
}

const entry::CopyPlaces* TEntryWindow::GdiCopyPlaces(const TGDIDlg& dlg) const
{
    // The copy's places are looked up by the copy name and the number of images.
    return PrintGeometry::FindCopy(Geometry(), dlg.CopyName, int(dlg.TemplateNames.size()));
}

void TEntryWindow::ApplyGdiPaper(const TGDIDlg& dlg)
{
    const entry::CopyPlaces* places = GdiCopyPlaces(dlg);
    // Legal paper is asked for only when the copy's places say so and print settings are not
    // suppressed. A failure is ignored, and a non-legal copy switches legal mode back off.
    const bool legal = places && places->paper == entry::Paper::Legal;
    if (legal && !Main::SuppressPrintSet) {
        try {
            Vexa::SetPaperSize(0);
            SetLegalPaperMode(true);
        } catch (const std::exception&) {
            // The sheet prints on the paper there is.
        }
    } else if (!legal && LegalPaperMode) {
        Vexa::SetPaperSize(1);
        SetLegalPaperMode(false);
    }
}

void TEntryWindow::PrintGdiCopies(TGDIDlg& dlg)
{
    if (!AskPrintFilter())
        return;
    SetHorizontalAdjust(dlg.CopyAColOffset);
    SetVerticalAdjust(dlg.CopyARowOffset);
    // Each copy's count is multiplied by the sign of what it printed, so a copy that printed
    // nothing ends the loop. With 3 copies, only the call made when one copy remains is the last
    // copy, and only it may mark returns printed.
    int copies = dlg.SelectedCopyCount();
    dlg.SetBusy(true);
    ReportBusy = true;
    // Whatever ends the run, the window and the dialog are left usable.
    const auto idle = qScopeGuard([this, &dlg] {
        dlg.SetBusy(false);
        ReportBusy = false;
    });
    int printed = 0;
    while (copies > 0) {
        printed = PrintGdiCopy(dlg, copies == 1);
        copies = dlg.SelectedCopyCount() * Vexa::Sign(printed);
    }
    ui::Beep();
    // The message reports only the last copy's count.
    if (printed == 0)
        dlg.ShowMessageText(StringTable::Load(1038));
    else
        dlg.ShowMessageText(StringTable::Fmt(1039, {printed}));
    // Index files are written only when the dialog names a PDF name field, and the PDF driver is
    // reset after.
    if (!dlg.PdfNameField.isEmpty()) {
        WritePDFIndexFiles(dlg.IsPdfPrinter(), dlg.PdfEncrypted, dlg.FormType, ClientId, Main::PdfRunFolder);
        Main::Window().ResetPDFDriver();
    }
}

int TEntryWindow::PrintGdiCopy(TGDIDlg& dlg, bool lastCopy)
{
    db::Table& table = txForm();
    dlg.NextCopy();
    // Cancel during the wait ends the run before the copy begins a document.
    if (dlg.Cancelled)
        rtl::Abort();
    // The copy's message shows before the paper is set and before the document begins.
    dlg.ShowMessageText(kPrintingCopy + dlg.CopyName);
    ApplyGdiPaper(dlg);
    GdiRunState& run = GdiRun();
    run.title = windowTitle() + QStringLiteral(" (") + dlg.CopyName + QLatin1Char(')');
    // Only the last copy marks returns, and only when the box is checked.
    run.markPrinted = lastCopy && dlg.chMarkPrinted->isChecked();
    run.pending.clear();
    run.printedOut.clear();
    const bool images = !dlg.TemplateNames.isEmpty();
    const entry::CopyPlaces* places = images ? GdiCopyPlaces(dlg) : nullptr;
    // A copy with images but no matching places is refused before any document begins.
    if (images && !places)
        Vexa::RaiseError(QStringLiteral("The form has no places for the images of copy %1").arg(dlg.CopyName));
    // A per-recipient copy begins one document per return (ConfigurePDFPrinter);
    // an empty first document would only ask for a file of its own.
    const bool perRecipient = images && dlg.PdfPerRecipient && !dlg.PdfNameField.isEmpty() && dlg.IsPdfPrinter();
    if (!perRecipient && !BeginGdiDocument(run.title))
        rtl::Abort();
    table.DisableControls();
    // The slot is the form's position on the current sheet; pagesInJob counts page breaks within
    // the current print job.
    int slot = 0;
    int printed = 0;
    int pagesInJob = 0;
    // Also after Cancel or an error: a cancelled copy prints the pages it made,
    // a copy that printed nothing drops its document.
    const auto finish = [&] {
        // Table controls are always re-enabled, and any edit left open is cancelled.
        const auto controls = qScopeGuard([&table] {
            table.EnableControls();
            if (table.State() != db::dsBrowse)
                table.Cancel();
        });
        // The returns of documents already out are marked even when the last one fails.
        std::exception_ptr failure;
        try {
            // A cancelled copy or one with pages ends its open document. A copy that printed
            // nothing and was not cancelled aborts it instead.
            if (dlg.Cancelled || printed > 0) {
                if (Printer().Printing())
                    EndGdiDocument();
            } else {
                AbortGdiDocument();
            }
        } catch (...) {
            failure = std::current_exception();
        }
        if (table.State() != db::dsBrowse)
            table.Cancel();
        {
            // The returns of every document already out are marked in one call, before any end
            // failure is rethrown.
            const QList<db::Bookmark> out = std::exchange(GdiRun().printedOut, {});
            MarkReturnsPrinted({out.constData(), std::size_t(out.size())});
        }
        if (failure)
            std::rethrow_exception(failure);
    };
    try {
        // A selected-record run walks just that return, with a progress total of 1.
        const bool single = !SelectedBookmark.isEmpty();
        dlg.SetProgressTotal(single ? 1 : RecordCount());
        if (single)
            table.GotoBookmark(db::Bookmark::FromString(SelectedBookmark));
        else
            table.First();
        BulkJob job([&dlg](qint64 done) { dlg.SetProgress(int(done)); });
        job.Answering(&dlg);
        job.OnEscape([&dlg] { dlg.bCancelClick(); });
        qint64 walked = 0;
        while (!table.Eof()) {
            // A job step that reports stop, or Cancel from Escape or the dialog, aborts the walk;
            // finish then ends what was drawn.
            if (!job.Step(++walked) || dlg.Cancelled)
                rtl::Abort();
            // A return is printed only when it is selected in the dialog, not yet printed, not
            // void, and passes the print filter.
            if (dlg.IsRecordSelected(table.FieldByName(QStringLiteral("Counter")).AsInteger()) &&
                !Flag(table, QStringLiteral("Printed")) && !Flag(table, QStringLiteral("Void")) &&
                PrintFilterSelects()) {
                Main::CurrentReturnCorrectedG = Flag(table, QStringLiteral("CorrectedG"));
                if (!images) {
                    FillGdiRecipientAddress();
                    // A new page starts when the slot wraps to 0 after the first form. With 3
                    // forms a page, forms 1–3 share page one and the fourth starts page two.
                    if (printed > 0 && slot == 0)
                        Printer().NewPage();
                    PrintGdiForm(slot);
                    // max(1, …) keeps a geometry of zero forms a page from dividing by zero.
                    slot = (slot + 1) % std::max(1, Geometry().formsPerPage);
                    ++printed;
                }
                // A protected file opens with the recipient's TIN, from the column the form keeps it in.
                if (!dlg.PdfNameField.isEmpty())
                    ConfigurePDFPrinter(dlg.IsPdfPrinter(), dlg.PdfPerRecipient, Text(table, dlg.PdfNameField),
                                        Text(table, QLatin1String(dlg.Variant.pdf.tinColumn)), Main::PdfRunFolder,
                                        dlg.PdfEncrypted, dlg.PdfCombine);
                if (images) {
                    FillGdiRecipientAddress();
                    // Per-recipient files never break pages: each return has its own document.
                    if (printed > 0 && slot == 0 && !dlg.PdfPerRecipient)
                        BreakGdiPage(dlg, pagesInJob);
                    // A document is begun if none is open, as for the first per-recipient return.
                    if (!Printer().Printing() && !BeginGdiDocument(run.title))
                        rtl::Abort();
                    PlayGdiCopy(*places, dlg.TemplateNames, slot);
                    slot = (slot + 1) % std::max(1, places->formsPerPage);
                    ++printed;
                }
                // The return waits in pending until its document ends; only then can it be marked.
                run.pending.append(table.GetBookmark());
            }
            // A selected-record run stops after its one row, whether or not that row was eligible.
            if (single)
                break;
            table.Next();
        }
        job.Finish();
        // Empty slots are blanked only on a sheet that holds printed forms.
        if (places && places->blankEmptySlots && printed > 0 && Printer().Printing())
            FillGdiSheet(*places, dlg.TemplateNames, slot);
    } catch (...) {
        finish();
        throw;
    }
    // CopyDone is reached only when the copy finished without a throw.
    dlg.CopyDone();
    finish();
    return printed;
}

void TEntryWindow::FillGdiRecipientAddress()
{
    if (const auto own = Geometry().gdiHooks.recipientAddress)
        own(*this);
    else
        BuildRecipientAddress(PrintGeometry::OmitsApartment(Geometry(), ClientRow()), false);
}

void TEntryWindow::BreakGdiPage(TGDIDlg& dlg, int& pagesInJob)
{
    // Without new jobs per page, every break is just a new page.
    if (!Main::NewJobPerPage) {
        Printer().NewPage();
        return;
    }
    // With BatchSize 2, the first break adds page two to the job. The second break finds
    // pagesInJob 2 and sends the two-page job.
    if (++pagesInJob < Main::BatchSize) {
        Printer().NewPage();
        return;
    }
    // The finished batch goes to the spooler before the next one begins.
    EndGdiDocument();
    pagesInJob = 0;
    dlg.WaitBatchDelay();
    // Paper is set again for the new document, after the batch delay and before Cancel is checked.
    ApplyGdiPaper(dlg);
    if (dlg.Cancelled)
        rtl::Abort();
    if (!BeginGdiDocument(GdiRun().title))
        rtl::Abort();
}

void TEntryWindow::PlayGdiCopy(const entry::CopyPlaces& places, const QStringList& images, int slot)
{
    // The last placed rectangle feeds both the "below" chaining and the cut line's ends.
    QRectF last;
    bool placed = false;
    // Extra images or extra places beyond the shorter list are ignored.
    const int count = std::min(int(images.size()), int(places.places.size()));
    for (int k = 0; k < count; ++k) {
        const entry::ImagePlace& place = places.places[std::size_t(k)];
        // A place with a negative slot plays in every slot; any other plays only in its own.
        if (place.slot >= 0 && place.slot != slot)
            continue;
        QRectF inches = place.inches;
        // Each slot lies pitch inches below the one before it.
        inches.translate(0, places.pitch * slot);
        last = PlayFormImage(images[k], inches, place,
                             place.below && placed ? std::optional<double>(last.bottom()) : std::nullopt);
        placed = true;
    }
    // A cut line at 0 or above the sheet is not drawn.
    if (places.cutLine <= 0)
        return;
    // The cut between the parts of the sheet, where it is whatever the nudge.
    QPainter& canvas = *PrinterCanvas;
    canvas.save();
    canvas.setPen(QPen(Qt::black, 0, Qt::DotLine));
    // The line is drawn in device pixels. At 600 dpi with a 50-pixel offset, a cut at 5.5 inches
    // lands at y 3250.
    const int y = int(places.cutLine * PixelsPerInchY) - PhysicalOffsetY;
    const QRect under = last.toRect();
    // The line ends at the last image's right edge. It starts at the sheet's left, or under the
    // image when the places ask for that.
    canvas.drawLine(places.cutLineUnderImage ? under.left() : 0, y, under.right(), y);
    canvas.restore();
}

void TEntryWindow::FillGdiSheet(const entry::CopyPlaces& places, const QStringList& images, int slot)
{
    // The labels of the forms stand on the empty slots of the last sheet.
    GdiRunState& run = GdiRun();
    run.blankTokens = true;
    const auto tokensBack = qScopeGuard([&run] { run.blankTokens = false; });
    // Slots from the current one to the sheet's end are played with empty tokens. With 3 forms a
    // page and slot 1, slots 1 and 2 get blank forms; slot 0 means the sheet is full.
    for (int s = slot; s > 0 && s < places.formsPerPage; ++s)
        PlayGdiCopy(places, images, s);
}

QRectF TEntryWindow::PlayFormImage(const QString& id, const QRectF& inches, const entry::ImagePlace& place,
                                   std::optional<double> topEdge)
{
    // A sheet without one of its images is no copy: the copy stops there,
    // naming the image, and nothing is drawn in its place.
    const auto image = GdiRun().images.Get(id, [](const QString& name) {
        QByteArray svg;
        if (!QLDM->FindFormImage(name, svg) || svg.isEmpty())
            Vexa::RaiseError(kMissingImage + name + QStringLiteral(". This copy has been stopped"));
        return svg;
    });
    // Only nudged places take the dialog's nudge; this reads GDIDlg without a null check.
    const QPointF nudge = place.nudged ? QPointF(GDIDlg->NudgeX(), GDIDlg->NudgeY()) : QPointF();
    // Inches become a device rectangle by resolution, physical offset and clip, with coordinates
    // truncated.
    const QRectF target = PrintGeometry::PlaceImage(inches,
                                                    {PixelsPerInchX, PixelsPerInchY, {PhysicalOffsetX, PhysicalOffsetY},
                                                     QRectF(Printer().ClipRect())},
                                                    nudge, place.edges, PrintGeometry::Rounding::Truncate, topEdge);
    // Without an image nothing is drawn, but the target is still returned for chaining.
    if (image)
        image->Play(*PrinterCanvas, target.toRect(), [this](const QString& token) { return FillTemplateToken(token); });
    return target;
}

// ---- the data-only form ----------------------------------------------------------------------

void TEntryWindow::PrintGdiForm(int slot)
{
    // A form's printForm hook replaces this whole layout.
    if (const auto own = Geometry().gdiHooks.printForm)
        return own(*this, slot);
    const entry::GdiLayout& layout = *Desc().gdiLayout;
    const entry::GdiCommonItems& at = layout.common;
    const db::Table& r = txForm();
    // Font 10, the slot and the pitch are set so that PrintTextAt offsets each position into this
    // form's part of the sheet.
    SetPrinterFont(10);
    SetFormSlot(slot);
    SetFormPitch(Geometry().pitch);
    const bool fedCopyA = GDIDlg && GDIDlg->IsFedCopyA();
    const auto put = [this](const QString& text, const entry::GdiPosition& p) {
        PrintTextAt(text, float(p.line), float(p.column));
    };
    const auto x = [&](bool set, const entry::GdiPosition& p) {
        if (set)
            put(QStringLiteral("X"), p);
    };

    // The payer and recipient blocks, TINs and marks of the information returns.
    if (Geometry().sharedTokens == entry::SharedTokens::InformationReturn) {
        x(Flag(r, QStringLiteral("CorrectedG")), at.correctedMark);
        // A short or four-line payer rebuilds the filer block for this form. It is rebuilt as the
        // standard block at the end, so later forms see the default.
        if (at.shortPayer)
            QLDM->FilerAddressShort40(QLDMod::FilerAddress);
        else if (at.fourLinePayer)
            QLDM->FilerAddress40(QLDMod::FilerAddress, false);
        // The payer prints 4 or 5 lines, each payerLineStep below the first.
        for (int n = 1; n <= (at.fourLinePayer ? 4 : 5); ++n)
            put(FilerLine(n), {at.payerFirstLine.column, at.payerFirstLine.line + (n - 1) * at.payerLineStep});
        put(QLDM->FilerPhoneLine(!at.phoneAsked || Flag(ClientRow(), QStringLiteral("PrintTelephone"))),
            at.payerPhone);
        // Outside federal copy A, a set nonFederalTINLine moves both TINs to that line.
        const double tinLine = !fedCopyA && at.nonFederalTINLine > 0 ? at.nonFederalTINLine : 0;
        GdiClientText(QString());
        put(Vexa::FormatTIN(GdiRun().clientTINType, GdiRun().clientTIN, Main::SuppressDashes),
            {at.payerTIN.column, tinLine > 0 ? tinLine : at.payerTIN.line});
        put(GdiRecipientTIN(), {at.recipientTIN.column, tinLine > 0 ? tinLine : at.recipientTIN.line});
        if (fedCopyA) {
            const RecipientBoxes boxes = GdiRecipientBoxes();
            put(boxes.name1, at.name1);
            if (at.name2.line > 0)
                put(boxes.name2, at.name2);
            put(boxes.street, at.streetLine);
            if (at.street2.line > 0)
                put(boxes.street2, at.street2);
            put(boxes.city, at.cityLine);
        } else {
            // Recipient lines run from firstRecipientLine to 6, one line apart.
            for (int n = at.firstRecipientLine; n <= 6; ++n)
                put(RecipientLine(n), {at.recipientFirstLine.column, at.recipientFirstLine.line + n - 1});
        }
        if (at.account.line > 0)
            put(Text(r, QStringLiteral("Account")), at.account);
        if (at.secondTINMark.line > 0)
            x(Flag(r, QStringLiteral("SecondTINNotice")), at.secondTINMark);
        if (at.fourLinePayer || at.shortPayer)
            QLDM->FilerAddress40(QLDMod::FilerAddress, true);
    }

    for (const entry::GdiItem& item : layout.boxes) {
        // An item for Any copy always prints. An item for FedCopyA prints only on federal copy A,
        // and any other only off it.
        if (item.copies != entry::GdiCopies::Any && (item.copies == entry::GdiCopies::FedCopyA) != fedCopyA)
            continue;
        switch (item.kind) {
        case entry::GdiItemKind::Amount: {
            const QString& mask = item.mask.isEmpty() ? GdiLayouts::kDataOnlyMask : item.mask;
            if (item.showZero)
                PrintAmountShowZero(mask, item.showZero(r), float(item.at.line), float(item.at.column),
                                    Money(r, item.field));
            else
                PrintAmountAt(mask, float(item.at.line), float(item.at.column), Money(r, item.field));
            break;
        }
        case entry::GdiItemKind::Text:
            put(Text(r, item.field), item.at);
            break;
        case entry::GdiItemKind::ClientText:
            put(GdiClientText(item.field), item.at);
            break;
        case entry::GdiItemKind::Mark:
            x(Flag(r, item.field), item.at);
            break;
        case entry::GdiItemKind::ClientMark:
            x(ClientMarked(ClientRow(), item.field, item.field2), item.at);
            break;
        case entry::GdiItemKind::StatePair: {
            const QString number = Text(r, item.field2);
            const QString pair = GdiLayouts::StatePair(Text(r, item.field), number, item.limit);
            if (pair.isEmpty())
                break;
            if (item.smallSize > 0)
                SetPrinterFont(item.smallSize);
            // A 15-character state number moves to longColumn when the item has one.
            put(pair, {number.size() == 15 && item.longColumn > 0 ? item.longColumn : item.at.column, item.at.line});
            if (item.smallSize > 0)
                SetPrinterFont(10);
            break;
        }
        case entry::GdiItemKind::Date:
            if (const QString date = rtl::DateToStrNonZero(r.FieldByName(item.field).AsDate()); !date.isEmpty())
                put(date, item.at);
            break;
        case entry::GdiItemKind::Computed:
            // An item without compute uses computeClient with the client row.
            put(item.compute ? item.compute(r) : item.computeClient(r, ClientRow()), item.at);
            break;
        case entry::GdiItemKind::Shares: {
            const double shares = r.FieldByName(item.field).AsFloat();
            PrintAmountAt(Vexa::ChooseByFraction(item.mask, item.field2, shares), float(item.at.line),
                          float(item.at.column), Currency::FromDouble(shares));
            break;
        }
        case entry::GdiItemKind::StateNumber: {
            const QString number = Text(r, item.field);
            // A number longer than limit prints in the small size; the font then goes back to 10.
            const bool small = number.size() > item.limit;
            if (small)
                SetPrinterFont(item.smallSize);
            put(number, item.at);
            if (small)
                SetPrinterFont(10);
            break;
        }
        }
    }
}

// ---- the PDF printer -------------------------------------------------------------------------

void TEntryWindow::ConfigurePDFPrinter(bool isPdf, bool perRecipient, const QString& nameValue, const QString& tin,
                                       const QString& folder, bool encrypted, bool combine)
{
    // No setting is written for a printer that is not PDF.
    if (!isPdf)
        return;
    bool bypass = false;
    QString output;
    QString name;
    if (perRecipient) {
        // The folder is trimmed and cleaned, and a slash is added before the file name.
        output = QDir::cleanPath(folder.trimmed()) + QLatin1Char('/');
        // Each recipient's file is its own: a value that is refused or meets
        // another's name is numbered, never combined with that other file.
        name = GdiRun().pdfNames.NameFor(nameValue, combine, [&output](const QString& candidate) {
            return QFileInfo::exists(output + candidate + QStringLiteral(".pdf"));
        });
        output += name + QStringLiteral(".pdf");
        bypass = true;
    }
    // The next recipient's pages go to a file of their own.
    if (bypass && Printer().Printing())
        EndGdiDocument();
    const settings::AppKey driver(QString::fromLatin1(pdf::kDriverKey));
    const auto put = [&driver](const char* value, const QString& text) {
        driver.WriteString(QString(), QLatin1String(value), text);
    };
    // Every call rewrites all of these driver settings, so a single-file call clears the output
    // file and bypass left by a per-recipient run.
    put("BypassSaveAs", bypass ? QStringLiteral("1") : QStringLiteral("0"));
    put("OutputFile", output);
    put("Level", QStringLiteral("1"));
    put("Author", ClientRow().FieldByName(QStringLiteral("Name1")).AsString());
    put("Title", FormName);
    put("Creator", ui::ApplicationTitle());
    put("Producer", QString::fromLatin1(pdf::kPrinterName));
    put("AddSecurity", encrypted ? QStringLiteral("1") : QStringLiteral("0"));
    // The password is the recipient's TIN: it is handed to the printer in
    // memory only, never written to the settings file.
    put("UserPassword", QString());
    // The password is the recipient's TIN left-padded with zeros to 9 characters; an unencrypted
    // file gets none.
    Printer().SetPdfPassword(encrypted ? Vexa::PadLeftZeros(9, tin) : QString());
    // The index lives with the main window: a run without one keeps none.
    if (encrypted && !name.isEmpty() && Main::HasWindow()) {
        QStringList& index = Main::Window().PdfIndexLines();
        // The header is added once, before the first line of the run.
        if (index.isEmpty())
            index << PdfIndex::kHeader;
        const db::Table& r = txForm();
        index << PdfIndex::Line(output, Text(r, QStringLiteral("Name1")), Text(r, QStringLiteral("Account")),
                                Text(r, QStringLiteral("Email")), FormName,
                                ClientRow().FieldByName(QStringLiteral("Name1")).AsString());
    }
    // The driver settings are flushed before the new document begins, so it is created with them.
    driver.WriteInteger(QString(), QStringLiteral("CombinePDFs"), combine ? 1 : 0);
    driver.Flush();
    if (bypass && !BeginGdiDocument(GdiRun().title))
        rtl::Abort();
}

void TEntryWindow::WritePDFIndexFiles(bool isPdf, bool encrypted, const QString& formType, const QString& clientId,
                                      const QString& folder)
{
    if (!Main::HasWindow())
        return;
    QStringList& index = Main::Window().PdfIndexLines();
    // The index is cleared on every exit, whether or not files are written.
    const auto clear = qScopeGuard([&index] { index.clear(); });
    // Files are written only for an encrypted PDF run with index lines and a folder.
    if (!isPdf || !encrypted || index.isEmpty() || folder.trimmed().isEmpty())
        return;
    // Both files share a base of folder/clientId_formType, differing only in extension.
    const QString base = QDir::cleanPath(folder.trimmed()) + QLatin1Char('/') + clientId + QLatin1Char('_') + formType;
    const auto save = [](const QString& path, const QByteArray& bytes) {
        QSaveFile file(path);
        // QSaveFile replaces the file only on commit; a file that fails to open is skipped without
        // an error.
        if (file.open(QIODevice::WriteOnly)) {
            file.write(bytes);
            file.commit();
        }
    };
    save(base + QStringLiteral(".csv"), PdfIndex::CsvFile(index));
    save(base + QStringLiteral(".html"), PdfIndex::HtmlPage(index, FormName, clientId, sys::Now()));
}
