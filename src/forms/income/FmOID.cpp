/*
 * Builds the 1099-OID entry window and tracks it in qlOID while it lives.
 */
#include "forms/income/FmOID.h"

#include "forms/income/OidForms.h"

TqlOID* qlOID = nullptr;

TqlOID::TqlOID(QWidget* parent) : TEntryWindow(IncomeForms::OidDesc(), parent)
{
    setObjectName(QStringLiteral("qlOID"));
    qlOID = this;
}

TqlOID::~TqlOID()
{
    if (qlOID == this)
        qlOID = nullptr;
}
