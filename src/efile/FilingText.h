#pragma once
// The IRS and the SSA take their filing files in plain ASCII. A letter with
// an accent goes as its plain letter, a ligature as its two letters, and any
// other character outside printable ASCII (a control character, a curly
// quote, a symbol) as a blank. Every text placed in a filing record passes
// through here; the finished record goes out one byte per position.
#include "platform/rtl/Currency.h"

#include <QByteArray>
#include <QString>

namespace FilingText {

// The text as it may stand in a filing record.
QString Plain(const QString& text);
// Whether text is printable ASCII already, as nearly every text is.
bool IsPlain(const QChar* text, qsizetype length);
// One byte per character of a finished record: carriage return and line
// feed stay (the record's end), anything outside printable ASCII becomes a
// blank, so the record keeps its length.
void ToBytes(const QString& record, QByteArray& bytes);
// Makes record that many blanks, as every record of a filing file starts:
// copied from a stored line of blanks, which costs far less than making a
// new text for each of a hundred thousand records.
void Blank(QString& record, qsizetype length);

// Numbers are written digit by digit straight into the record, right to
// left, into exactly `width` positions from `field`: a file of a million
// returns places twenty million of them, and a text of their own for each
// would cost more than the rest of the record.
//
// The amount in whole cents (a fraction of a cent dropped, toward zero) with
// leading zeros; a negative amount is "-" followed by its cents in width - 1.
// False, and nothing written, when the cents have more digits than that.
bool PutCents(QChar* field, int width, Currency amount);
// A count with leading zeros; a longer one keeps its last digits.
void PutCount(QChar* field, int width, quint64 number);

}  // namespace FilingText
