#pragma once
// The 3921 window: exercise of an incentive stock option. Its description
// and the rules of its returns.
#include "framework/entry/EntryForm.h"
#include "framework/entry/RecordRules.h"

#include <QStringList>

namespace StockOptionForms {

const entry::FormDesc& Desc3921();
const entry::RecordRulesDesc& Rules3921();

// Box 6's lines as the form shows them: those of the four that are not
// blank, trimmed, moved up over a blank one, then empty ones to make four.
QStringList Box6Lines(const QStringList& others);

}  // namespace StockOptionForms
