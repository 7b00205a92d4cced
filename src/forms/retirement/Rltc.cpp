/*
 * Hands LTCReports' control report description, dereferenced, to the generic base.
 */
#include "forms/retirement/Rltc.h"

#include "forms/retirement/LTCReports.h"

TrptLTC::TrptLTC(db::Table& returns, db::Table& client) : TrptControlReport(*LTCReports::ControlReport(), returns, client)
{
}
