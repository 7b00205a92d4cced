#pragma once
// The 1099-SA's filing and files: the boxes of its payee record and the same
// places read back by the IRSTAX import, its text import (24 columns), what
// roll forward carries, and its export, backup and print-and-mail columns.
#include "framework/entry/EntryForm.h"

namespace SAFiling {

void Describe(entry::FormDesc& d);

}  // namespace SAFiling
