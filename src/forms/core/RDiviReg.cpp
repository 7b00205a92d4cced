/*
 * Builds the 1099-DIV register over a fixed layout. rptDiviRegister points at it from construction
 * until FormDestroy, which the destructor also runs.
 */
#include "forms/core/RDiviReg.h"

namespace {

const CoreRegisters::Layout kDiviRegLayout{"1099-DIV Register Listing", 15, 16, 5.81, 6.16, {0.04, 0.22, 0.40, 0.59}};

}  // namespace

TrptDiviRegister::TrptDiviRegister(db::Table& returns, db::Table& client) : TrptCoreRegister(returns, client, kDiviRegLayout)
{
    rptDiviRegister = this;
}

// Runs FormDestroy so the pointer is cleared however the register ends.
TrptDiviRegister::~TrptDiviRegister() { FormDestroy(); }

void TrptDiviRegister::FormDestroy()
{
    Trpt1099Register::FormDestroy();
    rptDiviRegister = nullptr;
}

const entry::RegisterDesc* CoreRegisters::Div() { return entry::RegisterOf<TrptDiviRegister, rptDiviRegister>(); }
