#include "forms/property/RSReg.h"

namespace {

// The 1099-S has no second-TIN notice; its account column is the account or escrow number.
const CoreRegisters::Layout kSRegLayout = [] {
    CoreRegisters::Layout l{"1099-S Register Listing", 12, 12, 5.81, 6.16, {0.03, 0.22, 0.42, 0.61}, false};
    l.nameCaption = "Transferor's Name";
    l.countCaption = "Total transferors recorded:";
    l.accountCaption = "Account/Escrow No.";
    l.accountBlanks = 3;
    l.name1SortLine = 548;
    l.summaryValue = 1.89;
    return l;
}();

}  // namespace

TrptSRegister::TrptSRegister(db::Table& returns, db::Table& client) : TrptCoreRegister(returns, client, kSRegLayout)
{
    rptSRegister = this;
}

TrptSRegister::~TrptSRegister() { FormDestroy(); }

void TrptSRegister::FormDestroy()
{
    Trpt1099Register::FormDestroy();
    rptSRegister = nullptr;
}
