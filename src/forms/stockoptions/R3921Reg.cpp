/*
 * The 3921 register is the core register with the 3921's layout. rpt3921Register points at it from
 * construction until FormDestroy, which the destructor also runs, and RegisterOf hands the class
 * and that pointer to the form.
 */
#include "forms/stockoptions/R3921Reg.h"

#include "forms/stockoptions/StockOptionReports.h"

Trpt3921Register::Trpt3921Register(db::Table& returns, db::Table& client)
    : TrptCoreRegister(returns, client, StockOptionReports::RegisterLayout3921())
{
    rpt3921Register = this;
}

Trpt3921Register::~Trpt3921Register() { FormDestroy(); }

void Trpt3921Register::FormDestroy()
{
    Trpt1099Register::FormDestroy();
    rpt3921Register = nullptr;
}

const entry::RegisterDesc* StockOptionReports::Register3921() { return entry::RegisterOf<Trpt3921Register, rpt3921Register>(); }
