#include "forms/f5498/R5498ereg.h"

namespace {

CoreRegisters::Layout MakeEsaRegLayout()
{
    CoreRegisters::Layout l{"5498-ESA Register Listing", 14, 13, 5.81, 6.16, {0.03, 0.22, 0.42, 0.61}, false};
    l.nameCaption = "Beneficiary's Name";
    l.countCaption = "Total beneficiaries recorded:";
    l.name1SortLine = 580;
    l.streetBlanks = 12;
    return l;
}

const CoreRegisters::Layout kEsaRegLayout = MakeEsaRegLayout();

}  // namespace

Trpt5498eRegister::Trpt5498eRegister(db::Table& returns, db::Table& client)
    : TrptCoreRegister(returns, client, kEsaRegLayout)
{
    rpt5498eRegister = this;
}

// Running FormDestroy here clears the pointer when the listing goes away.
Trpt5498eRegister::~Trpt5498eRegister() { FormDestroy(); }

void Trpt5498eRegister::FormDestroy()
{
    Trpt1099Register::FormDestroy();
    rpt5498eRegister = nullptr;
}
