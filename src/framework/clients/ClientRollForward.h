#pragma once
// Rolling the client register forward: the clients of the prior-year
// database, with their state identification numbers, copied into this
// year's tables, less the ones the operator leaves behind. A client that
// already exists this year is left as it is, its state rows included.
#include <QString>
#include <QStringList>

class TQLDM;
class TClientFeedback;

// The choices of the roll-forward dialog, with its defaults.
struct TRollClientOptions {
    bool ExcludeInactive = false;
    bool ExcludeTerminated = true;
    bool ExcludeFinalReturn = true;
    bool ExcludeTaxReportPrior = true;
    bool ExcludeCorrectedReturns = false;
    bool DoNotCopyNotes = false;
    bool MaintainSecurity = true;
    // Empty: every client.
    QString SpecificClientId;
};

namespace ClientRollForward {

// Connects the prior-year database and opens its Client and CSID tables in
// the data module's roll-forward cursors; an error box and the silent abort
// when they cannot be opened (nothing is left connected then).
void OpenPriorYear(TQLDM& dm);
// Closes the roll-forward cursors and disconnects the prior-year database.
void ClosePriorYear(TQLDM& dm);

// A blank entry, then the prior-year Ids that this year does not have yet.
QStringList UnassignedIds(TQLDM& dm);

struct TRollTotals {
    int done = 0;
    int excluded = 0;
    int rolled = 0;
    bool cancelled = false;
};

// Copies the prior-year clients the options leave in (the prior year open).
TRollTotals RollClients(TQLDM& dm, const TRollClientOptions& options, TClientFeedback& feedback);

}  // namespace ClientRollForward
