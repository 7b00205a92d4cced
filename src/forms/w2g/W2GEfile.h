#pragma once
// The W-2G's IRS filing: the boxes behind the payee record's amount codes,
// its state and local tax, the state of its special data entries, its own
// tail of wager, date won and the payer's identifiers; and the same places
// read back by the IRSTAX import.
#include "framework/entry/EfileDesc.h"
#include "framework/importexport/IrstaxImport.h"

namespace W2GEfile {

const entry::EfileDesc& Efile();
const entry::IrstaxImportDesc* IrstaxImport();

}  // namespace W2GEfile
