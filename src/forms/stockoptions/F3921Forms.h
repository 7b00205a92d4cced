#pragma once
// The 3921 window: exercise of an incentive stock option. Its description
// and the rules of its returns.
#include "forms/stockoptions/StockOptionParts.h"
#include "framework/entry/EntryForm.h"
#include "framework/entry/RecordRules.h"

#include <QStringList>

namespace StockOptionForms {

const entry::FormDesc& Desc3921();
const entry::RecordRulesDesc& Rules3921();

// Box 6's lines as the form shows them (a rule the print runs share).
using StockOptionParts::Box6Lines;

}  // namespace StockOptionForms
