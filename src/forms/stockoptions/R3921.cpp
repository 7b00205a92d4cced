/*
 * Control report of the 3921, built on the layout StockOptionReports gives, over the returns and
 * client tables.
 */
#include "forms/stockoptions/R3921.h"

#include "forms/stockoptions/StockOptionReports.h"

Trpt3921::Trpt3921(db::Table& returns, db::Table& client)
    : TrptControlReport(*StockOptionReports::ControlReport3921(), returns, client)
{
}
