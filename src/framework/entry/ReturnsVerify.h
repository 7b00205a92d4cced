#pragma once
// Verify: the client on line and every non-void return of a returns table
// checked against what a filing needs, one Warning Log line per problem,
// ending with the share of missing TINs. Nothing is changed.
#include "framework/entry/EntryForm.h"
#include "platform/db/Table.h"
#include "platform/rtl/Currency.h"

#include <QString>
#include <QStringList>

namespace ReturnsVerify {

// What the run tells the operator: the lines it writes and its progress.
class Feedback {
public:
    virtual ~Feedback() = default;
    virtual void AddLogLine(const QString& text) = 0;
    // Another row was read (void ones too): done of total. False when the
    // operator asked to stop; the run then ends before the next row.
    virtual bool Step(int done, int total) = 0;
};

// The lines about the client, from the current row of the Client table.
QStringList ClientLines(const db::Table& client);

// The lines about the current row of a returns table (a non-void one).
// correctionClient and clientCFSP are the client's flags; limits the form's
// "must not exceed" rules; own what the form asks beyond every form.
QStringList ReturnLines(const db::Table& returns, bool correctionClient, bool clientCFSP,
                        const std::vector<entry::BoxLimit>& limits, const entry::VerifyDesc& own = {});

// Half a cent: two amounts further apart than this do not balance.
inline constexpr Currency kBalanceTolerance = Currency::FromRaw(50);
// Whether a total and the sum of its parts differ by more than half a cent.
bool OutOfBalance(Currency total, Currency parts);

// The closing lines: none when no TIN is missing, else an empty line, the
// warning when a fifth or more of the returns miss theirs, and the share.
QStringList ClosingLines(int missingTINs, int returns);

struct Outcome {
    int returns = 0;      // non-void returns read
    int missingTINs = 0;
    bool cancelled = false;
};

// The whole run over a cursor of its own: the client lines, then each return
// from the first row on in the cursor's order, then the closing lines (left
// out when the operator stopped the run).
Outcome Run(const db::Table& client, db::Table& returns, const std::vector<entry::BoxLimit>& limits,
            Feedback& feedback, const entry::VerifyDesc& own = {});

}  // namespace ReturnsVerify
