#pragma once
// The 1098-T's filing and files: the tuition amounts and the student's
// boxes in its payee record and read back by the IRSTAX import, its text
// import (27 columns), what roll forward carries, and its export, backup
// and print-and-mail columns.
#include "framework/entry/EntryForm.h"

namespace TextImport {
class LineReader;
}

namespace T98TFiling {

void Describe(entry::FormDesc& d);

// The text import's check of a line: every amount a number, and not both
// payments received (column 15) and amounts billed (column 16).
QString CheckLine(TextImport::LineReader& line);

}  // namespace T98TFiling
