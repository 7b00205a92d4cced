/*
 * The 1099-G register listing: the core register with a 1099-G title. It publishes itself through
 * rptGRegister from construction until FormDestroy.
 */
#include "forms/income/RGREG.h"

namespace {

const CoreRegisters::Layout kGRegLayout{"1099-G Register Listing", 13, 12, 5.81, 6.16, {0.03, 0.22, 0.42, 0.61}, false};

}  // namespace

TrptGRegister::TrptGRegister(db::Table& returns, db::Table& client) : TrptCoreRegister(returns, client, kGRegLayout)
{
    rptGRegister = this;
}

// FormDestroy also runs from the destructor, so the global is cleared however the register ends.
TrptGRegister::~TrptGRegister() { FormDestroy(); }

void TrptGRegister::FormDestroy()
{
    Trpt1099Register::FormDestroy();
    rptGRegister = nullptr;
}
