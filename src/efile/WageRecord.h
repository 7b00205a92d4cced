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

}  // namespace WageRecord
