// What every entry window offers its print code: the choice of printer, text
// and amounts placed by print line and column on the printer canvas, the 1096
// of the form type, the second B-notice letter and the recipient's address
// block.
#include "framework/entry/fmTxChild.h"
#include "platform/rtl/Text.h"

#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "foundation/VexaSystem.h"
#include "framework/entry/BNoticeLetter.h"
#include "framework/reports/FormLetter.h"
#include "framework/reports/Prtwindlg.h"
#include "dialogs/TopMostDialogs.h"
#include "framework/reports/uCtrlRpt.h"
#include "platform/db/Table.h"
#include "platform/formimage/FormImage.h"
#include "platform/pdf/PdfPrinter.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Format.h"
#include "platform/spool/Printers.h"
#include "platform/ui/ModalRunner.h"
#include "printing/GDIprt.h"
#include "foundation/MainWindowLink.h"
#include "foundation/MainSettings.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <cmath>
#include <stdexcept>

namespace {

// The whole number nearest to x, halves to the even neighbour.
int Nearest(double x) { return int(std::nearbyint(x)); }

// The set-up dialog on the current printer; Cancel ends the command.
void RunPrinterSetup(QPrinter& printer, QWidget* parent)
{
    // The selection is applied first, so the set-up dialog opens on the printer chosen by
    // SelectAvailablePrinter.
    spool::ApplySelection(printer);
    TTopMostPrinterSetupDialog PrinterSetupDialog1;
    if (!PrinterSetupDialog1.Execute(&printer, parent))
        rtl::Abort();
}

// The painter's origin on a printer is the printable area's corner: where it lies on the paper.
QPointF PrintableCorner(const QPrinter& printer)
{
    // The difference between the page and paper rectangles in device pixels: a page rectangle
    // starting at (100,100) on paper at (0,0) gives a corner of (100,100).
    return printer.pageRect(QPrinter::DevicePixel).topLeft() - printer.paperRect(QPrinter::DevicePixel).topLeft();
}

// Records the device's resolution and its printable corner, rounded to whole pixels, on the
// window; PrintTextAt and ImageTarget subtract these offsets to turn paper positions into canvas
// positions.
void MeasureDevice(TTaxChild& w, const QPaintDevice& device, const QPointF& corner)
{
    w.SetPixelsPerInchX(device.logicalDpiX());
    w.SetPixelsPerInchY(device.logicalDpiY());
    w.SetPhysicalOffsetX(Nearest(corner.x()));
    w.SetPhysicalOffsetY(Nearest(corner.y()));
}

// The bottom of the printable area in canvas pixels (the clip box's bottom edge).
double ClipBottom(const QPainter& canvas)
{
    if (canvas.hasClipping())
        return canvas.clipBoundingRect().bottom();
    // Without clipping, the first row past the bottom of the painter's logical window is used.
    return canvas.window().bottom() + 1;
}

// The target of a form image at its place on the paper.
QRectF ImageTarget(const TTaxChild& w, const QPainter& canvas, double left, double top, double width,
                   double height)
{
    // Uses the resolution and offsets stored on the window, so MeasureDevice has to have run for
    // this canvas's device first.
    return FormLetter::ImageTarget(canvas, w.PixelsPerInchX, w.PixelsPerInchY,
                                   QPoint(w.PhysicalOffsetX, w.PhysicalOffsetY), left, top, width, height,
                                   FormLetter::Rounding::Nearest);
}

QString TrimmedField(const db::Table& table, const char* name) { return table.FieldByName(S(name)).AsString().trimmed(); }

// The filled lines moved up in order, the rest left empty.
void MoveLinesUp(TRecipientAddressRecord& r)
{
    // Example: lines ("A", "", "B", "", "", "C") become ("A", "B", "C", "", "", "").
    QString* lines[] = {&r.Line1, &r.Line2, &r.Line3, &r.Line4, &r.Line5, &r.Line6};
    QStringList filled;
    for (QString* line : lines)
        if (!line->isEmpty())
            filled << *line;
    for (int i = 0; i < 6; ++i)
        *lines[i] = i < filled.size() ? filled[i] : QString();
}

// Compared with a template token minus its first character; Fill1096Template gives the ticked mark
// to the one equal to TypeOfReturn.
const char* const kTypeTokens[] = {"W", "BT", "3", "X", "2", "8", "4", "B", "5", "P", "1", "F", "J", "6",
                                   "MC", "T", "A", "D", "7", "Q", "9", "S", "M", "N", "Z", "L", "V", "K"};

// One of two single-character marks the 1096 template receives for a ticked or an unticked box.
QString Box(bool ticked) { return ticked ? S("+") : S(","); }

}  // namespace

// ---- printer choice ----------------------------------------------------------------

void TTaxChild::SelectFormsPrinter()
{
    // Picks the forms printer, lets the user confirm it, then measures that printer and resets the
    // font to 12 points and both position adjustments to zero.
    Vexa::SelectAvailablePrinter(FormLetter::PrinterOfType(true));
    QPrinter printer(QPrinter::HighResolution);
    RunPrinterSetup(printer, this);
    // Portrait is set before measuring, so the printable corner is taken in the orientation the
    // forms print in.
    printer.setPageOrientation(QPageLayout::Portrait);
    SetPrinterFont(12);
    MeasureDevice(*this, printer, PrintableCorner(printer));
    VerticalAdjust = 0;
    HorizontalAdjust = 0;
}

void TTaxChild::SelectReportPrinter()
{
    // Only the choice is made here; unlike the forms printer, nothing is measured.
    Vexa::SelectAvailablePrinter(FormLetter::PrinterOfType(false));
    QPrinter printer(QPrinter::HighResolution);
    RunPrinterSetup(printer, this);
}

bool TTaxChild::PrintWindowImage()
{
    TPrintWindowDialog PrintWindowDialog1(this);
    PrintWindowDialog1.Printer = FormLetter::PrinterOfType(false);
    return PrintWindowDialog1.Execute();
}

void TTaxChild::SetPrinterFont(int size)
{
    // A plain fixed-pitch face at the given size; it is applied to the canvas at once when a
    // canvas exists, and otherwise kept for PrintTextAt.
    printerFont_ = QFont(S("Courier New"));
    printerFont_.setStyleHint(QFont::TypeWriter);
    printerFont_.setPointSize(size);
    printerFont_.setBold(false);
    printerFont_.setItalic(false);
    if (PrinterCanvas) {
        PrinterCanvas->setFont(printerFont_);
        PrinterCanvas->setPen(Qt::black);
    }
}

// ---- text and amounts at a print position ------------------------------------------------

void TTaxChild::PrintTextAt(const QString& text, float line, float column)
{
    // Trailing blanks show nothing; leading ones right-align fixed-width amounts.
    QString s = text;
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    // Nothing is drawn for blank text or when there is no canvas.
    if (s.isEmpty() || !PrinterCanvas)
        return;
    QPainter& canvas = *PrinterCanvas;
    QFont font = printerFont_;
    const int descent = QFontMetrics(font, canvas.device()).descent();
    const double y = (double(line) + VerticalAdjust) / 6 + FormSlot * (FormPitch + Main::VReg / 100.0);
    // Column 1 is the left edge: column 11 with no adjustment gives 1.0 in.
    const double x = (double(column) + HorizontalAdjust - 1) / 10;
    // At 600 dpi, 1.5 in is pixel row 900, less the printable corner's vertical offset.
    const int yPix = Nearest(PixelsPerInchY * y) - PhysicalOffsetY;
    // How far the line lies below the printable bottom, or zero when it fits.
    int overshoot = std::max(0, int(std::ceil(yPix - ClipBottom(canvas))));
    // With clip adjustment on, an overshoot past the descent is reduced by it: an overshoot of 10
    // px with a 4 px descent becomes 7.
    if (overshoot > descent && Main::AdjustClipping)
        overshoot = overshoot - descent + 1;
    int shift = 0;
    // Any overshoot is reported on the main window in inches; the text is lifted by it only when
    // clip adjustment is on, and otherwise drawn where it falls.
    if (overshoot > 0) {
        const QString inches = rtl::Format(S("%3.3f inch"), {double(overshoot) / PixelsPerInchY});
        if (Main::AdjustClipping)
            shift = overshoot;
        Main::Window().SetMessageText((Main::AdjustClipping ? S("Clip adjustment ") : S("Data clipped ")) + inches);
        Main::Window().SetMessageColor(255);
    }
    // Bold is set on a copy, so printerFont_ stays plain for later calls.
    font.setBold(true);
    canvas.setFont(font);
    canvas.setPen(Qt::black);
    canvas.setBackgroundMode(Qt::TransparentMode);
    canvas.setBrush(Qt::NoBrush);
    // The text's cell ends at the line: its baseline stands the font's descent above it.
    const int bottom = yPix - shift;
    canvas.drawText(QPointF(Nearest(PixelsPerInchX * x) - PhysicalOffsetX,
                            bottom - QFontMetrics(font, canvas.device()).descent()),
                    s);
}

void TTaxChild::PrintAmountAt(const QString& mask, float line, float column, const Currency& amount)
{
    PrintTextAt(FormatAmount(mask, amount), line, column);
}

void TTaxChild::PrintAmountShowZero(const QString& mask, bool showZero, float line, float column,
                                    const Currency& amount)
{
    PrintTextAt(FormatAmountShowZero(mask, showZero, amount), line, column);
}

// Whether zeros are shown follows the global SuppressZero setting.
QString TTaxChild::FormatAmount(const QString& mask, const Currency& amount) const
{
    return FormatAmountShowZero(mask, !Main::SuppressZero, amount);
}

QString TTaxChild::FormatAmountShowZero(const QString& mask, bool showZero, const Currency& amount) const
{
    // A CORR (G) return shows its zero amounts: they replace amounts filed before.
    if (amount.IsZero() && !showZero && !Main::CurrentReturnCorrectedG)
        return {};
    // Leading zeros of the masked value are blanked, which keeps fixed-width amounts right-aligned
    // for PrintTextAt.
    return Vexa::BlankLeadingZeros(rtl::FormatCurr(mask, amount));
}

// Blank only when both amounts are zero, so a zero amount still prints when its companion is not
// zero.
QString TTaxChild::FormatAmountIfEither(const QString& mask, const Currency& amount, const Currency& other) const
{
    if (amount.IsZero() && other.IsZero())
        return {};
    return Vexa::BlankLeadingZeros(rtl::FormatCurr(mask, amount));
}

// ---- the 1096 ------------------------------------------------------------------------------

void TTaxChild::Print1096(int numberOfForms, const Currency& federalWithheld, const Currency& totalAmount,
                          float typeBoxColumn, float typeBoxLine)
{
    if (!PrinterCanvas)
        return;
    // With the dialog's info-copy box ticked, the 1096 is drawn from the "1096" image with tokens
    // filled by Fill1096Template, and the field-by-field printing below is skipped.
    if (GDIDlg && GDIDlg->chInfoCopy && GDIDlg->chInfoCopy->isChecked()) {
        PrintingWindow = this;
        const QRectF target = ImageTarget(*this, *PrinterCanvas, 0.625, 0.25, 7.3437, 10.2429);
        FormLetter::PlayImage(*PrinterCanvas, S("1096"), Template, target,
                     [this](const QString& token) { return Fill1096Template(token); });
        return;
    }
    db::Table& client = ClientRow();
    const auto text = [&client](const char* name) { return client.FieldByName(S(name)).AsString(); };
    // The field layout prints at 10 points in the first form slot, with positions in PrintTextAt's
    // lines and columns.
    SetPrinterFont(10);
    FormSlot = 0;
    PrintTextAt(text("Name1"), 9, 10);
    PrintTextAt(text("Name2"), 10, 10);
    PrintTextAt(text("Street1"), 12, 10);
    PrintTextAt(text("Street2"), 13, 10);
    // Foreign payers get a line built from the foreign state and postal code; the others get the
    // city, state and ZIP line.
    PrintTextAt(client.FieldByName(S("Foreign")).AsBoolean()
                    ? Vexa::CityLine40(text("Street3"), text("MMREFForeignState"), text("MMREFPostalCode"), {})
                    : Vexa::CityStateZipWide(text("City"), text("State"), text("Zip"), text("ZipExt")),
                14.9f, 10);
    PrintTextAt(text("ContactForQuestions"), 16.9f, 10);
    PrintTextAt(text("TelephoneForQuestions").trimmed(), 16.9f, 35);
    PrintTextAt(text("EMail"), 18.9f, 8);
    PrintTextAt(text("Fax").trimmed(), 18.9f, 35);
    const QString tinType = text("TINType");
    // The TIN goes to column 22 for an SSN and to column 8 for any other type.
    PrintTextAt(Vexa::FormatTIN(tinType, text("TIN"), Main::SuppressDashes), 20.9f,
                tinType == QLatin1String("SSN") ? 22 : 8);
    PrintTextAt(QString::number(numberOfForms), 20.9f, 38);
    // Zero totals are skipped outright rather than left to the zero-suppression setting.
    if (!federalWithheld.IsZero())
        PrintAmountAt(S("0000000000.00;(000000000.00)"), 20.9f, 47, federalWithheld);
    if (!totalAmount.IsZero())
        PrintAmountAt(S("000000000000.00;(00000000000.00)"), 20.9f, 64, totalAmount);
    if (client.FieldByName(S("FinalReturn")).AsBoolean())
        PrintTextAt(S("X"), 21.9f, 75.5f);
    // The caller supplies where the box for the return type lies.
    PrintTextAt(S("X"), typeBoxLine, typeBoxColumn);
}

std::optional<QString> TTaxChild::Fill1096Template(const QString& token)
{
    // Payer tokens are resolved first, so a token that FormLetter::PayerToken answers is never
    // checked below.
    if (std::optional<QString> payer = FormLetter::PayerToken(token))
        return payer;
    db::Table& client = ClientRow();
    const auto text = [&client](const char* name) { return client.FieldByName(S(name)).AsString(); };
    // Only the token that matches the client's TIN type gets the number, so at most one of ~EIN
    // and ~SSN is filled.
    const auto tinOf = [&](const char* type) {
        return text("TINType") == QLatin1String(type) ? Vexa::FormatTIN(text("TINType"), text("TIN"), Main::SuppressDashes)
                                                       : QString();
    };
    const QString moneyMask = S("0000000000.00;(000000000.00)");
    if (token == QLatin1String("~CONTACT"))
        return text("ContactForQuestions");
    if (token == QLatin1String("~PHONE"))
        return text("TelephoneForQuestions");
    if (token == QLatin1String("~EMAIL"))
        return text("EMail");
    if (token == QLatin1String("~FAX"))
        return text("Fax");
    if (token == QLatin1String("~EIN"))
        return tinOf("EIN");
    if (token == QLatin1String("~SSN"))
        return tinOf("SSN");
    // The image takes ReturnCount and the two totals from the window's fields, not from the
    // arguments that Print1096 received.
    if (token == QLatin1String("~FORMS"))
        return QString::number(ReturnCount);
    if (token == QLatin1String("~FEDERAL"))
        return FormatAmount(moneyMask, FederalWithheldTotal);
    if (token == QLatin1String("~TOTAL"))
        return FormatAmount(moneyMask, TotalAmountReported);
    if (token == QLatin1String("~7F"))
        return Box(client.FieldByName(S("FinalReturn")).AsBoolean());
    // A token such as ~W is compared after its first character is dropped; the entry equal to
    // TypeOfReturn gets the ticked mark and the others the unticked one.
    for (const char* type : kTypeTokens)
        if (token.mid(1) == QLatin1String(type))
            return Box(TypeOfReturn == QLatin1String(type));
    // nullopt marks the token as not handled here.
    return std::nullopt;
}

// ---- the second B-notice -------------------------------------------------------------------

void TTaxChild::PrintSecondBNotice()
{
    // Set so that FillBNoticeTemplate reads the return fields from this window's data set.
    PrintingWindow = this;
    db::Table* returns = FormDataSet();
    const QString title = S("Second B-Notice - ") + (returns ? TrimmedField(*returns, "Name1") : QString());
    // The letter is a job of its own on the printer chosen, a file of the PDF printer or a printer job,
    // measured on the device it goes to.
    pdf::PdfJob pdfJob;
    QPrinter printer(QPrinter::HighResolution);
    QPainter printerPainter;
    QPainter* canvas = nullptr;
    // The PDF printer gets a PDF job measured with a zero corner; any other selection opens a
    // printer job measured on that printer.
    if (spool::SelectedPrinterName() == QLatin1String(pdf::kPrinterName)) {
        if (!pdfJob.Begin(title))
            rtl::Abort();
        canvas = pdfJob.Painter();
        MeasureDevice(*this, *pdfJob.Writer(), {});
    } else {
        spool::ApplySelection(printer);
        printer.setDocName(title);
        printer.setPageOrientation(QPageLayout::Portrait);
        if (!printerPainter.begin(&printer))
            Vexa::RaiseError(S("The printer \"%1\" cannot be opened").arg(printer.printerName()));
        canvas = &printerPainter;
        MeasureDevice(*this, printer, PrintableCorner(printer));
    }
    // The B21 image is placed 0.5 in from the left and 0.35 in from the top of the paper.
    const QRectF target = ImageTarget(*this, *canvas, 0.5, 0.35, 7.4945, 10.2638);
    FormLetter::PlayImage(*canvas, S("B21"), Template, target,
                 [this](const QString& token) { return FillBNoticeTemplate(token); });
    // Only the job that was opened is finished; a failure in the PDF End is passed on as the
    // program's error with its text.
    if (pdfJob.Active()) {
        try {
            pdfJob.End();
        } catch (const std::runtime_error& e) {
            Vexa::RaiseError(QString::fromUtf8(e.what()));
        }
    } else {
        printerPainter.end();
    }
}

std::optional<QString> TTaxChild::FillBNoticeTemplate(const QString& token)
{
    if (std::optional<QString> payer = FormLetter::PayerToken(token))
        return payer;
    const TRecipientAddressRecord& r = RecipientAddress;
    // Recipient tokens take the six address lines that BuildRecipientAddress filled.
    if (std::optional<QString> recipient =
            FormLetter::RecipientToken(token, {r.Line1, r.Line2, r.Line3, r.Line4, r.Line5, r.Line6}))
        return recipient;
    if (token == QLatin1String("~PHONE"))
        return ClientRow().FieldByName(S("TelephoneForQuestions")).AsString();
    if (token == QLatin1String("~FAX"))
        return ClientRow().FieldByName(S("Fax")).AsString();
    // Return fields come from the window stored in PrintingWindow, and are blank when it has no
    // data set.
    db::Table* returns = PrintingWindow ? PrintingWindow->FormDataSet() : nullptr;
    const auto returnField = [returns](const char* name) {
        return returns ? returns->FieldByName(S(name)).AsString() : QString();
    };
    if (token == QLatin1String("~NAME"))
        return returnField("Name1");
    if (token == QLatin1String("~ACCT"))
        return returnField("Account");
    if (token == QLatin1String("~TIN"))
        return returnField("TaxpayerID");
    if (token == QLatin1String("~CLIENT"))
        return ClientId;
    // The form name of the printing window, or this window's when none is set.
    if (token == QLatin1String("~FORM"))
        return PrintingWindow ? PrintingWindow->FormName : FormName;
    if (token == QLatin1String("~DATE"))
        return Vexa::NextWorkday(30);
    return std::nullopt;
}

// The B-notice dialog's print button: the letter on the forms printer, with
// the payer's and the recipient's blocks filled for it.
std::function<void(TTaxChild&)> BNoticeLetter::PrintLetter = [](TTaxChild& window) {
    // The order matters: the printer is chosen and measured, then the payer and recipient blocks
    // are built, so the tokens find them filled when the letter plays.
    window.SelectFormsPrinter();
    QLDM->FilerAddress40(QLDMod::FilerAddress, true);
    window.BuildRecipientAddress(false, false);
    window.PrintSecondBNotice();
};

// ---- address blocks ------------------------------------------------------------------------

void TTaxChild::BuildRecipientAddress(bool omitApartment, bool apartmentOnStreetLine)
{
    // Starts the six lines as name, second name, apartment slot, street, second street and city
    // line, then compacts them.
    db::Table& t = *FormDataSet();
    TRecipientAddressRecord& r = RecipientAddress;
    r = {TrimmedField(t, "Name1"), TrimmedField(t, "Name2"), {}, TrimmedField(t, "Street"), TrimmedField(t, "Street2"),
         {}};
    const QString apartment = TrimmedField(t, "Apartment");
    // A non-blank apartment is added to the street line or put on its own line above it, unless
    // omitApartment is set.
    if (!omitApartment && !apartment.isEmpty()) {
        if (apartmentOnStreetLine)
            r.Line4 += S(" APT ") + apartment;
        else
            r.Line3 = S("APT ") + apartment;
    }
    // Foreign addresses use the third street field as the last line.
    r.Line6 = t.FieldByName(S("Foreign")).AsBoolean()
                  ? TrimmedField(t, "Street3")
                  : Vexa::CityStateZipWide(t.FieldByName(S("City")).AsString(), t.FieldByName(S("State")).AsString(),
                                           t.FieldByName(S("Zip")).AsString(), t.FieldByName(S("ZipExt")).AsString())
                        .trimmed();
    // Example: a name, a street and a city only compact to Line1 name, Line2 street and Line3 city
    // with Line6 empty, so the block is then shifted one line down.
    MoveLinesUp(r);
    // Without a last line the block sits one line lower, so that it ends where a full block ends.
    if (!apartmentOnStreetLine && r.Line6.isEmpty())
        r = {{}, r.Line1, r.Line2, r.Line3, r.Line4, r.Line5};
}

void TTaxChild::BuildStreetAddress(const QString& foreignLine1, const QString& foreignLine2)
{
    // Uses the window's current data set.
    BuildStreetAddress(*FormDataSet(), foreignLine1, foreignLine2);
}

// The street lines come first, followed by the city line or the two foreign lines passed in, all
// compacted upward; only the first foreign line is trimmed.
void TTaxChild::BuildStreetAddress(const db::Table& t, const QString& foreignLine1, const QString& foreignLine2)
{
    TRecipientAddressRecord& r = RecipientAddress;
    r = {TrimmedField(t, "Street"), TrimmedField(t, "Street2"), {}, {}, {}, {}};
    if (t.FieldByName(S("Foreign")).AsBoolean()) {
        r.Line4 = foreignLine1.trimmed();
        r.Line5 = foreignLine2;
    } else {
        r.Line3 = Vexa::CityStateZipWide(t.FieldByName(S("City")).AsString(), t.FieldByName(S("State")).AsString(),
                                         t.FieldByName(S("Zip")).AsString(), t.FieldByName(S("ZipExt")).AsString())
                      .trimmed();
    }
    MoveLinesUp(r);
}

// ---- the selected return and the report options ------------------------------------------

bool TTaxChild::ConfirmPrintSelectedOnly()
{
    // Void and printed records raise an error before any question is asked.
    db::Table& t = *FormDataSet();
    if (t.FieldByName(S("Void")).AsBoolean())
        Vexa::RaiseError(S("The selected record has been marked \"VOID\"\r\n\r\nYou must reset the \"VOID\" "
                           "indicator and try again"));
    if (t.FieldByName(S("Printed")).AsBoolean())
        Vexa::RaiseError(S("The selected record has been marked \"Printed\"\r\n\r\nYou must reset the \"Printed\" "
                           "indicator and try again"));
    // The record's Counter is kept only if the user agrees, and the result is true only for a
    // positive counter, so Counter 0 counts as not selected.
    if (Vexa::ConfirmProceed(S("You are requesting to print forms for the selected ") + RecipientNoun + S(" only.")))
        SelectedCounter = t.FieldByName(S("Counter")).AsInteger();
    else
        SelectedCounter = 0;
    return SelectedCounter > 0;
}

// Creates the shared report dialog on first use, titles it and runs it; Cancel ends the command
// through rtl::Abort.
bool TTaxChild::AskReportOptions(const QString& caption, bool storesTruncation)
{
    if (!fmControlReportDlg)
        new TfmControlReportDlg(this);  // registers itself; goes with this window
    TfmControlReportDlg& dialog = *fmControlReportDlg;
    dialog.setWindowTitle(caption);
    const TFormTypeInfo* type = Main::FormTypeOfTitle(FormName);
    // For the control report, form types without TIN truncation get the dialog's no-truncation
    // setting.
    if (storesTruncation && type && !type->TINTruncation)
        dialog.SetNoTruncation(true);
    if (ui::RunModal(&dialog) != QDialog::Accepted)
        rtl::Abort();
    // Only the control report stores the truncate choice.
    if (storesTruncation)
        SetTruncateReportTINs(dialog.cbTruncate_TINs->isChecked());
    // True only when the dialog's item index is 1.
    return dialog.ItemIndex() == 1;
}

// The wrappers differ only in the caption and in whether the truncation choice is stored.
bool TTaxChild::AskControlReportOptions() { return AskReportOptions(S("Control Report"), true); }
bool TTaxChild::AskRegisterListingOptions() { return AskReportOptions(S("Register Listing"), false); }
bool TTaxChild::AskMissingTINRegisterOptions() { return AskReportOptions(S("Missing TIN Register"), false); }
bool TTaxChild::AskCFSPExceptionRegisterOptions() { return AskReportOptions(S("CFSP Exception Register"), false); }
bool TTaxChild::AskTINMatchingErrorRegisterOptions()
{
    return AskReportOptions(S("TIN Matching Error Register"), false);
}
