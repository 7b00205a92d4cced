/*
 * Builds the 1099-CAP entry window from its description and points qlCAP at it while it lives.
 */
#include "forms/property/FmCAP.h"

#include "forms/property/CapForms.h"

TqlCAP* qlCAP = nullptr;

TqlCAP::TqlCAP(QWidget* parent) : TEntryWindow(PropertyForms::CapDesc(), parent)
{
    setObjectName(QStringLiteral("qlCAP"));
    qlCAP = this;
}

TqlCAP::~TqlCAP()
{
    if (qlCAP == this)
        qlCAP = nullptr;
}
