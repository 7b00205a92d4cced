/*
 * Builds the 5498-ESA entry window from its description and records it in ql5498ESA.
 */
#include "forms/f5498/Fm5498E.h"

#include "forms/f5498/F5498EForms.h"
#include "forms/f5498/F5498Parts.h"

Tql5498ESA* ql5498ESA = nullptr;

Tql5498ESA::Tql5498ESA(QWidget* parent) : TEntryWindow(F5498Forms::Desc5498ESA(), parent)
{
    setObjectName(QStringLiteral("ql5498ESA"));
    ql5498ESA = this;
    F5498Parts::PayerBlockAtDesignSize(*this);
}

Tql5498ESA::~Tql5498ESA()
{
    // Leaves the pointer alone if a newer window holds it.
    if (ql5498ESA == this)
        ql5498ESA = nullptr;
}
