#pragma once
// What the import of an SSA wage file needs of a form: how its reader turns
// the client's employee records into new returns (the column values of
// each), and the options dialog that shows the counts and asks whether the
// amounts come too. The command itself (the file, the counting pass, one
// transaction for the returns, the window left as it was) is the engine's.
#include "framework/entry/RecordRules.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

namespace db {
class Table;
}

namespace entry {

// What a read of a wage file found for the client on line.
struct WageFileRead {
    int employers = 0;  // the client's employer records
    int employees = 0;  // their employee records
    // One per employee, in the file's order: the values of the new return
    // (read only when asked for, and kept here only when no one takes each
    // as it is read).
    std::vector<Values> returns;
    // Records passed over that the operator should know of, one line each.
    QStringList warnings;
};

struct WageFileImportDesc {
    QString menuItem;         // the command's item of the Import submenu
    QString filter;           // the file dialog's filters
    int titleMessage = 0;     // the file dialog's title, with the client Id
    QString formTitle;        // names the form in "does not contain any %s returns"
    // Reads the file for the client: the counts, and with withReturns the
    // returns too, their amounts only with includeAmounts. step runs once a
    // record (a large file read in one piece would hold the window); once
    // it answers false the read ends with the silent abort. each, when
    // given, takes every return as soon as it is read, in place of the
    // list: a large file's returns held all at once would fill the memory.
    WageFileRead (*read)(const QByteArray& file, const db::Table& client, bool withReturns, bool includeAmounts,
                         const std::function<bool()>& step, const std::function<void(Values&&)>& each) = nullptr;
    // The options dialog with the counts; false when the operator does not begin.
    bool (*askOptions)(QWidget* owner, const QString& fileName, int employers, int employees,
                       bool& includeAmounts) = nullptr;
};

}  // namespace entry
