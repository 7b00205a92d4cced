#include "forms/f5498/R5498mreg.h"

namespace {

CoreRegisters::Layout MakeMRegLayout()
{
    CoreRegisters::Layout l{"5498-SA Register Listing", 12, 11, 5.81, 6.16, {0.03, 0.22, 0.42, 0.61}, false};
    l.nameCaption = "Participant's Name";
    l.countCaption = "Total participants recorded:";
    l.name1SortLine = 544;
    l.streetBlanks = 12;
    return l;
}

const CoreRegisters::Layout kMRegLayout = MakeMRegLayout();

}  // namespace

Trpt5498mRegister::Trpt5498mRegister(db::Table& returns, db::Table& client)
    : TrptCoreRegister(returns, client, kMRegLayout)
{
    rpt5498mRegister = this;
}

// Running FormDestroy here clears the pointer when the listing goes away.
Trpt5498mRegister::~Trpt5498mRegister() { FormDestroy(); }

void Trpt5498mRegister::FormDestroy()
{
    Trpt1099Register::FormDestroy();
    rpt5498mRegister = nullptr;
}
