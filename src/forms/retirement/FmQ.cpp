#include "forms/retirement/FmQ.h"

#include "forms/retirement/QForms.h"
#include "forms/retirement/RetirementParts.h"

TqlQ* qlQ = nullptr;

TqlQ::TqlQ(QWidget* parent) : TEntryWindow(RetirementForms::QDesc(), parent)
{
    setObjectName(QStringLiteral("qlQ"));
    qlQ = this;
    // The distribution code's edit and its box show the codes on a double-click.
    RetirementParts::ShowCodesOnDoubleClick(Control(QStringLiteral("edDistCode")), Control(QStringLiteral("pnDistCode")));
}

TqlQ::~TqlQ()
{
    if (qlQ == this)
        qlQ = nullptr;
}
