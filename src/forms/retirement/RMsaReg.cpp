/*
 * Builds the 1099-SA register from the core register and its layout. rptMSARegister points at it
 * from construction until FormDestroy clears it.
 */
#include "forms/retirement/RMsaReg.h"

namespace {

const CoreRegisters::Layout kMsaRegLayout{"1099-SA Register Listing", 13, 12, 5.85, 6.16, {0.03, 0.22, 0.42, 0.61}, false};

}  // namespace

TrptMSARegister::TrptMSARegister(db::Table& returns, db::Table& client) : TrptCoreRegister(returns, client, kMsaRegLayout)
{
    rptMSARegister = this;
}

TrptMSARegister::~TrptMSARegister() { FormDestroy(); }

void TrptMSARegister::FormDestroy()
{
    Trpt1099Register::FormDestroy();
    rptMSARegister = nullptr;
}
