/*
 * Builds the 1099-G entry window and tracks it in qlG while it lives.
 */
#include "forms/income/FmG.h"

#include "forms/income/GForms.h"

TqlG* qlG = nullptr;

TqlG::TqlG(QWidget* parent) : TEntryWindow(IncomeForms::GDesc(), parent)
{
    setObjectName(QStringLiteral("qlG"));
    qlG = this;
}

TqlG::~TqlG()
{
    if (qlG == this)
        qlG = nullptr;
}
