/*
 * The 1099-LTC window publishes itself through qlLTC and clears it only if still current; it
 * rebuilds InsuredAddress from the current return and recalculates fields only while
 * TruncateMailTINs is set.
 */
#include "forms/retirement/FmLTC.h"

#include "forms/retirement/LTCForms.h"
#include "platform/db/Table.h"

TqlLTC* qlLTC = nullptr;

TqlLTC::TqlLTC(QWidget* parent) : TEntryWindow(RetirementForms::LTCDesc(), parent)
{
    setObjectName(QStringLiteral("qlLTC"));
    qlLTC = this;
}

TqlLTC::~TqlLTC()
{
    if (qlLTC == this)
        qlLTC = nullptr;
}

void TqlLTC::FillInsuredAddress() { InsuredAddress.lines = LTCRecordRules::FillInsuredAddress(txForm()); }

void TqlLTC::CalcFormFields(db::Table& table)
{
    if (TruncateMailTINs)
        RecordRules::Apply(table, LTCRecordRules::Calculated(table, true));
}
