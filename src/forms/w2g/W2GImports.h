#pragma once
// The W-2G's text import (32 columns: the winner, the boxes in the order of
// the file, the printed mark and the client Id) and what its roll forward
// carries from the prior year.
#include "framework/entry/EntryForm.h"
#include "framework/importexport/TextImport.h"

#include <QDate>

namespace W2GImports {

const entry::TextImportDesc* TextImport();
const entry::RollForwardDesc* RollForward();

// The last date won the date picker takes: December 31 of the year after the tax year.
QDate LatestDateWon();

}  // namespace W2GImports
