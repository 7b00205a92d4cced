/*
 * Constructs the 3921 window from Desc3921 and keeps ql3921 pointing at the newest one until that
 * one is destroyed.
 */
#include "forms/stockoptions/Fm3921.h"

#include "forms/stockoptions/F3921Forms.h"

Tql3921* ql3921 = nullptr;

Tql3921::Tql3921(QWidget* parent) : TEntryWindow(StockOptionForms::Desc3921(), parent)
{
    setObjectName(QStringLiteral("ql3921"));
    ql3921 = this;
}

Tql3921::~Tql3921()
{
    if (ql3921 == this)
        ql3921 = nullptr;
}
