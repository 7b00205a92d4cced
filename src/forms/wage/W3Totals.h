#pragma once
// The W-3 totals of an employer's W-2s: what the W-3 transmittal prints and
// what the Totals command shows. Computed by a plain function over the
// returns table, so that every print path reads the same figures; the window
// keeps the last ones for the W-3 page.
#include "platform/rtl/Currency.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace db {
class Table;
}

struct W3Totals {
    int Count = 0;                 // W-2s counted
    Currency Wages;                // box 1
    Currency Federal;              // box 2
    Currency SSWages;              // box 3
    Currency SSTax;                // box 4
    Currency MDWages;              // box 5
    Currency MDTax;                // box 6
    Currency SSTips;               // box 7
    Currency AllTips;              // box 8
    Currency DepCare;              // box 10
    Currency NonqualPlans;         // box 11: both kinds
    Currency Deferrals;            // box 12a: the deferral codes of every slot
    Currency StateWages;           // box 16: both states
    Currency StateTax;             // box 17
    Currency LocalWages;           // box 18: both localities
    Currency LocalTax;             // box 19
    QString State;                 // box 15: the one state met, "X" for several, empty for none
    QString StateId;               // the employer's id for that one state
    QString SickPayRecap;          // "THIRD-PARTY SICK PAY RECAP" when the operator said so
    QStringList States;            // the distinct states met, in the order met

    // Shown by the Totals command, never kept.
    qint64 TinHash = 0;
    std::array<Currency, 4> Box12Slots{};   // 12a to 12d slot by slot, whatever their codes
    std::array<Currency, 3> Box14Lines{};   // box 14 lines 1 to 3
};

namespace W3 {

// The employer's state id for a state (upper case), or empty when it has none.
using StateIdOf = std::function<QString(const QString& state)>;

// The totals of the W-2s of a returns table: void W-2s never count; with
// summary only those marked for the W-3. step is called once per row read
// (void ones too) with the rows read so far; false ends the walk with the
// silent abort. SickPayRecap is left empty: the question is the window's.
W3Totals Compute(db::Table& returns, bool summary, const StateIdOf& stateIdOf = {},
                 const std::function<bool(qint64 read)>& step = {});

// The client on line's state id for a state, from the data module's state id table.
QString ClientStateId(const QString& clientId, const QString& state);

}  // namespace W3
