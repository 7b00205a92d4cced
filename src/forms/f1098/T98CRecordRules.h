#pragma once
// The 1098-C's own rules over a return: the dates a new return starts
// without, the box 7 warning and the hint that shows a long box 6c
// description whole, and what Verify asks of a return.
#include "framework/entry/RecordRules.h"

#include <QStringList>
#include <optional>

namespace T98CRecordRules {

// A new return has no date of contribution and no date of sale: the zero date.
entry::Values AfterInsert(const db::Table& row, const db::Table* client);

// The hint of box 7's panel while the return's box 7 is ticked; none otherwise.
std::optional<QString> Box7Warning(bool box7);

// The hint of the box 6c description edit: its trimmed text followed by "|"
// when that is longer than the edit shows (52 characters), else none.
QString DescriptionHint(const QString& text);

// Verify's lines of the 1098-C about a return, each after its "ID # n: ":
// the date of contribution, and for a vehicle sold (box 4a) the date of
// sale and the gross proceeds.
QStringList VerifyLines(const db::Table& returns, const QString& id);

}  // namespace T98CRecordRules
