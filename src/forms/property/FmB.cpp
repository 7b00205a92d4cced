#include "forms/property/FmB.h"

#include "forms/property/PropertyForms.h"

TqlB* qlB = nullptr;

TqlB::TqlB(QWidget* parent) : TEntryWindow(PropertyForms::BDesc(), parent)
{
    setObjectName(QStringLiteral("qlB"));
    qlB = this;
}

TqlB::~TqlB()
{
    if (qlB == this)
        qlB = nullptr;
}
