/*
 * Builds the 1099-A entry window from its description and points qlA at it while it lives.
 */
#include "forms/property/FmA.h"

#include "forms/property/PropertyForms.h"

TqlA* qlA = nullptr;

TqlA::TqlA(QWidget* parent) : TEntryWindow(PropertyForms::ADesc(), parent)
{
    setObjectName(QStringLiteral("qlA"));
    qlA = this;
}

TqlA::~TqlA()
{
    // Only the window qlA points at clears it.
    if (qlA == this)
        qlA = nullptr;
}
