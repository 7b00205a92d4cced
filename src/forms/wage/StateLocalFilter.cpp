#include "forms/wage/StateLocalFilter.h"

// Until the reporting dialog is built every W-2 passes: nothing is chosen.

bool BeginStateLocalFilter(TEntryWindow&, bool)
{
    ClearStateLocalFilter();
    return true;
}

bool MatchesStateLocalFilter(const db::Table&) { return true; }

void ClearStateLocalFilter() {}
