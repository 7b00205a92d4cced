/*
 * Sums the W-2 rows of a returns table for the W-3, using one SELECT ordered by Counter and
 * reading each column by its Col position. Void rows are skipped, and when summary is set so are
 * rows whose Summary is 0. Each counted row adds its TIN into a hash, adds its amounts, box-12
 * slots, deferrals and box-14 amounts into the totals, and adds its states to a list kept free of
 * case duplicates. The step callback sees every row read and can stop the run. ClientStateId gives
 * a state id lookup that a caller may pass as stateIdOf.
 */
#include "forms/wage/W3Totals.h"

#include "forms/wage/W2Rules.h"
#include "foundation/QLDMod.h"
#include "framework/entry/ReturnsTotals.h"
#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/db/Table.h"
#include "platform/rtl/Exception.h"

#include <sqlite3.h>

namespace W3 {

namespace {

// The columns read, in the statement's order.
enum Col {
    // These are positions in the SELECT, so this order must match kColumns; cCount sizes that
    // array.
    cVoid, cSummary, cTIN,
    cWages, cFederal, cSSWages, cSSTax, cMDWages, cMDTax, cSSTips, cAllTips, cDepCare, cNonqual, cNonqualNot457,
    cState1Wages, cState1Tax, cLocal1Wages, cLocal1Tax, cState2Wages, cState2Tax, cLocal2Wages, cLocal2Tax,
    cB12Amt1, cB12Amt2, cB12Amt3, cB12Amt4,
    cB12Code1, cB12Code2, cB12Code3, cB12Code4,
    cB14Line1, cB14Line2, cB14Line3,
    cState1, cState2,
    cCount
};

constexpr const char* kColumns[cCount] = {
    "Void", "Summary", "TIN",
    "Wages", "Federal", "SSWages", "SSTax", "MDWages", "MDTax", "SSTips", "AllTips", "DepCare", "Nonqual",
    "NonqualNot457",
    "State1Wages", "State1Tax", "Local1Wages", "Local1Tax", "State2Wages", "State2Tax", "Local2Wages", "Local2Tax",
    "B12Amt1", "B12Amt2", "B12Amt3", "B12Amt4",
    "B12Code1", "B12Code2", "B12Code3", "B12Code4",
    "B14Line1", "B14Line2", "B14Line3",
    "State1", "State2",
};

// A NULL column gives an empty string. The byte count is passed so the UTF-8 text is read to its
// exact length.
QString TextAt(sqlite3_stmt* row, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(row, column)) : QString();
}

// SQLite reads a NULL amount as 0.0, so a NULL adds nothing to the totals.
Currency MoneyAt(sqlite3_stmt* row, int column) { return Currency::FromDouble(sqlite3_column_double(row, column)); }

}  // namespace

W3Totals Compute(db::Table& returns, bool summary, const StateIdOf& stateIdOf,
                 const std::function<bool(qint64 read)>& step)
{
    db::Database& database = returns.GetDatabase();
    // Table and column names are checked against the database and quoted before they go into the
    // statement text.
    const QString table = database.CheckTableName(returns.TableName());
    QStringList select;
    for (const char* column : kColumns)
        select << db::Quote(database.CheckFieldName(table, QLatin1String(column)));
    db::Statement st = database.Prepare(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                            .arg(select.join(QLatin1Char(',')), db::Quote(table),
                                                 db::Quote(database.CheckFieldName(table, QStringLiteral("Counter")))));
    sqlite3_stmt* row = st.get();

    W3Totals t;
    QStringList seenUpper;
    qint64 read = 0;
    while (st.Step()) {
        // read counts every row stepped, void or not. When step returns false, the run ends
        // through rtl::Abort.
        if (step && !step(++read))
            rtl::Abort();
        if (sqlite3_column_int(row, cVoid))
            continue;
        if (summary && !sqlite3_column_int(row, cSummary))
            continue;
        const auto* tin = reinterpret_cast<const char*>(sqlite3_column_text(row, cTIN));
        t.TinHash += ReturnsTotals::TINValue(QByteArrayView(tin, sqlite3_column_bytes(row, cTIN)));
        t.Wages += MoneyAt(row, cWages);
        t.Federal += MoneyAt(row, cFederal);
        t.SSWages += MoneyAt(row, cSSWages);
        t.SSTax += MoneyAt(row, cSSTax);
        t.MDWages += MoneyAt(row, cMDWages);
        t.MDTax += MoneyAt(row, cMDTax);
        t.SSTips += MoneyAt(row, cSSTips);
        t.AllTips += MoneyAt(row, cAllTips);
        t.DepCare += MoneyAt(row, cDepCare);
        // Box 11 adds both nonqualified columns of the row.
        t.NonqualPlans += MoneyAt(row, cNonqual) + MoneyAt(row, cNonqualNot457);
        W2Rules::Box12 box12;
        // Each slot sums its own amounts whatever its code. Deferrals come from the codes through
        // SumBox12Deferrals.
        for (int i = 0; i < 4; ++i) {
            box12[size_t(i)] = {TextAt(row, cB12Code1 + i), MoneyAt(row, cB12Amt1 + i)};
            t.Box12Slots[size_t(i)] += box12[size_t(i)].amount;
        }
        t.Deferrals += W2Rules::SumBox12Deferrals(box12).deferrals;
        // Only box-14 lines for which Box14Amount gives an amount are added.
        for (int i = 0; i < 3; ++i)
            if (const std::optional<Currency> amount = W2Rules::Box14Amount(TextAt(row, cB14Line1 + i)))
                t.Box14Lines[size_t(i)] += *amount;
        t.StateWages += MoneyAt(row, cState1Wages) + MoneyAt(row, cState2Wages);
        t.StateTax += MoneyAt(row, cState1Tax) + MoneyAt(row, cState2Tax);
        t.LocalWages += MoneyAt(row, cLocal1Wages) + MoneyAt(row, cLocal2Wages);
        t.LocalTax += MoneyAt(row, cLocal1Tax) + MoneyAt(row, cLocal2Tax);
        // States are compared in upper case and the first spelling is kept. For example, "ny",
        // "NY" and "NJ" leave ny and NJ.
        for (int column : {cState1, cState2}) {
            const QString state = TextAt(row, column).trimmed();
            if (!state.isEmpty() && !seenUpper.contains(state.toUpper())) {
                seenUpper << state.toUpper();
                t.States << state;
            }
        }
        ++t.Count;
    }

    // More than one state gives "X" and no id. Exactly one gives that state and, when stateIdOf is
    // set, its id looked up in upper case. None leaves both as W3Totals starts them.
    if (t.States.size() > 1) {
        t.State = QStringLiteral("X");
    } else if (t.States.size() == 1) {
        t.State = t.States.front();
        if (stateIdOf)
            t.StateId = stateIdOf(t.State.toUpper());
    }
    return t;
}

QString ClientStateId(const QString& clientId, const QString& state)
{
    // Returns empty when QLDM is absent or its Csid lookup is not active.
    if (!QLDM || !QLDM->Csid.Active())
        return {};
    // The lookup is keyed by client id and the upper-cased state; the StateID field comes back as
    // text.
    return QLDM->Csid.Lookup(QStringLiteral("ClientID;State"), {clientId, state.toUpper()}, QStringLiteral("StateID"))
        .toString();
}

}  // namespace W3
