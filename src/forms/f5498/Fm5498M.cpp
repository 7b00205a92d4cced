/*
 * Builds the 5498-SA entry window from its description and records it in ql5498MSA.
 */
#include "forms/f5498/Fm5498M.h"

#include "forms/f5498/F5498MForms.h"
#include "forms/f5498/F5498Parts.h"

Tql5498MSA* ql5498MSA = nullptr;

Tql5498MSA::Tql5498MSA(QWidget* parent) : TEntryWindow(F5498Forms::Desc5498SA(), parent)
{
    setObjectName(QStringLiteral("ql5498MSA"));
    ql5498MSA = this;
    F5498Parts::PayerBlockAtDesignSize(*this);
}

Tql5498MSA::~Tql5498MSA()
{
    // Leaves the pointer alone if a newer window holds it.
    if (ql5498MSA == this)
        ql5498MSA = nullptr;
}
