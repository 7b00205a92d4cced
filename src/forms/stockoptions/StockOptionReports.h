#pragma once
// The 3921's and 3922's control reports (the employee on the left, the
// option's dates, prices and shares in columns, the share total beside the
// count and the hash) and register listings (the employees, as the core
// register lays them out).
#include "forms/core/CoreRegisters.h"
#include "framework/entry/EntryForm.h"
#include "framework/reports/ControlReport.h"

namespace StockOptionReports {

const entry::ControlReportDesc* ControlReport3921();
const entry::ControlReportDesc* ControlReport3922();
// Each defined beside its register's class, which includes this header.
const entry::RegisterDesc* Register3921();
const entry::RegisterDesc* Register3922();
// The registers' layouts: the employees in the core register's columns.
const CoreRegisters::Layout& RegisterLayout3921();
const CoreRegisters::Layout& RegisterLayout3922();

// A date as the reports print it ("MM/DD/YY"); nothing when it is empty or zero.
QString ReportDate(const db::Table& returns, const char* column);
// A number of shares as the reports print it: "###,###,###.000".
QString ReportShares(double shares);

}  // namespace StockOptionReports
