#pragma once
// The 1099-Q's filing and files: the boxes of its payee record and the same
// places read back by the IRSTAX import, its text import (27 columns), what
// roll forward carries, and its export, backup and print-and-mail columns.
#include "framework/entry/EntryForm.h"

namespace QFiling {

void Describe(entry::FormDesc& d);

}  // namespace QFiling
