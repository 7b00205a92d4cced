#pragma once
// The rules of the W-2c returns table that hold on every path that makes a
// W-2c: a new W-2c's reporting year, the calculated columns, the fill of a
// state id from the client's state ids, and the copy of an employee's W-2
// into the previously reported side.
#include "forms/wage/W3cTotals.h"
#include "framework/entry/RecordRules.h"
#include "platform/rtl/Currency.h"

#include <functional>

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace db {
class Table;
}

namespace W2cRecordRules {

const entry::RecordRulesDesc& Rules();

// The values a new W-2c starts with beyond those of every return: the year
// of the last saved W-2c (carried by the window), else the client's tax year.
entry::Values AfterInsert(const db::Table& row, const db::Table* client);
// The calculated columns of a W-2c row.
entry::Values Calculated(const db::Table& row, const db::Table* client);

// "JOHN A SMITH JR": the parts of a name that are not blank (the previously
// reported name has no suffix of its own).
QString FullName(const QString& first, const QString& middle, const QString& last, const QString& suffix);
// Whether the W-2c corrects the SSN or the name: any of them not blank.
bool CorrectsSSNorName(const QString& incorrectSSN, const QString& first, const QString& middle, const QString& last);

// The state id a state box leaves in its id box: empty for an empty state;
// the client's id only where the box held none (an id already there stays).
QString FilledStateId(const QString& state, const QString& current, const QString& clientId);

// What a fetched W-2 gives the new W-2c: the identity and the box-13 marks
// on both sides always, and with wages every amount, code and line of the
// W-2 on the previously reported side. Texts longer than the W-2c's column
// are cut; each cut is listed so that the operator is told first.
struct Cut {
    QString column;
    QString text;    // the W-2's text
    int width = 0;   // the W-2c column's width
};
struct FetchCopy {
    entry::Values values;
    std::vector<Cut> cuts;
};
// stateId gives the client's state id of a state (empty when none); the
// W-2c's state ids are filled as FilledStateId tells.
FetchCopy FromW2(const db::Table& w2, const db::Table& w2c, bool withWages,
                 const std::function<QString(const QString&)>& stateId);
// The warning that lists the cuts, asked before anything is copied.
QString CutsQuestion(const std::vector<Cut>& cuts);

// A box whose previously reported amount is not zero while its corrected
// amount is: the W-2c and its EFW2C record say the amount was corrected to
// 0.00. A box-12 code is one box whatever slots hold it on either side; the
// state and local boxes are named by their state and locality.
struct ZeroedBox {
    QString caption;       // "Box 2 Federal income tax withheld", "Box 12 code DD", "Box 16 ... (NY)"
    Currency reported;     // the previously reported amount
    QString column;        // where its corrected amount is keyed
};
std::vector<ZeroedBox> CorrectedToZero(const db::Table& row);
// The question that names those boxes before they are saved as corrected to 0.00.
QString CorrectedToZeroQuestion(const std::vector<ZeroedBox>& boxes);

// A box-12 amount with its code counts as a deferral when the code, trimmed,
// is one of the deferral codes (a rule the W-3c totals share).
using W3c::DeferralAmountForCode;
// The codes of the box-12 drop-downs after their blank, in list order.
const QStringList& Box12Codes();

// Box controls of the two containers that take turns.
inline const QString kFederalContainer = QStringLiteral("pnFederalContainer");
inline const QString kStateContainer = QStringLiteral("pnStateContainer");

}  // namespace W2cRecordRules
