/*
 * Constructs the 1099-MISC control report from CoreControlReport's Misc layout.
 */
#include "forms/core/Rmisc.h"

#include "forms/core/CoreControlReport.h"

TrptMISC::TrptMISC(db::Table& returns, db::Table& client)
    : TrptControlReport(*CoreControlReport::Misc(), returns, client)
{
}
