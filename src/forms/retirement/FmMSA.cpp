/*
 * The 1099-SA window is built from the SA description and publishes itself through qlMSA; its
 * destructor clears that pointer only while it still names this window.
 */
#include "forms/retirement/FmMSA.h"

#include "forms/retirement/RetirementParts.h"
#include "forms/retirement/SAForms.h"

TqlMSA* qlMSA = nullptr;

TqlMSA::TqlMSA(QWidget* parent) : TEntryWindow(RetirementForms::SADesc(), parent)
{
    setObjectName(QStringLiteral("qlMSA"));
    qlMSA = this;
    // Box 3's double-click shows the distribution codes.
    RetirementParts::ShowCodesOnDoubleClick(Control(QStringLiteral("edDistributionCode")));
}

TqlMSA::~TqlMSA()
{
    if (qlMSA == this)
        qlMSA = nullptr;
}
