#pragma once
// The 3921's filing and files: the boxes of its payee record and the same
// places read back by the IRSTAX import, its text import (26 columns), what
// roll forward carries, and its export, backup and print-and-mail columns.
#include "framework/entry/EntryForm.h"

namespace F3921Filing {

void Describe(entry::FormDesc& d);

// Box 6 as the payee record carries it: the four lines as stored joined
// with a blank each, the whole trimmed, at most 40 characters.
QString OtherThanTransferor(const QStringList& others);

}  // namespace F3921Filing
