#pragma once
// The W-3c totals of an employer's W-2cs: every previously reported and
// every corrected amount added up, with the deferrals of box 12 beside them.
// Computed by a plain function over the returns table: the Totals command
// checks the years with it, and the W-3c page reads the last figures.
#include "platform/rtl/Currency.h"

#include <QHash>
#include <QString>

namespace db {
class Table;
}

struct W3cTotals {
    int Count = 0;       // W-2cs counted
    int Year = 0;        // the reporting year of the counted rows; 0 before the first
    qint64 TinHash = 0;  // the correct SSNs added up as whole numbers
    bool MultipleYears = false;  // the walk met a second reporting year and stopped there
    Currency PDeferrals, CDeferrals;  // box 12a deferred compensation: the deferral codes of every slot
    // The sum of an amount column ("PWages", "CState2Tax"); 0 for a column not summed.
    Currency Sum(const QString& column) const { return sums.value(column); }
    QHash<QString, Currency> sums;
};

namespace W3c {

// The amount columns summed, previously reported and corrected: boxes 1-8,
// 10, 11, the four box-12 slots and boxes 16-19 of both states.
const QStringList& SummedColumns();

inline const QString kMultipleYears =
    QStringLiteral("File contains corrections for multiple reporting years and cannot be accurately totaled");

// The totals of the W-2cs of a returns table: void W-2cs never count; with
// summary only those marked for the W-3c; with a reporting state only those
// with that state on either side, whose state amounts count only on the side
// and for the state that name it.
W3cTotals Compute(db::Table& returns, bool summary, const QString& reportingState);

// A box-12 amount with its code counts as a deferral when the code, trimmed,
// is one of the deferral codes; any other code contributes nothing.
Currency DeferralAmountForCode(const QString& code, Currency amount);

}  // namespace W3c
