#pragma once
// The 5498's filing and files: the boxes of its payee record and the same
// places read back by the IRSTAX import, its text import (41 columns), what
// roll forward carries, and its export, backup and print-and-mail columns.
#include "framework/entry/EntryForm.h"

namespace F5498Filing {

void Describe(entry::FormDesc& d);

}  // namespace F5498Filing
