#pragma once
// The 5498's filing and files: the boxes of its payee record and the same
// places read back by the IRSTAX import, its text import (41 columns), what
// roll forward carries, and its export, backup and print-and-mail columns.
#include "framework/entry/EntryForm.h"

namespace TextImport {
class LineReader;
}

namespace F5498Filing {

void Describe(entry::FormDesc& d);

// The text import's own check of a line, after the TIN and the RMD date: a
// postponed contribution's year, when given, is a whole number; then every
// amount reads as one.
QString CheckLine(TextImport::LineReader& line);

}  // namespace F5498Filing
