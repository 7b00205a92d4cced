/*
 * Builds the 1098-T register on the core register and publishes it in rptT98TRegister;
 * FormDestroy, run by the destructor, clears that pointer after the base teardown.
 */
#include "forms/f1098/RT98TReg.h"

#include "forms/f1098/T98TReports.h"

TrptT98TRegister::TrptT98TRegister(db::Table& returns, db::Table& client)
    : TrptCoreRegister(returns, client, T98TReports::RegisterLayout())
{
    rptT98TRegister = this;
}

TrptT98TRegister::~TrptT98TRegister() { FormDestroy(); }

void TrptT98TRegister::FormDestroy()
{
    Trpt1099Register::FormDestroy();
    rptT98TRegister = nullptr;
}

const entry::RegisterDesc* T98TReports::Register() { return entry::RegisterOf<TrptT98TRegister, rptT98TRegister>(); }
