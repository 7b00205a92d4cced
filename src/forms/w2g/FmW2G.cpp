#include "forms/w2g/FmW2G.h"

#include "forms/w2g/W2GForms.h"

TqlW2G* qlW2G = nullptr;

TqlW2G::TqlW2G(QWidget* parent) : TEntryWindow(W2GForms::W2GDesc(), parent)
{
    setObjectName(QStringLiteral("qlW2G"));
    qlW2G = this;
}

TqlW2G::~TqlW2G()
{
    if (qlW2G == this)
        qlW2G = nullptr;
}
