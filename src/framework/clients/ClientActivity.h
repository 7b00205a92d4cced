#pragma once
// The Activity Report command of client management: for every client of the
// management window's list and every form type, the returns on file this year
// and last year, shown in the client activity report and on request written
// to a comma-separated text file.
//
// The run lets window messages through after every table, so the management
// window stays usable: a second command meanwhile only offers to abort the
// run, and the program's exit stops it at the next table.
#include <QString>
#include <QStringList>

class QWidget;
class TQLDM;

namespace db {
class Table;
}

// The management window's flags of a run, one set per window.
struct TActivityFlags {
    bool ActivityRunning = false;
    bool ActivityCancel = false;
    bool Terminating = false;
};

namespace ClientActivity {

// The rows of a client's returns table of that name (table prefix + client
// Id), opened through cursor and closed again; the void returns left out when
// asked. A table that is missing or cannot be opened has none.
int CountReturns(db::Table& cursor, const QString& tableName, bool excludeVoids = false);

// Writes the activity table (Counter order) as comma text to the file, which
// is made anew: the header line, then one line per row with the client's name
// and taxpayer ID repeated on its later rows, all upper-cased. Nothing is left
// under that name when a write fails; the error is raised for the operator.
void WriteActivityFile(db::Table& activity, const QString& fileName);

// The command on the management window's list (its Client cursor, whose
// index gives the order). Errors are shown and end with the silent abort.
void Run(TQLDM& dm, db::Table& clientList, TActivityFlags& flags, QWidget* managementWindow);

}  // namespace ClientActivity
