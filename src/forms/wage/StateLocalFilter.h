#pragma once
// The state/local reporting filter of the W-2 print runs: the state and
// locality the operator chose to report, and whether a W-2 reports them.
#include <QString>

class TEntryWindow;

namespace db {
class Table;
}

// Before the copies of a run: asks for the state and locality to report
// unless a single W-2 is printed or the client has no state IDs (then every
// W-2 passes); false when the operator ends the run there.
bool BeginStateLocalFilter(TEntryWindow& window, bool singleRecord);
// Whether the W-2 (its State1, State2, Local1, Local2) reports the chosen state and locality.
bool MatchesStateLocalFilter(const db::Table& row);
// Every W-2 passes until the next choice.
void ClearStateLocalFilter();
