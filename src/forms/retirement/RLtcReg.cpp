#include "forms/retirement/RLtcReg.h"

namespace {

// The policyholders' register: their name column and count, sorted by
// policyholder name when the window is.
const CoreRegisters::Layout kLtcRegLayout = [] {
    CoreRegisters::Layout l{"1099-LTC Register Listing", 13, 12, 5.81, 6.16, {0.03, 0.22, 0.42, 0.61}, false};
    l.nameCaption = "Policyholder's Name";
    l.countCaption = "Total policyholders recorded:";
    l.name1SortLine = 547;
    return l;
}();

}  // namespace

TrptLTCRegister::TrptLTCRegister(db::Table& returns, db::Table& client) : TrptCoreRegister(returns, client, kLtcRegLayout)
{
    rptLTCRegister = this;
}

TrptLTCRegister::~TrptLTCRegister() { FormDestroy(); }

void TrptLTCRegister::FormDestroy()
{
    Trpt1099Register::FormDestroy();
    rptLTCRegister = nullptr;
}

namespace RLtcReg {

const entry::RegisterDesc* Register() { return entry::RegisterOf<TrptLTCRegister, rptLTCRegister>(); }

}  // namespace RLtcReg
