/*
 * Builds the 1099-DIV window from its description and points qlDIVI at it until destruction.
 */
#include "forms/core/Fmdivi.h"

#include "forms/core/CoreForms.h"

TqlDIVI* qlDIVI = nullptr;

TqlDIVI::TqlDIVI(QWidget* parent) : TEntryWindow(CoreForms::DivDesc(), parent)
{
    setObjectName(QStringLiteral("qlDIVI"));
    qlDIVI = this;
}

TqlDIVI::~TqlDIVI()
{
    if (qlDIVI == this)
        qlDIVI = nullptr;
}
