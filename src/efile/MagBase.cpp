/*
 * Writes and maintains an IRS information return file of fixed-length records: T (transmitter), A
 * (payer), B (payee), C (payer totals), K (state totals) and F (end of transmission). Callers fill
 * the public fields and call BeginPayer, which writes the T record before the first payer and then
 * the A record, then WritePayee once per payee, WriteCRecord, WriteKRecords, and finally
 * FinishFile. FinishFile writes the F record and then rewrites the T record at the start of the
 * file with the final payee count. Every Build method blanks Record, places its fields by
 * one-based column and ends with the sequence number and line end, and WriteRecord turns Record
 * into bytes. B records add their amounts into PayerTotals and StateTotals, which the C and K
 * records then report. OpenFile scans an existing file, shows the append dialog, and either
 * positions the file so that its F record is overwritten or removes a chosen payer through
 * DeletePayer.
 */
#include "efile/MagBase.h"

#include "efile/AppendUndo.h"
#include "efile/Appfrm.h"
#include "efile/EfileValues.h"
#include "efile/FilingText.h"
#include "foundation/BulkJob.h"
#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "dialogs/Wait.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Exception.h"
#include "platform/sys/CommitFile.h"
#include "platform/ui/ModalRunner.h"

#include <algorithm>
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"
#include "foundation/MainWindowLink.h"
#include "foundation/MainSettings.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTreeWidget>

namespace {

using ui::WaitCursor;

const QString kCaption = QStringLiteral("Electronic Reporting");


// Form titles by the type of return of the A record (columns 26-27).
struct ReturnTitle {
    const char* type;
    const char* title;
};
// The types are matched exactly, so a caller must pass them trimmed (AddAppendListRow trims the
// two columns it reads); an unknown type gives an empty title.
constexpr ReturnTitle kReturnTitles[] = {
    {"BT", "1097-BTC"}, {"3", "1098"},      {"X", "1098-C"},    {"2", "1098-E"},    {"8", "1098-T"},
    {"4", "1099-A"},    {"B", "1099-B"},    {"5", "1099-C"},    {"P", "1099-CAP"},  {"1", "1099-DIV"},
    {"F", "1099-G"},    {"J", "1099-H"},    {"6", "1099-INT"},  {"MC", "1099-K"},   {"T", "1099-LTC"},
    {"A", "1099-MISC"}, {"D", "1099-OID"},  {"7", "1099-PATR"}, {"Q", "1099-Q"},    {"9", "1099-R"},
    {"S", "1099-S"},    {"M", "1099-SA"},   {"N", "3921"},      {"Z", "3922"},      {"L", "5498"},
    {"V", "5498-ESA"},  {"K", "5498-SA"},   {"U", "8935"},      {"W", "W-2G"},
};

QString FormTitleOfType(const QString& type)
{
    for (const ReturnTitle& row : kReturnTitles)
        if (type == QLatin1String(row.type))
            return QString::fromLatin1(row.title);
    return {};
}

// Amount codes of the A record by type of return.
struct ReturnCodes {
    const char* type;
    const char* codes;
};
// BT, J and U have no row here, so for them AmountCodesOfType is empty and the A record's
// amount-code field stays blank.
constexpr ReturnCodes kAmountCodes[] = {
    {"3", "1234"},          {"X", "46"},           {"2", "1"},           {"8", "123457"},
    {"4", "24"},            {"B", "234579ABC"},    {"5", "237"},         {"P", "2"},
    {"1", "1236789ABCDEFG"}, {"F", "1245679"},     {"6", "12345689AB"},  {"MC", "12456789ABCDEFG"},
    {"T", "12"},            {"A", "12345678ABCDE"}, {"D", "123467AB"},   {"7", "123456789A"},
    {"Q", "123"},           {"9", "12345689AB"},   {"S", "25"},          {"M", "124"},
    {"N", "34"},            {"Z", "3458"},         {"L", "123456789ABCD"}, {"V", "12"},
    {"K", "12345"},         {"W", "127"},
};

QString AmountCodesOfType(const QString& type)
{
    for (const ReturnCodes& row : kAmountCodes)
        if (type == QLatin1String(row.type))
            return QString::fromLatin1(row.codes);
    return {};
}

// Empty when no client is active; AddAppendListRow also requires a non-blank TIN, so an empty
// client TIN never matches a blank one.
QString ClientTIN()
{
    if (!QLDM || !QLDM->Client.Active())
        return {};
    return QLDM->Client.FieldByName(QStringLiteral("TIN")).AsString().trimmed();
}

// from is a one-based column, as in the record layouts: RecordText(record, 500, 8) reads bytes 499
// to 506.
QString RecordText(const QByteArray& record, int from, int count)
{
    return QString::fromLatin1(record.mid(from - 1, count));
}

}  // namespace

TMagBase::TMagBase() = default;

TMagBase::~TMagBase()
{
    // An aborted run never got to CloseFile; nothing it wrote may stay.
    CloseFile();
}

void TMagBase::BlankRecord() { FilingText::Blank(Record, RecordLength); }

// A column outside the record is ignored, a width of zero or less runs to the end of the record,
// longer text is cut to the room, and shorter text leaves the blanks already there. Column 248
// with width 40 gives start 247 and room 40.
void TMagBase::PutField(int column, const QString& text, int width)
{
    const int start = column - 1;
    if (start < 0 || start >= RecordLength)
        return;
    int room = RecordLength - start;
    if (width > 0 && width < room)
        room = width;
    // Printable ASCII, the usual text, goes straight in; anything else is
    // made plain ASCII as a whole text first, as some letters grow ("Æ" to "AE").
    const QChar* in = text.constData();
    const int n = std::min<int>(room, int(text.size()));
    if (FilingText::IsPlain(in, n) && Record.size() >= start + n) {
        QChar* out = Record.data() + start;
        for (int i = 0; i < n; ++i) {
            const char16_t ch = in[i].unicode();
            // The fast path upper-cases only a to z; IsPlain has already ruled out every other
            // character that toUpper could change.
            out[i] = QChar(ch >= u'a' && ch <= u'z' ? char16_t(ch - (u'a' - u'A')) : ch);
        }
        return;
    }
    const QString upper = FilingText::Plain(text).toUpper();
    // Plain can lengthen text, so the replacement is cut to the room and the number of characters
    // removed equals the number inserted, which keeps the record at RecordLength.
    Record.replace(start, std::min<int>(room, upper.size()), upper.left(room));
}

// A field that fits is written in place. With width 12 a positive amount has twelve digits of
// cents, at most 9,999,999,999.99, and a negative amount has "-" and eleven digits. When PutCents
// refuses the amount, the run stops with an error naming the payee on a B record and the payer on
// any other record.
void TMagBase::PutAmount(int column, int width, Currency amount)
{
    const int start = column - 1;
    if (start >= 0 && start + width <= Record.size()) {
        if (FilingText::PutCents(Record.data() + start, width, amount))
            return;
    } else {
        // A field that runs past the record keeps the part that fits.
        QChar field[32];
        if (width <= int(std::size(field)) && FilingText::PutCents(field, width, amount)) {
            const int placed = std::min(width, int(Record.size()) - start);
            if (start >= 0 && placed > 0)
                std::copy(field, field + placed, Record.data() + start);
            return;
        }
    }
    // Keeping the last digits would file a wrong amount without a word.
    const int room = amount.IsNegative() ? width - 1 : width;
    if (Record.startsWith(QLatin1Char('B')))
        Vexa::RaiseFmtError(QStringLiteral("The amount %s of %s (TIN %s) does not fit its field of %d digits"),
                            {amount.ToText2(), PayeeName, PayeeTIN, room});
    Vexa::RaiseFmtError(QStringLiteral("The total %s of %s (TIN %s) does not fit its field of %d digits"),
                        {amount.ToText2(), PayerName, PayerTIN, room});
}

void TMagBase::PutDate(int column, const QDate& date)
{
    // Invalid dates and the zero date leave the field blank rather than writing a date.
    if (date.isValid() && date != rtl::ZeroDate())
        PutField(column, date.toString(QStringLiteral("yyyyMMdd")), 8);
}

void TMagBase::PutNumber(int column, int width, qint64 number)
{
    const int start = column - 1;
    // Negative numbers and fields that do not lie wholly inside the record go through text and
    // PutField, which keeps only what fits.
    if (number >= 0 && start >= 0 && width > 0 && start + width <= Record.size()) {
        FilingText::PutCount(Record.data() + start, width, quint64(number));
        return;
    }
    PutField(column, Vexa::PadLeftZeros(width, QString::number(number)), width);
}

void TMagBase::PutSequenceAndTerminator()
{
    PutNumber(500, 8, SequenceNumber);
    // Placed as it is: the line end is no text of the record.
    Record.replace(RecordLength - Terminator.size(), Terminator.size(), Terminator);
}

void TMagBase::BuildBRecord()
{
    // The sequence number is raised before the record is built, so each record carries its own
    // position in the file.
    ++SequenceNumber;
    BlankRecord();
    // Without SignedAmounts every amount is written, and summed, as its absolute value.
    if (!SignedAmounts) {
        for (int i = 1; i <= 16; ++i)
            Amounts[i] = Amounts[i].Abs();
    }
    // The record carries whole cents. The C and K totals must be the sums of
    // what the B records say, or the IRS refuses the file: each amount is cut
    // to its whole cents here, in the field itself, before it is added up.
    for (int i = 1; i <= 16; ++i)
        Amounts[i] = Amounts[i].TruncatedToCents();
    StateTaxWithheld = StateTaxWithheld.TruncatedToCents();
    LocalTaxWithheld = LocalTaxWithheld.TruncatedToCents();
    NameControl = std::move(NameControl).toUpper();
    // The name control keeps only A to Z, digits, blank, "&" and "-", with any leading hyphens
    // then removed: "o'br" becomes "O BR".
    for (QChar& ch : NameControl) {
        const bool kept = (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) ||
                          (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || ch == QLatin1Char(' ') ||
                          ch == QLatin1Char('&') || ch == QLatin1Char('-');
        if (!kept)
            ch = QLatin1Char(' ');
    }
    while (NameControl.startsWith(QLatin1Char('-')))
        NameControl.remove(0, 1);

    PutField(1, QStringLiteral("B"), 1);
    PutField(2, PayeeYear, 4);
    PutField(6, CorrectedIndicator, 1);
    PutField(7, NameControl, 4);
    if (TINType == QLatin1String("EIN"))
        PutField(11, QStringLiteral("1"), 1);
    else if (TINType == QLatin1String("SSN"))
        PutField(11, QStringLiteral("2"), 1);
    PutField(12, PayeeTIN, 9);
    PutField(21, AccountNumber, 20);
    PutField(41, OfficeCode, 4);
    // Sixteen 12-position amounts from column 55: amount 16 starts at 55 + 15 x 12 = 235 and ends
    // at 246, just before the foreign indicator at 247.
    for (int i = 1; i <= 16; ++i)
        PutAmount(55 + (i - 1) * 12, 12, Amounts[i]);
    if (PayeeForeign)
        PutField(247, QStringLiteral("1"), 1);
    PutField(248, PayeeName, 40);
    PutField(288, PayeeName2, 40);
    PutField(368, PayeeAddress, 40);
    if (PayeeForeign) {
        PutField(448, PayeeForeignAddress, 51);
    } else {
        PutField(448, PayeeCity, 40);
        PutField(488, PayeeState, 2);
        PutField(490, PayeeZip, 9);
    }
    PutSequenceAndTerminator();

    for (int i = 1; i <= 16; ++i)
        PayerTotals[i] += Amounts[i];
    // Only codes from 1 to one less than the table size are counted. Column 0 counts B records as
    // one dollar each, which BuildKRecord reads back with TruncatedDollars: three B records for
    // one state give a count of 3.
    if (CFSFStateCode > 0 && CFSFStateCode < static_cast<int>(StateTotals.size())) {
        auto& row = StateTotals[CFSFStateCode];
        row[0] += Currency::FromDollars(1);
        for (int i = 1; i <= 16; ++i)
            row[i] += Amounts[i];
        row[17] += StateTaxWithheld;
        row[18] += LocalTaxWithheld;
    }
}

void TMagBase::BuildKRecord(int row)
{
    ++SequenceNumber;
    BlankRecord();
    // The row is also the state code written at column 747. The sixteen 18-position amounts run
    // from column 16 to 303 (amount 16 starts at 16 + 15 x 18 = 286).
    const auto& totals = StateTotals[row];
    PutField(1, QStringLiteral("K"), 1);
    PutNumber(2, 8, totals[0].TruncatedDollars());
    for (int i = 1; i <= 16; ++i)
        PutAmount(16 + (i - 1) * 18, 18, totals[i]);
    PutAmount(707, 18, totals[17]);
    PutAmount(725, 18, totals[18]);
    PutNumber(747, 2, row);
    PutSequenceAndTerminator();
}


// ---- naming and opening -----------------------------------------------------

void TMagBase::SetFileName(const QString& folder)
{
    // Each call first resets the terminator, record length and state, so a later plain file never
    // keeps an OR or MS layout; an empty folder leaves FileName_ as it was.
    Terminator = QStringLiteral("\r\n");
    RecordLength = 750;
    singleState_.clear();
    if (folder.isEmpty())
        return;
    const QString base = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    // A view-only open always uses the plain IRSTAX name, even when a single state is set.
    if (!Main::EfileSingleState.isEmpty() && !ReadOnlyView) {
        singleState_ = Main::EfileSingleState;
        FileName_ = base + QStringLiteral("IRSTAX_") + Main::ClientOnLine + QLatin1Char('_') + Main::EfileFormTitle +
                    QLatin1Char('_') + singleState_ + QStringLiteral(".TXT");
        if (singleState_ == QLatin1String("OR")) {
            // OR records end in two blanks with no line break, and MS records grow to 752
            // characters so that two blanks and CR LF can follow the 750 positions.
            Terminator = QStringLiteral("  ");
        } else if (singleState_ == QLatin1String("MS")) {
            Terminator = QStringLiteral("  \r\n");
            RecordLength = 752;
        }
        return;
    }
    FileName_ = base + QStringLiteral("IRSTAX");
}

void TMagBase::Open()
{
    // There is no diskette drive here, so there is no free space to check
    // before the file is opened.
    while (!OpenFile()) {
    }
    // PayeeCount is reset only after the file is open, since OpenFile may have scanned an existing
    // file.
    PayeeCount = 0;
}

bool TMagBase::CannotCreate()
{
    QApplication::restoreOverrideCursor();
    // The wait cursor is lifted around the message box and restored after it. Only Retry returns,
    // with false, so that Open calls OpenFile again; any other answer ends the run.
    const int answer = Vexa::MessageBoxText(QStringLiteral("Cannot create ") + FileName_, kCaption, 3, 0, 1);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (answer != ui::Retry)
        rtl::Abort();
    return false;
}

bool TMagBase::OpenFile()
{
    // Closing first releases any file and lock of an earlier run; the counters then restart and,
    // for an existing file, are rebuilt by the scan below.
    CloseFile();
    PayerCount = 0;
    TotalPayees = 0;
    WaitCursor cursor;

    // A single-state file replaces any old one.
    std::unique_ptr<QFile> file;
    if (!OpenRunFile(FileName_, !singleState_.isEmpty(), ReadOnlyView, lock_, file_, file))
        return CannotCreate();
    // When OpenRunFile hands back no file there is nothing to scan, and the run goes on with the
    // file_ it has set up.
    if (!file)
        return true;
    const qint64 length = file->size();
    if (length < 4 * RecordLength)
        Vexa::RaiseError(FileName_ + QStringLiteral(" is corrupt"));

    auto dialog = std::make_unique<TfrmAppend>(Main::Window().DialogParent());
    int transmitters = 0;
    QByteArray payer;
    int payees = 0, correctedG = 0, correctedC = 0;
    int scanned = 0;
    {
        TfrmQLWait wait(Main::Window().DialogParent());
        // The progress maximum is the number of whole records, and each record read advances the
        // bar by one through job.Step.
        wait.ProgressBar->setMaximum(static_cast<int>(length / RecordLength));
        wait.show();
        // The window answers while the file is read; Escape ends the run
        // before a byte of the file changes.
        BulkJob job([&wait](qint64 scanned) { wait.ProgressBar->setValue(int(scanned)); });
        job.Answering(&wait);
        // appendDialog_ is set only while the scan runs, so that AddAppendListRow can mark the
        // client's filer. Forget clears it on every way out of this block, including the errors
        // and aborts raised inside it.
        appendDialog_ = dialog.get();
        struct Forget {
            TMagBase* writer;
            ~Forget() { writer->appendDialog_ = nullptr; }
        } forget{this};
        for (;;) {
            const QByteArray record = file->read(RecordLength);
            // A short read ends the scan; only a device error turns it into a failure, so a
            // trailing partial record is simply not counted here.
            if (record.size() < RecordLength) {
                if (file->error() != QFileDevice::NoError)
                    Vexa::RaiseError(QStringLiteral("Failed to read ") + FileName_);
                break;
            }
            bool ok = false;
            // Every record's sequence number is parsed, but only records of a known type with a
            // readable number update SequenceNumber, so it ends as the number of the last such
            // record and appended records go on from there.
            const int sequence = RecordText(record, 500, 8).toInt(&ok);
            switch (record.at(0)) {
            case 'T':
                ++transmitters;
                break;
            case 'A':
                ++PayerCount;
                payer = record;
                payees = correctedG = correctedC = 0;
                break;
            case 'B':
                ++TotalPayees;
                ++payees;
                // Column 6 (index 5) is the corrected-return indicator; G and C corrections are
                // counted separately for the list.
                if (record.at(5) == 'G')
                    ++correctedG;
                else if (record.at(5) == 'C')
                    ++correctedC;
                break;
            case 'C':
                // A C record closes a payer block, so the list gets one row per complete payer,
                // built from that payer's A record and counts.
                AddAppendListRow(*dialog->ListView1, QString::fromLatin1(payer), payees, correctedG, correctedC);
                break;
            case 'K':
                break;
            default:
                ok = false;
                break;
            }
            if (ok)
                SequenceNumber = sequence;
            if (!job.Step(++scanned))
                rtl::Abort();
        }
    }
    dialog->setWindowTitle(FileName_);
    dialog->lbARecords->setText(QStringLiteral("Total filers: ") + QString::number(PayerCount));
    if (transmitters == 0)
        Vexa::RaiseError(QStringLiteral("Transmitter record not found"));
    if (transmitters > 1)
        Vexa::RaiseError(QStringLiteral("Too many Transmitter records"));

    QByteArray last;
    if (!ReadOnlyView) {
        // The run overwrites the last record; anything but a whole file that
        // ends in its F record would lose a record of another payer.
        if (length % RecordLength != 0)
            Vexa::RaiseFmtError(QStringLiteral("%s cannot be appended to: its length is not a whole number of "
                                               "%d-character records"),
                                {FileName_, RecordLength});
        file->seek(length - RecordLength);
        last = file->read(RecordLength);
        if (!last.startsWith('F'))
            Vexa::RaiseFmtError(QStringLiteral("%s cannot be appended to: its last record is not the end of "
                                               "transmission (F) record"),
                                {FileName_});
    }

    QApplication::restoreOverrideCursor();
    dialog->SetViewOnly(ReadOnlyView);
    const int result = ui::RunModal(dialog.get());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Anything but Append, and any view-only open, ends the run. DeleteIndex is 0 when no payer
    // was chosen for deletion. The dialog and the file are released before DeletePayer, which
    // closes and rewrites the file itself.
    if (result != TfrmAppend::mrAppend || ReadOnlyView) {
        const int index = dialog->DeleteIndex;
        dialog.reset();
        file.reset();
        DeletePayer(index);
        rtl::Abort();
    }
    dialog.reset();

    // Starting at the last record's offset means the first record written replaces the old F
    // record; FinishFile later writes a new one.
    BeginAppend(*file, FileName_, length - RecordLength, file_);
    return true;
}

void TMagBase::AddAppendListRow(QTreeWidget& list, const QString& aRecord, int payees, int correctedG,
                                int correctedC)
{
    // The columns follow the A record: type of return at 26-27, payer TIN at 12-20, name at 53-92,
    // combined federal/state indicator at 6 and year at 2-5.
    const QString type = Vexa::MidStr(aRecord, 26, 2).trimmed();
    const QString tin = Vexa::MidStr(aRecord, 12, 9);
    QString prefix;
    // The arrow marks the filer on file only when the block has no corrections, has this run's
    // type of return and carries the active client's TIN.
    if (correctedG == 0 && correctedC == 0 && type == TypeOfReturn && !tin.trimmed().isEmpty() &&
        tin.trimmed() == ClientTIN()) {
        prefix = QStringLiteral("==> ");
        if (appendDialog_)
            appendDialog_->MarkFilerOnFile();
    }
    const QString mark = QStringLiteral("X");
    auto* item = new QTreeWidgetItem(
        &list, {prefix + Vexa::MidStr(aRecord, 53, 40).trimmed(), tin,
                Vexa::MidStr(aRecord, 6, 1) == QLatin1String("1") ? mark : QString(),
                Vexa::MidStr(aRecord, 2, 4).trimmed(), FormTitleOfType(type), QString::number(payees),
                correctedG > 0 ? mark : QString(), correctedC > 0 ? mark : QString()});
    for (int c = 1; c < list.columnCount(); ++c)
        item->setTextAlignment(c, Qt::AlignCenter);
}

void TMagBase::DeletePayer(int index)
{
    // index counts A records from 1; 0 means nothing was chosen.
    if (index == 0)
        return;
    CloseFile();
    {
        WaitCursor cursor;
        QList<QByteArray> lines = ReadRecordLines(FileName_);
        if (lines.isEmpty())
            rtl::Abort();

        // The T record holds the file's payee total at column 296 and the F record the payer count
        // at column 2; a missing or zero count ends the run without a change.
        int payeeTotal = lines.first().startsWith('T') ? RecordText(lines.first(), 296, 8).toInt() : 0;
        const int payerCount = lines.last().startsWith('F') ? RecordText(lines.last(), 2, 8).toInt() : 0;
        if (payeeTotal == 0 || payerCount == 0)
            rtl::Abort();
        // Removing the only payer would leave no return, so the whole file is deleted instead.
        if (payerCount == 1) {
            QFile::remove(FileName_);
            rtl::Abort();
        }

        int found = 0;
        qsizetype at = 1;
        // The scan starts after the T record at index 0.
        for (; at < lines.size(); ++at)
            if (lines.at(at).startsWith('A') && ++found == index)
                break;
        if (at >= lines.size())
            rtl::Abort();
        // The block runs from the A record through its C record, followed by any K records; each B
        // record removed lowers the payee total.
        while (at < lines.size() && !lines.at(at).startsWith('C')) {
            if (lines.at(at).startsWith('B'))
                --payeeTotal;
            lines.removeAt(at);
        }
        if (at < lines.size())
            lines.removeAt(at);
        while (at < lines.size() && lines.at(at).startsWith('K'))
            lines.removeAt(at);

        // Sequence numbers are rewritten from 1 and the counts updated: deleting the second of
        // three payers, with 5 payees out of 20, leaves 15 payees in the T and F records and 2
        // payers in the F record.
        for (qsizetype i = 0; i < lines.size(); ++i)
            PutNumberAt(lines[i], 500, 8, i + 1);
        PutNumberAt(lines.first(), 296, 8, payeeTotal);
        PutNumberAt(lines.last(), 2, 8, payerCount - 1);
        PutNumberAt(lines.last(), 50, 8, payeeTotal);

        // Written whole or not at all: the file holds other payers' returns.
        WriteRecordLines(FileName_, lines, true);
    }
    // Reopening scans the shortened file and shows the append dialog again.
    OpenFile();
}

// ---- the records ----------------------------------------------------------------

void TMagBase::BuildTRecord()
{
    BlankRecord();
    // The T record is always sequence 1. TotalPayees includes the payees found by the scan of an
    // existing file, so the T record that FinishFile rewrites covers both old and new payees.
    SequenceNumber = 1;
    PutField(1, QStringLiteral("T"), 1);
    PutField(2, PaymentYear, 4);
    if (PriorYear)
        PutField(6, QStringLiteral("P"), 1);
    PutField(7, TransmitterTIN, 9);
    PutField(16, TCC, 5);
    if (TestFile)
        PutField(28, QStringLiteral("T"), 1);
    if (ForeignEntity)
        PutField(29, QStringLiteral("1"), 1);
    PutField(30, TransmitterName, 40);
    PutField(70, TransmitterName2, 40);
    PutField(110, CompanyName, 40);
    PutField(150, CompanyName2, 40);
    PutField(190, CompanyAddress, 40);
    PutField(230, CompanyCity, 40);
    PutField(270, CompanyState, 2);
    PutField(272, CompanyZip, 9);
    PutNumber(296, 8, TotalPayees);
    PutField(304, ContactName, 40);
    PutField(344, ContactPhone, 15);
    PutField(359, ContactEmail, 50);
    PutField(518, EfileValues::kVendorIndicator, 1);
    PutField(519, EfileValues::kVendorName, 40);
    PutField(559, EfileValues::kVendorAddress, 40);
    PutField(599, EfileValues::kVendorCity, 40);
    PutField(639, EfileValues::kVendorState, 2);
    PutField(641, EfileValues::kVendorZip, 9);
    PutField(650, EfileValues::kVendorContact, 40);
    PutField(690, EfileValues::kVendorPhone, 15);
    PutSequenceAndTerminator();
}

void TMagBase::BuildARecord()
{
    PayeeCount = 0;
    ++SequenceNumber;
    BlankRecord();
    // AmountCodes is kept in the member as well as written at column 28.
    AmountCodes = AmountCodesOfType(TypeOfReturn);
    PutField(1, QStringLiteral("A"), 1);
    PutField(2, PayerYear, 4);
    if (CombinedFedState)
        PutField(6, QStringLiteral("1"), 1);
    PutField(12, PayerTIN, 9);
    PutField(21, PayerNameControl, 4);
    if (LastFiling)
        PutField(25, QStringLiteral("1"), 1);
    PutField(26, TypeOfReturn, 2);
    PutField(28, AmountCodes, 16);
    if (PayerForeign)
        PutField(52, QStringLiteral("1"), 1);
    PutField(53, PayerName, 40);
    PutField(93, PayerName2, 40);
    PutField(133, TransferAgent ? QStringLiteral("1") : QStringLiteral("0"), 1);
    PutField(134, PayerAddress, 40);
    if (PayerForeign) {
        PutField(174, PayerForeignAddress, 51);
    } else {
        PutField(174, PayerCity, 40);
        PutField(214, PayerState, 2);
        PutField(216, PayerZip, 9);
    }
    Vexa::DigitsOnly(PayerPhone);
    PutField(225, PayerPhone, 15);
    PutSequenceAndTerminator();
    // Totals are cleared after each A record, so the C record and the K records that follow a
    // payer cover only that payer's B records.
    ClearTotals();
}

void TMagBase::BuildCRecord()
{
    ++SequenceNumber;
    BlankRecord();
    PutField(1, QStringLiteral("C"), 1);
    PutNumber(2, 8, PayeeCount);
    for (int i = 1; i <= 16; ++i)
        PutAmount(16 + (i - 1) * 18, 18, PayerTotals[i]);
    PutSequenceAndTerminator();
}

void TMagBase::BuildFRecord()
{
    ++SequenceNumber;
    BlankRecord();
    PutField(1, QStringLiteral("F"), 1);
    PutNumber(2, 8, PayerCount);
    PutField(10, Vexa::Zeros(21), 21);
    PutNumber(50, 8, TotalPayees);
    PutSequenceAndTerminator();
    // PayerCount returns to zero, so a BeginPayer after this writes a T record first again.
    PayerCount = 0;
}

void TMagBase::ClearTotals()
{
    PayerTotals.fill(Currency());
    for (auto& row : StateTotals)
        row.fill(Currency());
}

// ---- writing ------------------------------------------------------------------------

void TMagBase::WriteRecord()
{
    // With no open file nothing is written and nothing is reported.
    if (!file_)
        return;
    FilingText::ToBytes(Record, recordBytes_);
    // ToBytes keeps one byte per character, so a complete write is exactly RecordLength bytes;
    // anything less is a failure.
    if (file_->write(recordBytes_) != RecordLength)
        Vexa::RaiseError(QStringLiteral("Failed to write to ") + FileName_);
}

void TMagBase::WriteTRecord()
{
    BuildTRecord();
    WriteRecord();
}

void TMagBase::BeginPayer()
{
    // The T record is written before the first payer's A record, and BuildARecord runs before
    // PayerCount is raised.
    if (PayerCount == 0)
        WriteTRecord();
    BuildARecord();
    ++PayerCount;
    WriteRecord();
}

void TMagBase::WritePayee()
{
    // Both counts go up before the record is built, so the C and T records that come later include
    // this payee.
    ++PayeeCount;
    ++TotalPayees;
    BuildBRecord();
    WriteRecord();
}

void TMagBase::WriteCRecord()
{
    BuildCRecord();
    WriteRecord();
}

void TMagBase::WriteKRecords()
{
    for (int row = 0; row < 100; ++row) {
        // A row whose count is zero had no B records and gets no K record.
        if (StateTotals[row][0].IsZero())
            continue;
        BuildKRecord(row);
        WriteRecord();
    }
}

void TMagBase::FinishFile()
{
    BuildFRecord();
    WriteRecord();
    // After the F record the file returns to its start, so that the T record written again carries
    // the final TotalPayees.
    if (file_ && !file_->seek(0))
        Vexa::RaiseError(QStringLiteral("Failed to write to ") + FileName_);
    WriteTRecord();
    if (TotalPayees == 0) {
        // A payer block without a payee is no filing: the file goes back to
        // what it was before the run (a new one is not kept).
        CloseFile();
        Main::Window().ClearMessage();
        Vexa::RaiseError(singleState_.isEmpty()
                             ? QStringLiteral("There are no records to report")
                             : QStringLiteral("There are no \"") + singleState_ + QStringLiteral("\" records to report"));
    }
    if (!file_)
        return;
    if (!CommitRunFile(*file_))
        Vexa::RaiseError(QStringLiteral("Failed to write to ") + FileName_);
    // finished_ is set only after a successful commit; CloseFile passes it to CloseRunFile.
    finished_ = true;
}

void TMagBase::CloseFile()
{
    CloseRunFile(file_, finished_);
    // Cleared so that the next run starts unfinished, whatever this one did.
    finished_ = false;
    lock_.Release();
}
