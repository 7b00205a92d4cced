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

// The last date box 1 takes: the end of the year after the tax year.
QDate LatestAcquired();

// The property's description as the payee record carries it: the two lines
// trimmed, joined by a blank and cut to the field's 39 characters.
QString PropertyDescription(const QString& line1, const QString& line2);

const entry::EfileDesc& Efile();
const entry::IrstaxImportDesc* IrstaxImport();
const entry::TextImportDesc* TextImport();
const entry::RollForwardDesc* RollForward();
const entry::ReturnFilesDesc* ReturnFiles();
entry::VerifyDesc Verify();

// Hangs the filing, the imports, the roll forward and the tools on the 1099-A's description.
void Describe(entry::FormDesc& d);

}  // namespace AFiling
