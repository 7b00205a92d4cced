#pragma once
// The 1099-K control report and register listing, as the description names them.
#include "framework/entry/EntryForm.h"

#include <QString>

namespace db {
class Table;
}

namespace KReports {

const entry::ControlReportDesc* ControlReport();
const entry::RegisterDesc* Registers();

// The merchant category code as the report shows it: four digits with
// leading zeros and the superscript one that the summary's footnote explains.
QString MerchantCodeText(const QString& mcc);
// The report's client line: "TIN ", the client's TIN and every filer mark set.
QString ClientLine(const db::Table& client);

}  // namespace KReports
