#pragma once
// The W-3 totals: the employer's W-2s added up for the transmittal.
#include "platform/rtl/Currency.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace db {
class Table;
}

struct W3Totals {
    int count = 0;
    Currency wages, federal, ssWages, ssTax, mdWages, mdTax, ssTips, allTips, depCare;
    Currency nonqualPlans;  // box 11: Nonqual and NonqualNot457
    Currency deferrals;     // box 12a: the deferred-compensation codes of box 12
    Currency stateWages, stateTax, localWages, localTax;
    QString state;          // box 15: the one state met, "X" for several
    QString stateId;        // the employer's id of that one state
    QString sickPayRecap;   // box 13
    QStringList states;     // the states met, case ignored
};

// The totals of the W-2s that are not void (in summary mode only those marked
// for the W-3), walked from the table's first row in its order; stateId gives
// the employer's id of a state (empty when none).
W3Totals ComputeW3Totals(db::Table& returns, bool summaryMode, const std::function<QString(const QString&)>& stateId);

// Box 12 amounts of the deferred-compensation codes of the current W-2.
Currency SumBox12Deferrals(const db::Table& row);
