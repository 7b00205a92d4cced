#pragma once
// The 1099-R's IRS filing: the boxes behind the payee record's amount codes
// (the gross distribution never negative, code A repeating it for an
// IRA/SEP/SIMPLE), the two states' and localities' tax, the states of its
// special data entries, its own tail of distribution code, marks, percentage
// and first Roth year; and the same places read back by the IRSTAX import.
#include "framework/entry/EfileDesc.h"
#include "framework/importexport/IrstaxImport.h"

namespace REfile {

const entry::EfileDesc& Efile();
const entry::IrstaxImportDesc* IrstaxImport();

}  // namespace REfile
