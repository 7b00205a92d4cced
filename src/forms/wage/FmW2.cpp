#include "forms/wage/FmW2.h"

#include "forms/wage/W2Forms.h"

TqlW2* qlW2 = nullptr;

TqlW2::TqlW2(QWidget* parent) : TEntryWindow(WageForms::W2Desc(), parent)
{
    setObjectName(QStringLiteral("qlW2"));
    qlW2 = this;
}

TqlW2::~TqlW2()
{
    if (qlW2 == this)
        qlW2 = nullptr;
}
