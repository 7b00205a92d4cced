#include "forms/property/RCAPREG.h"

namespace {

// The 1099-CAP has no second-TIN notice; its count stands a little to the right.
const CoreRegisters::Layout kCapRegLayout = [] {
    CoreRegisters::Layout l{"1099-CAP Register Listing", 11, 12, 5.81, 6.16, {0.03, 0.22, 0.42, 0.61}, false};
    l.nameCaption = "Shareholder's Name";
    l.countCaption = "Total shareholders recorded:";
    l.name1SortLine = 583;
    l.summaryValue = 2.06;
    return l;
}();

}  // namespace

TrptCAPRegister::TrptCAPRegister(db::Table& returns, db::Table& client) : TrptCoreRegister(returns, client, kCapRegLayout)
{
    rptCAPRegister = this;
}

TrptCAPRegister::~TrptCAPRegister() { FormDestroy(); }

void TrptCAPRegister::FormDestroy()
{
    Trpt1099Register::FormDestroy();
    rptCAPRegister = nullptr;
}
