#pragma once
// The 1099-LTC's filing, imports and files: what the Electronic Reporting
// command hands its writer and the IRSTAX import reads back, the text
// import's columns, roll forward, and the export, backup and print-and-mail
// columns.
#include "framework/entry/EntryForm.h"

namespace LTCFiling {

void Describe(entry::FormDesc& d);

}  // namespace LTCFiling
