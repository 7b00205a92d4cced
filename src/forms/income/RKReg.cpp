/*
 * The 1099-K register listing: the core register with its own column positions. The constructor
 * then reworks two labels: the account column becomes a right-aligned, zero-padded merchant
 * category code, and the delivery point moves under it. Sorting by name gives a payee-name
 * subtitle.
 */
#include "forms/income/RKReg.h"

#include "foundation/Vexa.h"
#include "platform/db/Table.h"

namespace {

CoreRegisters::Layout KLayout()
{
    CoreRegisters::Layout layout{"1099-K Register Listing", 13, 12, 6.43, 7.15, {0.03, 0.22, 0.42, 0.61}, false};
    // These moves the TIN, the street and the summary value away from the core defaults; the
    // street is 2.68 wide.
    layout.tin = 2.94;
    layout.street = 3.71;
    layout.streetWidth = 2.68;
    layout.summaryValue = 1.85;
    // The account column is captioned MCC, and accountBlanks is set to 0.
    layout.accountCaption = "MCC";
    layout.accountBlanks = 0;
    return layout;
}

// The merchant code ends where the page's text does; the delivery point stands under the apartment.
constexpr double kCodeLeft = 6.43;
constexpr double kCodeEdge = 7.43;

}  // namespace

TrptKRegister::TrptKRegister(db::Table& returns, db::Table& client) : TrptCoreRegister(returns, client, KLayout())
{
    // This uses the existing AccountNo label in the detail band and keeps its top and height. Only
    // its horizontal span changes, to 6.43 through 7.43, 1.00 wide.
    report::Label& code = Label(Report.Detail(), QStringLiteral("AccountNo"));
    code.rect = QRectF(kCodeLeft, code.rect.top(), kCodeEdge - kCodeLeft, code.rect.height());
    code.align = report::Align::Right;
    // The label's print hook calls back into this register for each row.
    code.onPrint = [this](QString& value) { AccountNoPrint(value); };
    report::Label& point = Label(*ChildBand1, QStringLiteral("DeliveryPoint"));
    // Only the left edge moves; the label's width stays as the core register set it.
    point.rect.moveLeft(kCodeLeft);
    rptKRegister = this;
}

TrptKRegister::~TrptKRegister() { FormDestroy(); }

void TrptKRegister::FormDestroy()
{
    Trpt1099Register::FormDestroy();
    rptKRegister = nullptr;
}

void TrptKRegister::lbSubTitlePrint(QString& value)
{
    TrptCoreRegister::lbSubTitlePrint(value);
    // The base subtitle is kept unless the table is on the IX_NAME1 index, when it names the payee
    // sort.
    if (table_.IndexName() == QLatin1String("IX_NAME1"))
        value = QStringLiteral("Sorted by Payee Name");
}

// The MCC field's text is padded with leading zeros to width 4 by Vexa::PadLeftZeros.
void TrptKRegister::AccountNoPrint(QString& value) { value = Vexa::PadLeftZeros(4, Text("MCC")); }
