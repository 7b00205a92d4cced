#include "forms/stockoptions/R3921.h"

#include "forms/stockoptions/StockOptionReports.h"

namespace {

// The employees' register: their name column, sorted by employee name when
// the window is; the count keeps the payers' caption of the listing.
CoreRegisters::Layout EmployeeLayout(const char* title)
{
    CoreRegisters::Layout l{title, 14, 20, 5.81, 6.16, {0.03, 0.22, 0.42, 0.61}, false};
    l.nameCaption = "Employee's Name";
    l.countCaption = "Total payers recorded:";
    l.name1SortLine = 552;
    l.summaryValue = 1.76;
    return l;
}

const CoreRegisters::Layout k3921 = EmployeeLayout("3921 Register Listing");
const CoreRegisters::Layout k3922 = EmployeeLayout("3922 Register Listing");

}  // namespace

Trpt3921::Trpt3921(db::Table& returns, db::Table& client)
    : TrptControlReport(*StockOptionReports::ControlReport3921(), returns, client)
{
}

Trpt3922::Trpt3922(db::Table& returns, db::Table& client)
    : TrptControlReport(*StockOptionReports::ControlReport3922(), returns, client)
{
}

Trpt3921Register::Trpt3921Register(db::Table& returns, db::Table& client) : TrptCoreRegister(returns, client, k3921)
{
    rpt3921Register = this;
}

Trpt3921Register::~Trpt3921Register() { FormDestroy(); }

void Trpt3921Register::FormDestroy()
{
    Trpt1099Register::FormDestroy();
    rpt3921Register = nullptr;
}

Trpt3922Register::Trpt3922Register(db::Table& returns, db::Table& client) : TrptCoreRegister(returns, client, k3922)
{
    rpt3922Register = this;
}

Trpt3922Register::~Trpt3922Register() { FormDestroy(); }

void Trpt3922Register::FormDestroy()
{
    Trpt1099Register::FormDestroy();
    rpt3922Register = nullptr;
}
