#pragma once
// What the Electronic Reporting command needs of a form filed with the SSA
// (W-2, W-2c) in place of the IRS transmittal: the wage-file options dialog
// chooses the returns, and the form's own run fills its writer from the
// submitter, the employer and each return. The command itself (the checks
// before, the walk with the meter, the file undone on failure, the messages
// after) is the engine's, alike for every such form.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;
class TfmSelectDriveWage;

namespace db {
class Cursor;
class Table;
}  // namespace db

namespace entry {

// One run of a form's wage-file writer. The command calls, in this order:
// Columns, Open, FileName, Begin, Bind, then WriteReturn for each return the
// options leave in the file, Finish; Close always, also after an error.
class WageFileRun {
public:
    virtual ~WageFileRun() = default;
    // The columns of the returns table WriteReturn reads.
    virtual QStringList Columns() const = 0;
    // Names the file in the options' folder and opens it (an existing file
    // is offered for appending; declining ends with the silent abort).
    virtual void Open() = 0;
    virtual QString FileName() const = 0;
    // The single state of a state-only file; empty for the agency's file.
    virtual QString SingleState() const = 0;
    // The submitter and employer records, from the transmitter and the client on line.
    virtual void Begin(const db::Table& client) = 0;
    // The column of each name Columns gave, found once before the walk.
    virtual void Bind(const std::function<int(const QString&)>& column) = 0;
    // The records of the return on the walked row.
    virtual void WriteReturn(const db::Cursor& row) = 0;
    // The closing records; what the run wrote is kept only once this returns.
    virtual void Finish() = 0;
    // Releases the file; a run that did not finish leaves it as it was.
    virtual void Close() = 0;
};

struct WageEfileDesc {
    // The returns' two states and foreign flag, as the options ask of each
    // return whether it is left out.
    QString state1Column;
    QString state2Column;
    QString foreignColumn = QStringLiteral("Foreign");
    // The options dialog of the form's file, and a run of its writer.
    TfmSelectDriveWage& (*options)(QWidget* owner) = nullptr;
    std::unique_ptr<WageFileRun> (*makeRun)(const TfmSelectDriveWage& options) = nullptr;
    // String-table texts after a written file: the agency's file (window
    // caption, file) and a single-state file (caption, file, state).
    int writtenMessage = 0;
    int stateWrittenMessage = 0;
};

// The walk of the returns into the run: each return marked for filing, not
// void and not left out by the options goes to WriteReturn, in the table's
// order. `progress` hears the number of returns walked now and then, between
// rows; it may let events run. The table must be open, in browse state, with
// its controls disabled.
void WriteWageReturns(WageFileRun& run, db::Table& returns, const WageEfileDesc& wage,
                      const TfmSelectDriveWage& options, const std::function<void(int walked)>& progress);

}  // namespace entry
