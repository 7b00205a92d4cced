#pragma once
// Rolling a form's returns forward from the prior year: one new return per
// prior-year return of the same client and form type, read by column name.
// Recipients, addresses, TINs and their notices always go; the status marks,
// amounts and state data only when the run does not start a new calendar year.
#include "framework/entry/RecordRules.h"

#include <QString>
#include <QStringList>
#include <functional>

class TClientFeedback;
namespace db {
class Table;
}

namespace entry {

// What a form rolls forward beyond what every form does.
struct RollForwardDesc {
    // Copied in every run (1099-INT: its two state codes).
    QStringList always;
    // The amounts and state data, copied unless the run starts a new calendar year.
    QStringList amounts;
    // Columns of the shared lists that the form does not carry over.
    QStringList notCopied;
    // The form's own values of the new return from the prior-year one, set
    // after the columns (W-2: the box-12 codes still in use, the box-14 lines
    // kept over a new year); newYear when the run starts a new calendar year.
    Values (*own)(const db::Table& prior, bool newYear) = nullptr;
    // A prior-year return the form does not roll, beside a void one (the
    // 1098: an owner whose period did not run to the end of the year).
    bool (*excluded)(const db::Table& prior) = nullptr;
    // The form's own box of the options dialog, offered when it has a
    // caption: while it is ticked the columns it erases are not copied; the
    // column it sets (may be none) takes its state in every new return.
    struct Option {
        QString caption;
        int help = 0;
        QStringList erases;
        QString sets;
    };
    Option option = {};
};

}  // namespace entry

namespace RollForward {

struct Options {
    bool excludeVoids = true;
    bool zeroNumerics = true;  // "Initialize for a new calendar year."
    bool eraseNotes = false;
    bool formOption = false;  // the form's own box (RollForwardDesc::option) is ticked
    // The column that names a return in the run's progress.
    QString nameColumn = QStringLiteral("Name1");
};

struct Counts {
    int excluded = 0;
    int imported = 0;
};

// The columns a run copies, in the order it copies them. CFSP is among them;
// its prior value goes only when the combined federal/state program knows it.
QStringList CopiedColumns(const entry::RollForwardDesc& desc, const Options& options);

// Copies every return of prior (already open) into returns in one
// transaction of the data module. A return that cannot be copied (void and
// excluded, a column missing, a refused post) is counted as excluded and the
// run goes on. feedback steps once per prior-year return and gets the counts;
// posted runs after each new return. A cancel through the feedback, or any
// error that ends the run, rolls back every return of the run and ends with
// the error (the silent abort for a cancel).
Counts CopyReturns(db::Table& prior, db::Table& returns, const entry::RollForwardDesc& desc, const Options& options,
                   TClientFeedback& feedback, const std::function<void()>& posted = {});

}  // namespace RollForward
