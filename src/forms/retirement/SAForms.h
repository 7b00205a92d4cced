#pragma once
// The 1099-SA window: distributions from an HSA, Archer MSA or Medicare
// Advantage MSA. Its description, the rules of its returns and Verify's
// lines about the source of a distribution.
#include "framework/entry/EntryForm.h"
#include "framework/entry/RecordRules.h"

#include <QStringList>

namespace RetirementForms {

const entry::FormDesc& SADesc();
const entry::RecordRulesDesc& SARules();

// Verify's lines about box 5, after the return's "ID # n: ": more than one
// kind of account checked, or none.
QStringList SASourceLines(const db::Table& returns, const QString& id);

}  // namespace RetirementForms
