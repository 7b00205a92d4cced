/*
 * Builds the 1099-INT window from its description and points qlINT at it until destruction.
 */
#include "forms/core/fmINT.h"

#include "forms/core/CoreForms.h"

TqlINT* qlINT = nullptr;

TqlINT::TqlINT(QWidget* parent) : TEntryWindow(CoreForms::IntDesc(), parent)
{
    setObjectName(QStringLiteral("qlINT"));
    qlINT = this;
}

TqlINT::~TqlINT()
{
    if (qlINT == this)
        qlINT = nullptr;
}
