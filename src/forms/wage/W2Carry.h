#pragma once
// What the W-2 carries into other files and years: the columns it rolls
// forward from the prior year with its own rules for boxes 12 and 14, and
// the columns of its print-and-mail and backup files.
#include "framework/entry/EntryForm.h"
#include "framework/entry/RecordRules.h"

namespace W2Carry {

const entry::RollForwardDesc* RollForward();
const entry::ReturnFilesDesc* ReturnFiles();

// The W-2's own values of a rolled-forward W-2: AppliedFor only beside a
// blank SSN; unless a new year starts, each box-12 slot whose code is still
// in the list (its amount with it) and the three box-14 lines; in a new
// year only the box-14 lines of deferred compensation.
entry::Values RolledForward(const db::Table& prior, bool newYear);

}  // namespace W2Carry
