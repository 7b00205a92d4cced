/*
 * Builds the 1099-C entry window from its description and points qlC at it while it lives.
 */
#include "forms/property/FmC.h"

#include "forms/property/CForms.h"

TqlC* qlC = nullptr;

TqlC::TqlC(QWidget* parent) : TEntryWindow(PropertyForms::CDesc(), parent)
{
    setObjectName(QStringLiteral("qlC"));
    qlC = this;
}

TqlC::~TqlC()
{
    if (qlC == this)
        qlC = nullptr;
}
