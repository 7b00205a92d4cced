/*
 * Builds the 1099-PATR entry window and tracks it in qlPATR while it lives; a newer window's
 * pointer is left alone.
 */
#include "forms/income/FmPATR.h"

#include "forms/income/PatrForms.h"

TqlPATR* qlPATR = nullptr;

TqlPATR::TqlPATR(QWidget* parent) : TEntryWindow(IncomeForms::PatrDesc(), parent)
{
    setObjectName(QStringLiteral("qlPATR"));
    qlPATR = this;
}

TqlPATR::~TqlPATR()
{
    if (qlPATR == this)
        qlPATR = nullptr;
}
