#pragma once
// The encoding every record of the SSA wage files shares (EFW2 and EFW2C):
// texts upper-cased and cut at their field, amounts in whole cents with
// leading zeros, counts with leading zeros, blanks. Columns are 1-based as
// the layouts number them; nothing is ever placed past the record's
// `positions` (the line end after them is the writer's).
#include "platform/rtl/Currency.h"

#include <QString>

namespace WageRecord {

// Upper-cases text and places it from column on, never more than width
// characters and never past position `positions`.
void PutText(QString& record, int positions, int column, const QString& text, int width);
// The amount in whole cents (a fraction of a cent dropped, toward zero)
// right-justified with leading zeros in width positions; a negative amount is
// "-" followed by its cents in width - 1. False, and nothing placed, when the
// cents have more digits than the field holds.
bool PutCents(QString& record, int positions, int column, int width, Currency amount);
// A count right-justified with leading zeros; a longer one keeps its last digits.
void PutCount(QString& record, int positions, int column, int width, qint64 number);
// Blanks in columns from to to, inclusive.
void PutBlanks(QString& record, int positions, int from, int to);

// Whose amount a record holds, for the messages that refuse one: an
// employer's total, or an employee's amount.
struct AmountOwner {
    bool total = false;
    QString employerName;
    QString employerEIN;
    QString employeeName;
    QString employeeSSN;
};
// Ends the run: the amount's cents need more digits than its field of width holds.
[[noreturn]] void RaiseTooWide(const AmountOwner& owner, Currency amount, int width);
// Ends the run: the SSA's amount fields hold digits alone, and a minus sign
// makes it refuse the whole file. `where` names the box.
[[noreturn]] void RaiseNegative(const AmountOwner& owner, Currency amount, const QString& where);

}  // namespace WageRecord
