#include "forms/property/RCREG.h"

namespace {

// The 1099-C has no second-TIN notice; its count stands a little to the left.
const CoreRegisters::Layout kCRegLayout = [] {
    CoreRegisters::Layout l{"1099-C Register Listing", 14, 15, 5.81, 6.16, {0.03, 0.22, 0.42, 0.61}, false};
    l.nameCaption = "Debtor's Name";
    l.countCaption = "Total debtors recorded:";
    l.name1SortLine = 546;
    l.summaryValue = 1.91;
    return l;
}();

}  // namespace

TrptCRegister::TrptCRegister(db::Table& returns, db::Table& client) : TrptCoreRegister(returns, client, kCRegLayout)
{
    rptCRegister = this;
}

TrptCRegister::~TrptCRegister() { FormDestroy(); }

void TrptCRegister::FormDestroy()
{
    Trpt1099Register::FormDestroy();
    rptCRegister = nullptr;
}
