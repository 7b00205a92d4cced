#pragma once
// The 3922 window: transfer of stock acquired through an employee stock
// purchase plan. Its description; its returns have the rules both windows share.
#include "framework/entry/EntryForm.h"

namespace StockOptionForms {

const entry::FormDesc& Desc3922();

}  // namespace StockOptionForms
