/*
 * Builds the 5498 control report from its shared layout description.
 */
#include "forms/f5498/R5498.h"

#include "forms/f5498/F5498Reports.h"

Trpt5498::Trpt5498(db::Table& returns, db::Table& client)
    : TrptControlReport(*F5498Reports::ControlReport(), returns, client)
{
}
