/*
 * Builds the 1099-R register from the core register and its layout. rptRRegister points at it from
 * construction until FormDestroy clears it.
 */
#include "forms/retirement/RRReg.h"

namespace {

const CoreRegisters::Layout kRRegLayout{"1099-R Register Listing", 13, 12, 5.81, 6.16, {0.03, 0.22, 0.42, 0.61}, false};

}  // namespace

TrptRRegister::TrptRRegister(db::Table& returns, db::Table& client) : TrptCoreRegister(returns, client, kRRegLayout)
{
    rptRRegister = this;
}

TrptRRegister::~TrptRRegister() { FormDestroy(); }

void TrptRRegister::FormDestroy()
{
    Trpt1099Register::FormDestroy();
    rptRRegister = nullptr;
}
