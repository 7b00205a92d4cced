#pragma once
// The W-2G's tools as data: its export offer, print-and-mail and backup
// columns, the boxes Totals sums and what Verify asks of a return.
#include "framework/entry/EntryForm.h"
#include "framework/importexport/ReturnFiles.h"

namespace W2GTools {

const entry::ReturnFilesDesc* ReturnFiles();
// Every money box but the wager.
QStringList TotalsColumns();
entry::VerifyDesc Verify();

}  // namespace W2GTools
