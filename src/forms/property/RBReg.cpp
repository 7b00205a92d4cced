/*
 * Builds the 1099-B register on the core register layout with nothing of its own added.
 * rptBRegister points at it from construction until FormDestroy, which the destructor calls.
 */
#include "forms/property/RBReg.h"

namespace {

const CoreRegisters::Layout kBRegLayout{"1099-B Register Listing", 13, 12, 5.81, 6.16, {0.03, 0.22, 0.42, 0.61}};

}  // namespace

TrptBRegister::TrptBRegister(db::Table& returns, db::Table& client) : TrptCoreRegister(returns, client, kBRegLayout)
{
    rptBRegister = this;
}

TrptBRegister::~TrptBRegister() { FormDestroy(); }

void TrptBRegister::FormDestroy()
{
    // The base teardown runs before the global is cleared.
    Trpt1099Register::FormDestroy();
    rptBRegister = nullptr;
}
