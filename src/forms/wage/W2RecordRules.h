#pragma once
// The rules of the W-2 returns table that hold on every path that makes a
// W-2 (window, imports, roll forward, another client's W-2s, restore): a new
// W-2's defaults from the client and its state ids, the check of box 12, the
// waiver of the required fields for a third-party sick pay payer, and the
// calculated columns. Also the readers of a W-2 row the computations take.
#include "forms/wage/W2Rules.h"
#include "framework/entry/RecordRules.h"

namespace db {
class Table;
}

namespace W2RecordRules {

const entry::RecordRulesDesc& Rules();

// The employer's state id row for a state: its id (trimmed) and whether the
// state is taxable for it; none when the client has no row for the state.
struct StateId {
    QString id;
    bool taxable = false;
};
std::optional<StateId> ClientStateId(const QString& clientId, const QString& state);

// Box 12 of a W-2 row.
W2Rules::Box12 Box12Of(const db::Table& row);
// The FICA inputs of a W-2 row and its client's kind of employer.
W2Rules::FicaInput FicaInputOf(const db::Table& row, const QString& employerType);

// The values a new W-2 starts with beyond those of every return.
entry::Values AfterInsert(const db::Table& row, const db::Table* client);
// The W-2's own check of a post: box 12 holds a code twice.
std::optional<entry::Refusal> Check(const db::Table& row, const db::Table* client);
// The calculated columns of a W-2 row for its client.
entry::Values Calculated(const db::Table& row, const db::Table* client);

// What a wage return (a W-2 or a W-2c) shows of a foreign country: the
// country's name in capitals when the country table knows the code, else the code.
QString CountryName(const QString& code);
// The e-delivery text of a wage return of the form-type row for its employer.
QString EDelivers(int formRow, const QString& formName, const QString& yearTag, const QString& ssn,
                  const QString& email, const db::Table* client);

inline const QString kDuplicateBox12 = QStringLiteral("Duplicate amount codes in box 12 are unacceptable");

}  // namespace W2RecordRules
