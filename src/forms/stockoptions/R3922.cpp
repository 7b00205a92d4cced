/*
 * Control report of the 3922, built on the layout StockOptionReports gives, over the returns and
 * client tables.
 */
#include "forms/stockoptions/R3922.h"

#include "forms/stockoptions/StockOptionReports.h"

Trpt3922::Trpt3922(db::Table& returns, db::Table& client)
    : TrptControlReport(*StockOptionReports::ControlReport3922(), returns, client)
{
}
