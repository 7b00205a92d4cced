#pragma once
// The 1099-LTC's own rules over a return: the calculated columns (the
// insured's SSN, the codes of box 3 and box 5), the insured's address block
// as the print runs place it, and Verify's lines about the insured.
#include "framework/entry/RecordRules.h"

#include <QString>
#include <QStringList>
#include <array>

namespace LTCRecordRules {

// The insured's TIN as an SSN, masked while the mail file truncates TINs.
QString InsuredSSN(const QString& insTIN, bool masked);
// Box 3: "1" per diem, "2" reimbursed (the later wins), empty for neither.
QString TypeOfPayment(bool perDiem, bool reimbursed);
// Box 5: "1" chronically ill, "2" terminally ill, empty for neither.
QString TypeOfIllness(bool chronic, bool terminal);

// The form's calculated columns of the current row.
entry::Values Calculated(const db::Table& row, bool maskTIN);

// The insured's name and address in six lines: the name lines, the street
// lines, then the foreign line or the city line; the empty ones give way to
// those below them.
using InsuredAddress = std::array<QString, 6>;
InsuredAddress FillInsuredAddress(const db::Table& row);

// Whether the insured lives abroad, by the insured's own address: a return
// holds either the insured's foreign line or the city, state and ZIP; where
// it holds both (or neither), the return's one Foreign mark says which the
// window shows.
bool InsuredForeign(bool foreign, const QString& foreignLine, const QString& city, const QString& state,
                    const QString& zip);

// Verify's lines about a return, each after its "ID # n: ".
QStringList VerifyLines(const db::Table& returns, const QString& id);

}  // namespace LTCRecordRules
