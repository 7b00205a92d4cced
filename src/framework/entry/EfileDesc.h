#pragma once
// What the Electronic Reporting command hands to the form's writer (the
// writer of the form's type of return) beyond the payee fields every form
// sends, and so also what the IRSTAX import reads back. A form without it
// files no IRS return.
//
// Every column named here is a column of the form's returns table: a form
// whose table has no states, or no combined federal/state column, names none.
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class TMagBase;
namespace db {
class Table;
}

namespace entry {

// A state of the return whose special data entries the payee record may
// carry, and the amount those entries carry (empty: zero).
struct EfileState {
    QString column;
    QString amount;
};

struct EfileDesc {
    // The box column of each amount code: [1] to [9] codes 1 to 9, [10] to
    // [16] codes A to G; an empty one sends zero. [0] is unused.
    std::array<QString, 17> amountColumns;
    // Summed into the state and into the local income tax withheld.
    QStringList stateTaxColumns;
    QStringList localTaxColumns;
    // Tried in order; the first state whose special data entries are not
    // empty gives them. None: the record carries none.
    std::vector<EfileState> states;
    // The states the options' exclusions test: a return is left out only
    // when each of them is excluded, the next asked only when the one before
    // is. None: no return is left out by its state.
    QStringList exclusionColumns;
    // The return's combined federal/state state. Empty: the form is outside
    // that program, so the payer record never says it takes part and no
    // return carries a code.
    QString cfspColumn;
    // Fills the form's own tail fields of the writer from the current return,
    // with the special data entries already composed.
    void (*fillTail)(TMagBase& writer, const db::Table& returns, const QString& specialData) = nullptr;
    // Runs last, when every field of the payee record is filled: a form whose
    // amounts hang on one another (one code repeating another) sets them here.
    void (*afterAmounts)(TMagBase& writer, const db::Table& returns) = nullptr;
};

// Every column of the returns table the description names, once each.
QStringList NamedColumns(const EfileDesc& efile);

}  // namespace entry
