#include "forms/wage/FmW2C.h"

#include "forms/wage/W2cForms.h"

TqlW2C* qlW2C = nullptr;

TqlW2C::TqlW2C(QWidget* parent) : TEntryWindow(WageForms::W2cDesc(), parent)
{
    setObjectName(QStringLiteral("qlW2C"));
    qlW2C = this;
}

TqlW2C::~TqlW2C()
{
    if (qlW2C == this)
        qlW2C = nullptr;
}
