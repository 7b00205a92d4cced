#pragma once
// The W-2c's text import: 98 columns a line, the employee's identity, then
// each box as previously reported, then as corrected; every line a new
// W-2c. A pair of amounts that did not change is blanked, so that only the
// corrected boxes stay on the form.
#include "framework/entry/RecordRules.h"
#include "framework/importexport/TextImport.h"

namespace W2cTextImport {

const entry::TextImportDesc& Desc();

// The columns of a line (from 0) that the checks read.
enum Column { kYear = 0, kSSN = 18, kColumns = 98 };

// The first pass's check of a line: the reporting year (four digits, from
// 1990 to the program's tax year), the SSN (blanks removed, put back) and
// every amount column. The complaint, or empty.
QString CheckLine(TextImport::LineReader& reader);

// The amount pairs of a new W-2c whose previously reported and corrected
// values are equal, both set to 0: wages and federal tax, the social
// security and Medicare boxes unless the client is a "Q" employer, allocated
// tips, dependent care and nonqualified plans.
entry::Values EqualPairsBlanked(const db::Table& row, const db::Table* client);

}  // namespace W2cTextImport
