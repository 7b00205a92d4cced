/*
 * Constructs the 1099-DIV control report from CoreControlReport's Div layout.
 */
#include "forms/core/RDIVI.h"

#include "forms/core/CoreControlReport.h"

TrptDIVI::TrptDIVI(db::Table& returns, db::Table& client)
    : TrptControlReport(*CoreControlReport::Div(), returns, client)
{
}
