#include "forms/retirement/FmR.h"

#include "forms/retirement/RetirementForms.h"

TqlR* qlR = nullptr;

TqlR::TqlR(QWidget* parent) : TEntryWindow(RetirementForms::RDesc(), parent)
{
    setObjectName(QStringLiteral("qlR"));
    qlR = this;
}

TqlR::~TqlR()
{
    if (qlR == this)
        qlR = nullptr;
}
