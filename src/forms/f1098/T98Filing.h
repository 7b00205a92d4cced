#pragma once
// The 1098's filing and files: boxes 1 to 3 and the mortgage insurance
// premium in its payee record and read back by the IRSTAX import, its text
// import (32 columns), what roll forward carries, and its export, backup
// and print-and-mail columns.
#include "framework/entry/EntryForm.h"

namespace T98Filing {

void Describe(entry::FormDesc& d);

}  // namespace T98Filing
