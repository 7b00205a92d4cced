#pragma once
// Statements grouped by TIN: one statement per recipient that lists all of
// the recipient's returns of the table (an employee's several exercises of
// options), each statement in a PDF file of its own. The returns are grouped
// by their TIN (returns without one make no statement), the groups put in
// the order of a sort key the caller reads from the first return of each
// TIN, and every file named through the recipient-PDF names of the run, so
// that a refused or repeated name never takes another recipient's file.
#include "platform/db/Table.h"
#include "platform/pdf/PdfPrinter.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace StatementGroups {

struct Group {
    QString tin;
    QString key;                        // what the group is ordered by
    std::vector<db::Bookmark> returns;  // the TIN's returns, in the table's order
};

// Reads a value of the table's current row (the group's first return).
using RowText = std::function<QString(const db::Table&)>;

// The groups of the table's returns (void ones included) by their trimmed
// TIN, ordered by the key (case ignored) and then the TIN; without a key
// function by the TIN alone. The table is left on the row it had.
std::vector<Group> ByTIN(db::Table& returns, const RowText& sortKey = {});

struct Output {
    QString folder;
    RowText fileName;   // the value the file is named after
    RowText password;   // the user password of the file; empty: none
};

// Draws a group's statement into the open job (NewPage for more pages),
// with the table on the group's first return.
using Draw = std::function<void(pdf::PdfJob& job, const Group& group)>;
// Before each group; false stops the run (the files written stay).
using Step = std::function<bool()>;

// Writes one PDF per group into the folder; the files written, in order.
// The table is left on the row it had.
QStringList WritePdfs(db::Table& returns, const std::vector<Group>& groups, const Output& output, const Draw& draw,
                      const Step& step = {});

}  // namespace StatementGroups
