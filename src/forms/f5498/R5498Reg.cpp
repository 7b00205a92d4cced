#include "forms/f5498/R5498Reg.h"

namespace {

CoreRegisters::Layout MakeLayout()
{
    CoreRegisters::Layout l{"5498 Register Listing", 16, 16, 5.81, 6.16, {0.03, 0.22, 0.42, 0.61}, false};
    l.nameCaption = "Participant's Name";
    l.countCaption = "Total participants recorded:";
    l.name1SortLine = 544;
    return l;
}

const CoreRegisters::Layout k5498RegLayout = MakeLayout();

}  // namespace

Trpt5498Register::Trpt5498Register(db::Table& returns, db::Table& client) : TrptCoreRegister(returns, client, k5498RegLayout)
{
    rpt5498Register = this;
}

// Running FormDestroy here clears the pointer when the listing goes away.
Trpt5498Register::~Trpt5498Register() { FormDestroy(); }

void Trpt5498Register::FormDestroy()
{
    Trpt1099Register::FormDestroy();
    rpt5498Register = nullptr;
}
