#include "forms/wage/W3Totals.h"

#include "platform/db/Table.h"

namespace {

Currency Money(const db::Table& row, const char* column)
{
    const db::Field* field = row.FindField(QLatin1String(column));
    return field ? field->AsCurrency() : Currency();
}

QString Text(const db::Table& row, const QString& column)
{
    const db::Field* field = row.FindField(column);
    return field ? field->AsString() : QString();
}

}  // namespace

Currency SumBox12Deferrals(const db::Table& row)
{
    static const QStringList kDeferred = {QStringLiteral("D"),  QStringLiteral("E"),  QStringLiteral("F"),
                                          QStringLiteral("G"),  QStringLiteral("H"),  QStringLiteral("S"),
                                          QStringLiteral("Y"),  QStringLiteral("AA"), QStringLiteral("BB"),
                                          QStringLiteral("EE")};
    Currency sum;
    for (int n = 1; n <= 4; ++n) {
        const QString code = Text(row, QStringLiteral("B12Code%1").arg(n)).trimmed().toUpper();
        if (kDeferred.contains(code))
            sum += row.FieldByName(QStringLiteral("B12Amt%1").arg(n)).AsCurrency();
    }
    return sum;
}

W3Totals ComputeW3Totals(db::Table& returns, bool summaryMode, const std::function<QString(const QString&)>& stateId)
{
    W3Totals t;
    const auto flag = [&returns](const char* column) {
        const db::Field* field = returns.FindField(QLatin1String(column));
        return field && field->AsBoolean();
    };
    for (returns.First(); !returns.Eof(); returns.Next()) {
        if (flag("Void") || (summaryMode && !flag("Summary")))
            continue;
        t.wages += Money(returns, "Wages");
        t.federal += Money(returns, "Federal");
        t.ssWages += Money(returns, "SSWages");
        t.ssTax += Money(returns, "SSTax");
        t.mdWages += Money(returns, "MDWages");
        t.mdTax += Money(returns, "MDTax");
        t.ssTips += Money(returns, "SSTips");
        t.allTips += Money(returns, "AllTips");
        t.depCare += Money(returns, "DepCare");
        t.nonqualPlans += Money(returns, "Nonqual") + Money(returns, "NonqualNot457");
        t.deferrals += SumBox12Deferrals(returns);
        t.stateWages += Money(returns, "State1Wages") + Money(returns, "State2Wages");
        t.stateTax += Money(returns, "State1Tax") + Money(returns, "State2Tax");
        t.localWages += Money(returns, "Local1Wages") + Money(returns, "Local2Wages");
        t.localTax += Money(returns, "Local1Tax") + Money(returns, "Local2Tax");
        for (const QString column : {QStringLiteral("State1"), QStringLiteral("State2")}) {
            const QString state = Text(returns, column).trimmed();
            if (!state.isEmpty() && !t.states.contains(state, Qt::CaseInsensitive))
                t.states << state;
        }
        ++t.count;
    }
    if (t.states.size() > 1) {
        t.state = QStringLiteral("X");
    } else if (t.states.size() == 1) {
        t.state = t.states.front();
        t.stateId = stateId ? stateId(t.state.toUpper()) : QString();
    }
    return t;
}
