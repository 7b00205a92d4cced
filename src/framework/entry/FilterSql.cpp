/*
 * Checks the dialog's conditions and joins them into filter text. It also runs the two UPDATE
 * statements of the Filtering command, inside one transaction of the data module that is rolled
 * back on any exception.
 */
#include "framework/entry/FilterSql.h"

#include "foundation/QLDMod.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Filter.h"

#include <QRegularExpression>
#include <QStringList>

namespace FilterSql {

namespace {

// The indices match the Operator enum, so a code picks its text directly.
const char* const kOperators[] = {" < ", " <= ", " = ", " >= ", " > "};

[[noreturn]] void Refuse(const QString& what)
{
    throw db::FilterError(QStringLiteral("Invalid filter condition: %1").arg(what));
}

}  // namespace

QString OperatorText(int code)
{
    if (code < opLT || code > opGT)
        return {};
    return QLatin1String(kOperators[code]);
}

QString FilterText(const std::vector<Condition>& conditions, const std::optional<QString>& type)
{
    // A name starts with a letter or underscore. An amount is an optional minus sign and digits
    // with at most one point, such as "600", "-12", "12." or ".5". Forms like "1,234" or "1e3" are
    // refused.
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    static const QRegularExpression amount(QStringLiteral("^-?(\\d+\\.?\\d*|\\.\\d+)$"));
    QStringList parts;
    for (const Condition& c : conditions) {
        if (!name.match(c.column).hasMatch())
            Refuse(QStringLiteral("'%1' is not a field name").arg(c.column));
        const QString op = OperatorText(c.code);
        if (op.isEmpty())
            Refuse(QStringLiteral("unknown operator %1").arg(c.code));
        if (!amount.match(c.value).hasMatch())
            Refuse(QStringLiteral("'%1' is not an amount").arg(c.value));
        parts << c.column + op + c.value;
    }
    QString text = parts.isEmpty() ? QString::fromLatin1(kNoMatch) : parts.join(QLatin1String(" AND "));
    if (type)
        text += QLatin1String(" AND Box3Type = ") + db::FilterLiteral(*type);
    return text;
}

int ClearVoids(db::Database& database, const QString& table)
{
    return database.UpdateWhere(table, {{QStringLiteral("Void"), false}}, QStringLiteral("Void = True"));
}

int VoidMatching(db::Database& database, const QString& table, const QString& filter)
{
    // The parentheses keep the filter's ANDs together as one clause inside the statement.
    return database.UpdateWhere(table, {{QStringLiteral("Void"), true}}, QLatin1Char('(') + filter + QLatin1Char(')'));
}

void MarkVoids(TQLDM& dm, const QString& table, bool clearVoids, const QString& filter)
{
    dm.StartTransaction();
    try {
        // The lock check comes before either statement, so a locked table raises before anything
        // changes. The rollback then ends the open transaction before the error is rethrown.
        dm.ABSCYearDataBase.CheckNoOtherLocks(table);
        if (clearVoids)
            ClearVoids(dm.ABSCYearDataBase, table);
        VoidMatching(dm.ABSCYearDataBase, table, filter);
        dm.CommitTransaction();
    } catch (...) {
        dm.RollbackTransaction();
        throw;
    }
}

}  // namespace FilterSql
