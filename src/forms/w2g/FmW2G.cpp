#include "forms/w2g/FmW2G.h"

#include "forms/w2g/W2GForms.h"
#include "forms/w2g/uW2GDateRange.h"

TqlW2G* qlW2G = nullptr;

TqlW2G::TqlW2G(QWidget* parent) : TEntryWindow(W2GForms::W2GDesc(), parent)
{
    setObjectName(QStringLiteral("qlW2G"));
    qlW2G = this;
    // The control report's period dialog keeps the operator's last choices while the window lives.
    DateRange = new TfmW2GDateRange(this);
    DateRange->SetDateField(QStringLiteral("Box2"));
}

TqlW2G::~TqlW2G()
{
    if (qlW2G == this)
        qlW2G = nullptr;
}
