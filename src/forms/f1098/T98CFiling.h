#pragma once
// The 1098-C's filing and files: what the IRS payee record carries, the
// IRSTAX and text imports, the roll forward and the export, print-and-mail
// and backup columns.
#include "framework/entry/EntryForm.h"
#include "framework/entry/RecordRules.h"

namespace db {
class Table;
}

namespace T98CFiling {

void Describe(entry::FormDesc& d);

// The special data of the payee record: the odometer mileage as stored,
// seven digits with leading zeros (the last seven of a longer one); empty
// when no mileage is given.
QString OdometerSpecialData(const QString& box2a);

// The vehicle's year, make and model of a rolled-forward return, from the
// prior-year columns of the layout the prior table has; none when the run
// starts a new calendar year.
entry::Values RolledVehicle(const db::Table& prior, bool newYear);

}  // namespace T98CFiling
