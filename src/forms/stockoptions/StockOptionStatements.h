#pragma once
// The aggregate statements of the 3921 and the 3922: one page (or more) per
// employee listing every exercise or transfer of the year, Copy B for the
// employee, with the IRS instructions under the lines.
#include "framework/entry/AggregateDesc.h"

namespace StockOptionStatements {

const entry::AggregateDesc& Statement3921();
const entry::AggregateDesc& Statement3922();

}  // namespace StockOptionStatements
