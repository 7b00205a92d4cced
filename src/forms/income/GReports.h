#pragma once
// The 1099-G control report and register listing, as the description names them.
#include "framework/entry/EntryForm.h"

#include <QString>

namespace db {
class Table;
}

namespace GReports {

const entry::ControlReportDesc* ControlReport();
const entry::RegisterDesc* Registers();

// The state tax of a return's state line: nothing for a zero amount without
// its state, the amount with its "$" for a zero amount of a state given,
// else the amount with its "$" made a blank.
QString StateTaxText(const db::Table& returns, const char* state, const char* tax);

}  // namespace GReports
