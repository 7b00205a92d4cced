/*
 * Builds the 1099-MISC register over a fixed layout. rptMiscRegister points at it from
 * construction until FormDestroy, which the destructor also runs.
 */
#include "forms/core/RMiscReg.h"

namespace {

const CoreRegisters::Layout kMiscRegLayout{"1099-MISC Register Listing", 13, 12, 5.81, 6.16, {0.03, 0.22, 0.42, 0.61}};

}  // namespace

TrptMiscRegister::TrptMiscRegister(db::Table& returns, db::Table& client) : TrptCoreRegister(returns, client, kMiscRegLayout)
{
    rptMiscRegister = this;
}

// Runs FormDestroy so the pointer is cleared however the register ends.
TrptMiscRegister::~TrptMiscRegister() { FormDestroy(); }

void TrptMiscRegister::FormDestroy()
{
    Trpt1099Register::FormDestroy();
    rptMiscRegister = nullptr;
}

const entry::RegisterDesc* CoreRegisters::Misc() { return entry::RegisterOf<TrptMiscRegister, rptMiscRegister>(); }
