/*
 * Plain functions over a 5498 return row: one gives the values a new row starts with, the other
 * refuses a row that breaks a rule; neither reads the client table.
 */
#include "forms/f5498/F5498RecordRules.h"

#include "platform/db/Table.h"
#include "platform/rtl/DateFormat.h"

namespace F5498RecordRules {

entry::Values AfterInsert(const db::Table&, const db::Table*)
{
    return {{QStringLiteral("Box12a"), rtl::ZeroDate()}};
}

std::optional<entry::Refusal> Check(const db::Table& row, const db::Table*)
{
    // A nonzero box 13a with box 13b blank or only spaces refuses the row, pointing at ed13b; a
    // zero 13a passes whatever 13b holds.
    if (!row.FieldByName(QStringLiteral("Box13a")).AsCurrency().IsZero() &&
        row.FieldByName(QStringLiteral("Box13b")).AsString().trimmed().isEmpty())
        return entry::Refusal{QStringLiteral("ed13b"), 0,
                              QStringLiteral("Specify the year to which the postponed contribution was credited")};
    return std::nullopt;
}

}  // namespace F5498RecordRules
