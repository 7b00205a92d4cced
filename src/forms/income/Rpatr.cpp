/*
 * Builds the 1099-PATR control report from the shared template with the description that
 * PatrReports::ControlReport returns.
 */
#include "forms/income/Rpatr.h"

#include "forms/income/PatrReports.h"

TrptPATR::TrptPATR(db::Table& returns, db::Table& client)
    : TrptControlReport(*PatrReports::ControlReport(), returns, client)
{
}
