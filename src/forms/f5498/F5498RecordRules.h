#pragma once
// The 5498's own rules of its returns, as plain functions over the row: a
// new return's RMD date, and the year a postponed contribution asks for.
#include "framework/entry/RecordRules.h"

namespace F5498RecordRules {

// Box 12a of a new return holds the zero date, not no date.
entry::Values AfterInsert(const db::Table& row, const db::Table* client);

// A postponed contribution (box 13a) needs the year it was credited to (box 13b).
std::optional<entry::Refusal> Check(const db::Table& row, const db::Table* client);

}  // namespace F5498RecordRules
