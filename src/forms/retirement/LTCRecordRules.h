#pragma once
// The 1099-LTC's own rules over a return: the calculated columns (the
// insured's SSN, the codes of box 3 and box 5), where the insured lives and
// the insured's address block as the print runs place it, and Verify's lines
// about the insured.
#include "framework/entry/RecordRules.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace LTCRecordRules {

// The insured's TIN as an SSN, masked while the mail file truncates TINs.
QString InsuredSSN(const QString& insTIN, bool masked);
// Box 3: "1" per diem, "2" reimbursed (the later wins), empty for neither.
QString TypeOfPayment(bool perDiem, bool reimbursed);
// Box 5: "1" chronically ill, "2" terminally ill, empty for neither.
QString TypeOfIllness(bool chronic, bool terminal);

// The form's calculated columns of the current row.
entry::Values Calculated(const db::Table& row, bool maskTIN);

// Whether the insured lives abroad, by the insured's own address: a return
// holds either the insured's foreign line or the city, state and ZIP; where
// it holds both (or neither), the return's one Foreign mark decides.
bool InsuredForeign(bool foreign, const QString& foreignLine, const QString& city, const QString& state,
                    const QString& zip);

// The insured's address as the window shows it, every copy prints it, the
// control report lists it and the payee record files it, so that paper and
// file never part: the one decision where the insured lives, and the columns
// of the address as stored.
struct Insured {
    bool abroad = false;       // the foreign line stands where city, state and ZIP would
    QString foreignLine;       // InsStreet3
    QString city, state, zip;  // the ZIP of up to nine digits

    // The last line of a layout that joins the city, state and ZIP its own
    // way: the foreign line of an insured abroad, else the joined line.
    QString LastLine(QString (*joined)(const QString& city, const QString& state, const QString& zip)) const;
};
// Of a return read by column name wherever it is held: the window's table,
// the filing run's rows.
Insured InsuredOf(bool foreign, const std::function<QString(const char* column)>& text);
Insured InsuredOf(const db::Table& row);
// Whether the window shows the insured's foreign line: Insured's decision.
bool InsuredAbroad(const db::Table& row);

// The insured's name and address in six lines: the name lines, the street
// lines, then Insured's last line with a nine-digit ZIP split after its
// fifth digit; the empty ones give way to those below them.
using InsuredAddress = std::array<QString, 6>;
InsuredAddress FillInsuredAddress(const db::Table& row);

// Verify's lines about a return, each after its "ID # n: ".
QStringList VerifyLines(const db::Table& returns, const QString& id);

}  // namespace LTCRecordRules
