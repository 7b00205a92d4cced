/*
 * Builds the 1099-INT register over a fixed layout. rptIntRegister points at it from construction
 * until FormDestroy, which the destructor also runs.
 */
#include "forms/core/RIntReg.h"

namespace {

const CoreRegisters::Layout kIntRegLayout{"1099-INT Register Listing", 17, 16, 5.85, 6.18, {0.04, 0.22, 0.40, 0.59}};

}  // namespace

TrptIntRegister::TrptIntRegister(db::Table& returns, db::Table& client) : TrptCoreRegister(returns, client, kIntRegLayout)
{
    rptIntRegister = this;
}

// Runs FormDestroy so the pointer is cleared however the register ends.
TrptIntRegister::~TrptIntRegister() { FormDestroy(); }

void TrptIntRegister::FormDestroy()
{
    Trpt1099Register::FormDestroy();
    rptIntRegister = nullptr;
}

const entry::RegisterDesc* CoreRegisters::Int() { return entry::RegisterOf<TrptIntRegister, rptIntRegister>(); }
