/*
 * Builds the 1098 register on the core register and publishes it in rptT98Register; FormDestroy,
 * run by the destructor, clears that pointer after the base teardown.
 */
#include "forms/f1098/RT98Reg.h"

#include "forms/f1098/T98Reports.h"

TrptT98Register::TrptT98Register(db::Table& returns, db::Table& client)
    : TrptCoreRegister(returns, client, T98Reports::RegisterLayout())
{
    rptT98Register = this;
}

TrptT98Register::~TrptT98Register() { FormDestroy(); }

void TrptT98Register::FormDestroy()
{
    Trpt1099Register::FormDestroy();
    rptT98Register = nullptr;
}

const entry::RegisterDesc* T98Reports::Register() { return entry::RegisterOf<TrptT98Register, rptT98Register>(); }
