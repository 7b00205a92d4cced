#pragma once
// The W-2's text import: 62 columns a line, the employee's name given in
// parts or whole (split by the name parsing dialog), and in rollup mode the
// lines of one employee added into one W-2 by its SSN, else its control
// number, else its name. Each line fills the W-2's slots (four box-12 codes,
// three box-14 lines, two states with a locality each); a line that does not
// fit is left out whole, logged, and kept for the follow-up file.
#include "framework/importexport/TextImport.h"
#include "platform/rtl/Currency.h"

#include <QString>
#include <QStringList>
#include <array>

namespace W2TextImport {

const entry::TextImportDesc& Desc();

// The columns of a line (from 0).
enum Column {
    kControl = 0,
    kFirstName = 1,
    kMiddleName = 2,
    kLastName = 3,
    kSuffix = 4,
    kFullName = 5,
    kSSN = 18,
    kFirstBox = 19,  // boxes 1 to 11, ten columns
    kBox12 = 29,     // four pairs of code and amount
    kStatutory = 37,
    kRetirement = 38,
    kThirdParty = 39,
    kBox14 = 40,  // three texts
    kState1 = 43,
    kState2 = 50,
    kEntity = 57,
    kNSF = 58,
    kPrinted = 59,
    kEmail = 60,
    kClientId = 61,
    kColumns = 62
};

// What the lines of an import add into: the amounts, slots and marks of one W-2.
struct Slots {
    std::array<Currency, 10> boxes{};  // Wages to Nonqual, in column order
    std::array<QString, 4> b12Code;
    std::array<Currency, 4> b12Amount{};
    std::array<QString, 3> b14;
    std::array<QString, 2> state, local, localType;
    std::array<Currency, 2> stateWages{}, stateTax{}, localWages{}, localTax{};
    bool statutory = false, retirement = false, thirdParty = false, nsf = false;
    QString email;
};

// The first pass's check of a line: the SSN (blanks removed, put back)
// and every amount column. The complaint, or empty.
QString CheckLine(TextImport::LineReader& reader);
// The employee's SSN in a column of the line: its blanks removed and put
// back; what is left must be empty or nine characters. The complaint, or empty.
QString CheckSSN(TextImport::LineReader& reader, int column);

// Adds a checked line into a W-2's slots by the slot rules. The reasons it
// does not fit, one a line; when there are any, the slots are to be dropped.
// clientState is the client's own state, the last fallback of a locality.
QStringList AddLine(Slots& w2, const QStringList& fields, const QString& clientState);

// The name step of the import: the name parts of each line from the name
// parsing dialog, which asks the operator for the name format once a run.
std::function<void(QStringList&)> NameStep(QWidget* owner);

}  // namespace W2TextImport
