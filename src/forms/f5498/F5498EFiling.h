#pragma once
// The 5498-ESA's filing and files: boxes 1 and 2 in its payee record and
// read back by the IRSTAX import, its text import (19 columns), what roll
// forward carries, and its export, backup and print-and-mail columns.
#include "framework/entry/EntryForm.h"

namespace F5498EFiling {

void Describe(entry::FormDesc& d);

}  // namespace F5498EFiling
