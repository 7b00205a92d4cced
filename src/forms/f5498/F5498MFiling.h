#pragma once
// The 5498-SA's filing and files: boxes 1 to 5 and box 6's kinds of account
// in its payee record and read back by the IRSTAX import, its text import
// (25 columns), what roll forward carries, and its export, backup and
// print-and-mail columns.
#include "framework/entry/EntryForm.h"

namespace F5498MFiling {

void Describe(entry::FormDesc& d);

}  // namespace F5498MFiling
