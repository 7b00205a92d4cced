/*
 * Free functions for the 1098-C's return rules. AfterInsert gives a new return the zero date in
 * Box1 and Box4b. VerifyLines, through NoDate, counts that zero date as no date, so a fresh return
 * is told its date of contribution is required until one is entered.
 */
#include "forms/f1098/T98CRecordRules.h"

#include "platform/db/Table.h"
#include "platform/rtl/DateFormat.h"

namespace T98CRecordRules {

namespace {

// What the box 6c description edit shows of its text.
constexpr int kShownCharacters = 52;

// A date column that holds no date: empty, or the zero date a new return starts with.
bool NoDate(const db::Table& row, const char* column)
{
    const db::Field& field = row.FieldByName(QLatin1String(column));
    // A null, invalid or zero date all count as missing, so a cleared date verifies the same as
    // one never entered.
    return field.IsNull() || !field.AsDate().isValid() || field.AsDate() == rtl::ZeroDate();
}

}  // namespace

entry::Values AfterInsert(const db::Table&, const db::Table*)
{
    return {{QStringLiteral("Box1"), rtl::ZeroDate()}, {QStringLiteral("Box4b"), rtl::ZeroDate()}};
}

std::optional<QString> Box7Warning(bool box7)
{
    if (!box7)
        return std::nullopt;
    return QStringLiteral("Do not file Copy A with the IRS~Do not furnish Copy B with the Donor|");
}

QString DescriptionHint(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Example: 60 trimmed characters come back with "|" appended, while 52 or fewer give an empty
    // string.
    return trimmed.size() > kShownCharacters ? trimmed + QLatin1Char('|') : QString();
}

QStringList VerifyLines(const db::Table& returns, const QString& id)
{
    QStringList lines;
    if (NoDate(returns, "Box1"))
        lines << id + QStringLiteral("\"Date of Contribution\" required");
    // The sale date and gross proceeds are checked only when the return's Box4a is set.
    if (returns.FieldByName(QStringLiteral("Box4a")).AsBoolean()) {
        if (NoDate(returns, "Box4b"))
            lines << id + QStringLiteral("\"Date of Sale\" not specified");
        if (returns.FieldByName(QStringLiteral("Box4c")).AsCurrency().IsZero())
            lines << id + QStringLiteral("\"Gross proceeds\" not specified");
    }
    return lines;
}

}  // namespace T98CRecordRules
