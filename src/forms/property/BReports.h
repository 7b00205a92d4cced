#pragma once
// The 1099-B control report and register listing, as the description names them.
#include "framework/entry/EntryForm.h"

#include <QString>

namespace db {
class Table;
}

namespace BReports {

const entry::ControlReportDesc* ControlReport();
const entry::RegisterDesc* Registers();

// The texts the control report shows for the boxes that hold codes and marks.
QString Box1fText(const QString& code);
QString Box2Text(bool shortTerm, bool longTerm);
QString Box6Text(bool gross, bool net);

}  // namespace BReports
