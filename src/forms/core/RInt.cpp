/*
 * Constructs the 1099-INT control report from CoreControlReport's Int layout.
 */
#include "forms/core/RInt.h"

#include "forms/core/CoreControlReport.h"

TrptINT::TrptINT(db::Table& returns, db::Table& client)
    : TrptControlReport(*CoreControlReport::Int(), returns, client)
{
}
