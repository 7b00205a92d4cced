#pragma once
// The 1099-S window: its description and its own rules, the closing date
// that one new return hands to the next and the reason an additional
// transferor cannot be started.
#include "framework/entry/EntryForm.h"
#include "framework/entry/RecordRules.h"

#include <QString>

namespace PropertyForms {

const entry::FormDesc& SDesc();
const entry::RecordRulesDesc& SRules();

// Why the return on screen cannot start an additional transferor's return
// of the same transaction; empty when it can.
QString AdditionalTransferorRefusal(bool browsing, int returns, bool isVoid);

}  // namespace PropertyForms
