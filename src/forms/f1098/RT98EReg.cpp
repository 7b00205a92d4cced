/*
 * Builds the 1098-E register on the core register and publishes it in rptT98ERegister;
 * FormDestroy, run by the destructor, clears that pointer after the base teardown.
 */
#include "forms/f1098/RT98EReg.h"

#include "forms/f1098/T98EReports.h"

TrptT98ERegister::TrptT98ERegister(db::Table& returns, db::Table& client)
    : TrptCoreRegister(returns, client, T98EReports::RegisterLayout())
{
    rptT98ERegister = this;
}

TrptT98ERegister::~TrptT98ERegister() { FormDestroy(); }

void TrptT98ERegister::FormDestroy()
{
    Trpt1099Register::FormDestroy();
    rptT98ERegister = nullptr;
}

const entry::RegisterDesc* T98EReports::Register() { return entry::RegisterOf<TrptT98ERegister, rptT98ERegister>(); }
