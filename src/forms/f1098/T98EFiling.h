#pragma once
// The 1098-E's filing and files: box 1 and box 2 in its payee record and
// read back by the IRSTAX import, its text import (19 columns), what roll
// forward carries, and its export, backup and print-and-mail columns.
#include "framework/entry/EntryForm.h"

namespace T98EFiling {

void Describe(entry::FormDesc& d);

}  // namespace T98EFiling
