/*
 * Constructs the 3922 window from Desc3922 and keeps ql3922 pointing at the newest one until that
 * one is destroyed.
 */
#include "forms/stockoptions/Fm3922.h"

#include "forms/stockoptions/F3922Forms.h"

Tql3922* ql3922 = nullptr;

Tql3922::Tql3922(QWidget* parent) : TEntryWindow(StockOptionForms::Desc3922(), parent)
{
    setObjectName(QStringLiteral("ql3922"));
    ql3922 = this;
}

Tql3922::~Tql3922()
{
    if (ql3922 == this)
        ql3922 = nullptr;
}
