#pragma once
// The 1099-A's returns in and out in bulk, as data: what Electronic Reporting
// hands to the writer, what the IRSTAX and text imports read back, what the
// roll forward carries, the export, print-and-mail and backup columns, and
// what Verify asks of a return.
#include "framework/entry/EntryForm.h"
#include "framework/importexport/IrstaxImport.h"
#include "framework/importexport/ReturnFiles.h"
#include "framework/importexport/RollForward.h"
#include "framework/importexport/TextImport.h"

#include <QDate>

namespace AFiling {

const entry::EfileDesc& Efile();
const entry::IrstaxImportDesc* IrstaxImport();
const entry::TextImportDesc* TextImport();
const entry::RollForwardDesc* RollForward();
const entry::ReturnFilesDesc* ReturnFiles();
entry::VerifyDesc Verify();

// Hangs the filing, the imports, the roll forward and the tools on the 1099-A's description.
void Describe(entry::FormDesc& d);

}  // namespace AFiling
