/*
 * Adds up the W-2c rows of a returns table for the W-3c. Each previously reported (P) and
 * corrected (C) amount column that SummedColumns lists is summed into a hash keyed by column name.
 * Beside those sums it keeps the box-12 deferrals of each side, a row count, the reporting year
 * and a sum of SSN values. Compute filters each row first, then stops at the first row of a second
 * year.
 */
#include "forms/wage/W3cTotals.h"

#include "forms/wage/W2Rules.h"
#include "framework/entry/ReturnsTotals.h"
#include "platform/db/Table.h"

#include <QStringList>

namespace W3c {

namespace {

// Base names of boxes 1-8, 10 and 11; with a P or C prefix they name columns such as PWages or
// CNonqual.
constexpr const char* kFederal[] = {"Wages", "Federal", "SSWages", "SSTax",   "MDWages",
                                    "MDTax", "SSTips",  "AllTips", "DepCare", "Nonqual"};
// The %1 takes the state slot, 1 or 2, giving names such as PLocal1Wages or CState2Tax.
constexpr const char* kStateParts[] = {"State%1Wages", "State%1Tax", "Local%1Wages", "Local%1Tax"};

}  // namespace

const QStringList& SummedColumns()
{
    // Built once, on the first call. Each side gets 10 federal, 4 box-12 and 8 state columns, P
    // side first, so the list has 44 names.
    static const QStringList columns = [] {
        QStringList list;
        for (const char* side : {"P", "C"}) {
            for (const char* box : kFederal)
                list << QLatin1String(side) + QLatin1String(box);
            for (int slot = 1; slot <= 4; ++slot)
                list << QStringLiteral("%1B12Amt%2").arg(QLatin1String(side)).arg(slot);
            for (int k : {1, 2})
                for (const char* part : kStateParts)
                    list << QLatin1String(side) + QString::fromLatin1(part).arg(k);
        }
        return list;
    }();
    return columns;
}

W3cTotals Compute(db::Table& returns, bool summary, const QString& reportingState)
{
    W3cTotals totals;
    // Every summed column gets a zero entry first, so sums holds all 44 keys even when no row
    // counts.
    for (const QString& column : SummedColumns())
        totals.sums.insert(column, Currency());
    const QString state = reportingState.trimmed();
    // The walk runs on its own Table over the same database and table name, not on the cursor of
    // returns.
    db::Table rows(returns.GetDatabase(), returns.TableName());
    rows.Open();
    const auto text = [&rows](const QString& column) { return rows.FieldByName(column).AsString(); };
    for (rows.First(); !rows.Eof(); rows.Next()) {
        if (rows.FieldByName(QStringLiteral("Void")).AsBoolean())
            continue;
        if (summary && !rows.FieldByName(QStringLiteral("Summary")).AsBoolean())
            continue;
        // A reporting state keeps a row only when one of its four state columns, trimmed, equals
        // the state exactly. For example, with VA a row whose CState2 is VA is kept.
        if (!state.isEmpty()) {
            bool named = false;
            for (const char* column : {"PState1", "PState2", "CState1", "CState2"})
                named = named || text(QLatin1String(column)).trimmed() == state;
            if (!named)
                continue;
        }
        const int year = int(rows.FieldByName(QStringLiteral("Year")).AsInteger());
        // Once a row has counted, a row of another year sets MultipleYears and returns at once.
        // The totals then hold only the rows before it, and the mismatching row adds nothing.
        if (totals.Count > 0 && year != totals.Year) {
            totals.MultipleYears = true;
            return totals;
        }
        totals.Year = year;
        totals.TinHash += ReturnsTotals::TINValue(text(QStringLiteral("SSN")).toLatin1());
        for (const char* side : {"P", "C"}) {
            const QString s = QLatin1String(side);
            for (const char* box : kFederal)
                totals.sums[s + QLatin1String(box)] += rows.FieldByName(s + QLatin1String(box)).AsCurrency();
            Currency& deferrals = *side == 'P' ? totals.PDeferrals : totals.CDeferrals;
            for (int slot = 1; slot <= 4; ++slot) {
                const QString amount = QStringLiteral("%1B12Amt%2").arg(s).arg(slot);
                const Currency value = rows.FieldByName(amount).AsCurrency();
                totals.sums[amount] += value;
                // The slot amount always goes into its own column, but it adds to the deferrals
                // only when its trimmed code is a deferral code.
                deferrals += DeferralAmountForCode(text(QStringLiteral("%1B12Code%2").arg(s).arg(slot)), value);
            }
            for (int k : {1, 2}) {
                // With a reporting state, only the state slot that names it counts on this side.
                // For example, with PState1 MD, PState2 VA and state VA, only the PState2 and
                // PLocal2 amounts are added.
                if (!state.isEmpty() && text(QStringLiteral("%1State%2").arg(s).arg(k)).trimmed() != state)
                    continue;
                for (const char* part : kStateParts) {
                    const QString column = s + QString::fromLatin1(part).arg(k);
                    totals.sums[column] += rows.FieldByName(column).AsCurrency();
                }
            }
        }
        // Counted last, so the year check above sees Count above zero only after a row has fully
        // added.
        ++totals.Count;
    }
    return totals;
}

Currency DeferralAmountForCode(const QString& code, Currency amount)
{
    return W2Rules::IsBox12DeferralCode(code.trimmed()) ? amount : Currency();
}

}  // namespace W3c
