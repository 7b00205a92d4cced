/*
 * The 3922 register is the core register with the 3922's layout. rpt3922Register points at it from
 * construction until FormDestroy, which the destructor also runs, and RegisterOf hands the class
 * and that pointer to the form.
 */
#include "forms/stockoptions/R3922Reg.h"

#include "forms/stockoptions/StockOptionReports.h"

Trpt3922Register::Trpt3922Register(db::Table& returns, db::Table& client)
    : TrptCoreRegister(returns, client, StockOptionReports::RegisterLayout3922())
{
    rpt3922Register = this;
}

Trpt3922Register::~Trpt3922Register() { FormDestroy(); }

void Trpt3922Register::FormDestroy()
{
    Trpt1099Register::FormDestroy();
    rpt3922Register = nullptr;
}

const entry::RegisterDesc* StockOptionReports::Register3922() { return entry::RegisterOf<Trpt3922Register, rpt3922Register>(); }
