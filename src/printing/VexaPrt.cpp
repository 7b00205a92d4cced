/*
 * Drives raw printers through a column and line cursor. TGenericPrinter wraps the spool printer:
 * Send moves Column by the bytes accepted, NewLine resets Column and wraps Line at PageLines, and
 * the Print*At calls pad with blanks before sending Windows-1252 text. Amount output goes through
 * AmountText or CountText, with zero suppression decided in SkipsZero. TLaserPrinter sends PCL
 * commands through SendRaw, which leaves the cursor alone. It positions text by PCL row and dot
 * column, sends overlays unscrambled and downloads the soft fonts as a job of their own.
 */
#include "printing/VexaPrt.h"

#include "foundation/Vexa.h"
#include "foundation/VexaSystem.h"
#include "platform/rtl/Cp1252.h"
#include "platform/rtl/Format.h"
#include "printing/OverlayScramble.h"
#include "printing/SoftFonts.h"
#include "foundation/MainSettings.h"

#include <QFile>

TGenericPrinter* GenericPrinter = nullptr;
TLaserPrinter* LaserPrinter = nullptr;

namespace {

const QByteArray kCrLf = QByteArrayLiteral("\r\n");
const QByteArray kEsc = QByteArrayLiteral("\x1b");

}  // namespace

// --- TGenericPrinter ----------------------------------------------------------------

TGenericPrinter::TGenericPrinter(const QString& printerName)
{
    // The platform's last error text is raised with the suffix that names the step.
    if (!printer_.Open(printerName))
        Vexa::RaiseError(Vexa::LastErrorText() + QStringLiteral(" (Opening Printer)"));
}

TGenericPrinter::~TGenericPrinter() = default;

void TGenericPrinter::StartJob(const QString& documentName)
{
    if (!printer_.StartDocument(documentName))
        Vexa::RaiseError(Vexa::LastErrorText() + QStringLiteral(" (Starting Job)"));
    Column = 1;
    Line = 0;
}

bool TGenericPrinter::EndJob() { return printer_.EndDocument(); }

void TGenericPrinter::AbortJob() { printer_.AbortDocument(); }

qint64 TGenericPrinter::Write(const QByteArray& bytes) { return printer_.Write(bytes); }

// A short write moves Column only as far as the bytes the printer took.
void TGenericPrinter::Send(const QByteArray& bytes) { Column += int(Write(bytes)); }

void TGenericPrinter::NewLine()
{
    Write(kCrLf);
    Column = 1;
    // With 66 lines and one form, the 66th CR LF brings Line back to 0.
    if (++Line >= PageLines())
        Line = 0;
}

void TGenericPrinter::LineFeed() { NewLine(); }

void TGenericPrinter::SkipLines(int count)
{
    for (int i = 0; i < count; ++i)
        NewLine();
}

void TGenericPrinter::NextForm()
{
    SkipLines(PageLines() - Line);
    Line = 0;
    Column = 1;
}

void TGenericPrinter::TabTo(int column)
{
    // Example: column 20, LeftMargin 2, Column 5 gives 13 blanks, and Column becomes 18.
    const int blanks = column - LeftMargin - Column;
    if (blanks > 0)
        Send(QByteArray(blanks, ' '));
}

void TGenericPrinter::PrintAt(int column, const QString& text)
{
    TabTo(column);
    Send(cp1252::Encode(text));
}

void TGenericPrinter::PrintLineAt(int column, const QString& text)
{
    PrintAt(column, text);
    NewLine();
}

void TGenericPrinter::PrintAmountAt(int column, const QString& mask, const Currency& value, bool force)
{
    // This ignores SuppressZero; only force decides whether a zero prints.
    if (!value.IsZero() || force)
        PrintAt(column, AmountText(mask, value));
}

void TGenericPrinter::PrintAmountLineAt(int column, const QString& mask, const Currency& value, bool force)
{
    PrintAmountAt(column, mask, value, force);
    NewLine();
}

void TGenericPrinter::PrintAmountNonZeroAt(int column, const QString& mask, const Currency& value)
{
    if (!SkipsZero(value))
        PrintAt(column, AmountText(mask, value));
}

void TGenericPrinter::PrintAmountNonZeroLineAt(int column, const QString& mask, const Currency& value)
{
    PrintAmountNonZeroAt(column, mask, value);
    NewLine();
}

QString TGenericPrinter::AmountText(const QString& mask, const Currency& value)
{
    return Vexa::BlankLeadingZeros(rtl::FormatCurr(mask, value));
}

void TGenericPrinter::PrintCountNonZeroAt(int column, const QString& mask, const Currency& value)
{
    if (!SkipsZero(value))
        PrintAt(column, CountText(mask, value));
}

QString TGenericPrinter::CountText(const QString& mask, const Currency& value)
{
    // Blanking the leading zeros of a mask without decimals leaves nothing of
    // a zero; a zero that prints is shown as one.
    QString text = AmountText(mask, value);
    // Example: a zero under a mask without decimals comes back all blanks, and its last blank
    // becomes "0", keeping the mask's width.
    if (!text.isEmpty() && Vexa::TrimText(text).isEmpty())
        text.back() = QLatin1Char('0');
    return text;
}

bool TGenericPrinter::SkipsZero(const Currency& value) const
{
    // The corrected-return flag is a global read at each call, so it must be set for the return
    // before its amounts print.
    return value.IsZero() && SuppressZero && !Main::CurrentReturnCorrectedG;
}

// --- TLaserPrinter ------------------------------------------------------------------

namespace {

const QString kDownloadQuestion = QStringLiteral("VEXA fonts are about to be downloaded for this session.");
const QString kDownloadJobName = QStringLiteral("Downloading VEXA fonts");

}  // namespace

TLaserPrinter::TLaserPrinter(const QString& printerName) : TGenericPrinter(printerName) {}

void TLaserPrinter::Reset(bool send)
{
    if (send)
        SendRaw(kEsc + "E");
}

void TLaserPrinter::SendRaw(const QByteArray& bytes) { Write(bytes); }

void TLaserPrinter::MoveTo(float row, float column)
{
    // Offsets are added only without an overlay.
    if (!HasOverlay()) {
        row += RowOffset;
        column += ColumnOffset;
    }
    // Single-precision positions in their shortest text: 4.2, never 4.19999980926514.
    SendRaw(kEsc + "&a" + rtl::SingleToStr(row).toLatin1() + "R" + kEsc + "*p" +
            rtl::SingleToStr(column * 30.0f).toLatin1() + "X");
}

void TLaserPrinter::SelectFont12() { SendRaw(kEsc + "(11U" + kEsc + "(s0p12h12v0s0b3T"); }

void TLaserPrinter::SelectFont17() { SendRaw(kEsc + "(8U" + kEsc + "(s0p16.67h8.5v0s0b0T"); }

void TLaserPrinter::SetupPage(bool eightLinesPerInch)
{
    if (eightLinesPerInch)
        SendRaw(kEsc + "E" + kEsc + "&l1x-90u2a0o0e66f6C" + kEsc + "&a0L");
    else
        SendRaw(kEsc + "E" + kEsc + "&l1x2a0o0e66F" + kEsc + "&a0L" + kEsc + "&l8C");
}

void TLaserPrinter::PrintAmount(const QString& mask, const Currency& value)
{
    if (!SkipsZero(value))
        SendRaw(cp1252::Encode(AmountText(mask, value)));
}

void TLaserPrinter::PrintCount(const QString& mask, const Currency& value)
{
    if (!SkipsZero(value))
        SendRaw(cp1252::Encode(CountText(mask, value)));
}

void TLaserPrinter::PrintAmountForced(const QString& mask, const Currency& value, bool force)
{
    if (!value.IsZero() || force)
        SendRaw(cp1252::Encode(AmountText(mask, value)));
}

void TLaserPrinter::SendOverlay()
{
    if (!HasOverlay())
        return;
    QFile file(OverlayFile);
    if (!file.open(QIODevice::ReadOnly))
        Vexa::RaiseError(QStringLiteral("Cannot open file \"%1\". %2").arg(OverlayFile, file.errorString()));
    QByteArray data = file.readAll();
    // With unscrambled overlays the shift is 0.
    const unsigned char shift = ScrambledOverlays ? overlay::kShift : 0;
    qsizetype end = 0;
    for (; end < data.size(); ++end) {
        const auto stored = static_cast<unsigned char>(data[end]);
        // The end mark is compared with the stored byte before unscrambling; truncate drops it and
        // all that follows, and a file without a mark is sent whole.
        if (stored == overlay::kEndMark)
            break;
        data[end] = char(overlay::UnscrambleByte(stored, shift));
    }
    data.truncate(end);
    SendRaw(data);
}

bool TLaserPrinter::DownloadFonts(bool silent)
{
    // A declined question returns before any job starts.
    if (!silent && !Vexa::ConfirmProceed(kDownloadQuestion))
        return false;
    StartJob(kDownloadJobName);
    SendRaw(SoftFonts::Stream());
    EndJob();
    return true;
}
