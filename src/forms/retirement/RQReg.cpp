/*
 * Builds the 1099-Q register from the core register and its layout. rptQRegister points at it from
 * construction until FormDestroy clears it.
 */
#include "forms/retirement/RQReg.h"

namespace {

const CoreRegisters::Layout kQRegLayout{"1099-Q Register Listing", 13, 12, 5.81, 6.16, {0.03, 0.22, 0.42, 0.61}, false};

}  // namespace

TrptQRegister::TrptQRegister(db::Table& returns, db::Table& client) : TrptCoreRegister(returns, client, kQRegLayout)
{
    rptQRegister = this;
}

TrptQRegister::~TrptQRegister() { FormDestroy(); }

void TrptQRegister::FormDestroy()
{
    Trpt1099Register::FormDestroy();
    rptQRegister = nullptr;
}
