/*
 * Hands SAReports' control report description, dereferenced, to the generic base.
 */
#include "forms/retirement/Rmsa.h"

#include "forms/retirement/SAReports.h"

TrptMSA::TrptMSA(db::Table& returns, db::Table& client) : TrptControlReport(*SAReports::ControlReport(), returns, client)
{
}
