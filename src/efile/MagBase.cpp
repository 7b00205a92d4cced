#include "efile/MagBase.h"

#include "efile/EfileValues.h"
#include "foundation/Vexa.h"
#include "platform/rtl/DateFormat.h"

#include <QDate>
#include <QFileDevice>

// What CloseFile needs to put an appended file back as it was: its length and
// its first and last records, which the run overwrites.
struct TMagBase::Undo {
    qint64 length = 0;
    QByteArray firstRecord;
    QByteArray lastRecord;
};

TMagBase::TMagBase() = default;

TMagBase::~TMagBase()
{
    // An aborted run never got to CloseFile; nothing it wrote may stay.
    CloseFile();
}

void TMagBase::BlankRecord()
{
    Record = QString(RecordLength, QLatin1Char(' '));
}

void TMagBase::PutField(int column, const QString& text, int width)
{
    const int start = column - 1;
    if (start < 0 || start >= RecordLength)
        return;
    int room = RecordLength - start;
    if (width > 0 && width < room)
        room = width;
    const QString upper = text.toUpper();
    Record.replace(start, std::min<int>(room, upper.size()), upper.left(room));
}

void TMagBase::PutAmount(int column, int width, Currency amount)
{
    const QString cents = QString::number(amount.Abs().TruncatedCents());
    const int room = amount.IsNegative() ? width - 1 : width;
    if (cents.size() > room) {
        // Keeping the last digits would file a wrong amount without a word.
        if (Record.startsWith(QLatin1Char('B')))
            Vexa::RaiseFmtError(QStringLiteral("The amount %s of %s (TIN %s) does not fit its field of %d digits"),
                                {amount.ToText2(), PayeeName, PayeeTIN, room});
        Vexa::RaiseFmtError(QStringLiteral("The total %s of %s (TIN %s) does not fit its field of %d digits"),
                            {amount.ToText2(), PayerName, PayerTIN, room});
    }
    PutField(column, Vexa::CentsToText(width, amount), width);
}

void TMagBase::PutDate(int column, const QDate& date)
{
    if (date.isValid() && date != rtl::ZeroDate())
        PutField(column, date.toString(QStringLiteral("yyyyMMdd")), 8);
}

void TMagBase::PutNumber(int column, int width, qint64 number)
{
    PutField(column, Vexa::PadLeftZeros(width, QString::number(number)), width);
}

void TMagBase::PutSequenceAndTerminator()
{
    PutNumber(500, 8, SequenceNumber);
    PutField(RecordLength - Terminator.size() + 1, Terminator);
}

void TMagBase::BuildBRecord()
{
    ++SequenceNumber;
    BlankRecord();
    if (TypeOfReturn != QLatin1String("B") && TypeOfReturn != QLatin1String("Q")) {
        for (int i = 1; i <= 16; ++i)
            Amounts[i] = Amounts[i].Abs();
    }
    NameControl = NameControl.toUpper();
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

void TMagBase::CloseFile()
{
    file_.reset();
    undo_.reset();
}
