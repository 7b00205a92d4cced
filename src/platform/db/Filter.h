#pragma once
// Filter texts as the program writes them ("Void=False", "ClientID='X'",
// "(TIN = \"\") or (TIN = \"000000000\")", "Trim(TIN)=\"\"", "Box1 >= 600 AND
// Box2 < 10", "W9Date > 01/15/2014") read into a parameterized WHERE clause.
// Field names are resolved against the table; values are always bound.
// Text the parser cannot read raises FilterError and nothing is run.
#include "platform/db/Database.h"

namespace db {

struct FilterOptions {
    bool caseInsensitive = false;   // text comparisons ignore case
    bool noPartialCompare = false;  // without it a text ending in '*' matches as a prefix
};

struct SqlCondition {
    QString sql;          // empty for an empty filter text
    QVariantList params;  // in the order of the ? marks
};

// A value as a quoted text of a filter, which the reader takes back whole
// as one bound value: a quote inside it is doubled.
QString FilterLiteral(const QString& value);

SqlCondition ParseFilter(const QString& text, const TableSchema& schema, FilterOptions options = {});

}  // namespace db
