/*
 * Builds the 1098-E window from its description and points qlT98E at it until destruction.
 */
#include "forms/f1098/FmT98E.h"

#include "forms/f1098/T98EForms.h"

TqlT98E* qlT98E = nullptr;

TqlT98E::TqlT98E(QWidget* parent) : TEntryWindow(T98Forms::T98EDesc(), parent)
{
    setObjectName(QStringLiteral("qlT98E"));
    qlT98E = this;
}

TqlT98E::~TqlT98E()
{
    if (qlT98E == this)
        qlT98E = nullptr;
}
