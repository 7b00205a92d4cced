#include "forms/wage/W3Totals.h"

#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "platform/db/Table.h"
#include "platform/rtl/Exception.h"

namespace W3 {

namespace {

Currency Money(const db::Table& t, const char* column) { return t.FieldByName(QLatin1String(column)).AsCurrency(); }
QString Text(const db::Table& t, const char* column) { return t.FieldByName(QLatin1String(column)).AsString(); }
bool Flag(const db::Table& t, const char* column) { return t.FieldByName(QLatin1String(column)).AsBoolean(); }

// The box-12 codes that the W-3 adds up as deferred compensation (box 12a).
bool IsDeferral(const QString& code)
{
    static const QStringList codes = {QStringLiteral("D"),  QStringLiteral("E"),  QStringLiteral("F"),
                                      QStringLiteral("G"),  QStringLiteral("H"),  QStringLiteral("S"),
                                      QStringLiteral("Y"),  QStringLiteral("AA"), QStringLiteral("BB"),
                                      QStringLiteral("EE")};
    return codes.contains(code.trimmed().toUpper());
}

// The last number of a box-14 line ("401K 500.00" is 500.00, not 401500.00).
Currency Box14Amount(const QString& line)
{
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (auto it = words.crbegin(); it != words.crend(); ++it) {
        const QString number = Vexa::NumberFromText(*it);
        if (number != QLatin1String("0") || it->contains(QLatin1Char('0')))
            if (const auto value = Currency::Parse(number))
                return value->Abs();
    }
    return {};
}

}  // namespace

W3Totals Compute(db::Table& returns, bool summary, const StateIdOf& stateIdOf,
                 const std::function<bool(qint64 read)>& step)
{
    W3Totals t;
    qint64 read = 0;
    for (returns.First(); !returns.Eof(); returns.Next()) {
        if (step && !step(++read))
            rtl::Abort();
        if (Flag(returns, "Void") || (summary && !Flag(returns, "Summary")))
            continue;
        bool numeric = false;
        t.TinHash += Text(returns, "TIN").toInt(&numeric);
        t.Wages += Money(returns, "Wages");
        t.Federal += Money(returns, "Federal");
        t.SSWages += Money(returns, "SSWages");
        t.SSTax += Money(returns, "SSTax");
        t.MDWages += Money(returns, "MDWages");
        t.MDTax += Money(returns, "MDTax");
        t.SSTips += Money(returns, "SSTips");
        t.AllTips += Money(returns, "AllTips");
        t.DepCare += Money(returns, "DepCare");
        t.NonqualPlans += Money(returns, "Nonqual") + Money(returns, "NonqualNot457");
        for (int slot = 0; slot < 4; ++slot) {
            const QByteArray n = QByteArray::number(slot + 1);
            const Currency amount = Money(returns, ("B12Amt" + n).constData());
            t.Box12Slots[std::size_t(slot)] += amount;
            if (IsDeferral(Text(returns, ("B12Code" + n).constData())))
                t.Deferrals += amount;
        }
        for (int line = 0; line < 3; ++line)
            t.Box14Lines[std::size_t(line)] +=
                Box14Amount(Text(returns, ("B14Line" + QByteArray::number(line + 1)).constData()));
        t.StateWages += Money(returns, "State1Wages") + Money(returns, "State2Wages");
        t.StateTax += Money(returns, "State1Tax") + Money(returns, "State2Tax");
        t.LocalWages += Money(returns, "Local1Wages") + Money(returns, "Local2Wages");
        t.LocalTax += Money(returns, "Local1Tax") + Money(returns, "Local2Tax");
        for (const char* column : {"State1", "State2"}) {
            const QString state = Text(returns, column).trimmed();
            if (!state.isEmpty() && !t.States.contains(state, Qt::CaseInsensitive))
                t.States << state;
        }
        ++t.Count;
    }
    if (t.States.size() > 1) {
        t.State = QStringLiteral("X");
    } else if (t.States.size() == 1) {
        t.State = t.States.front();
        if (stateIdOf)
            t.StateId = stateIdOf(t.State.toUpper());
    }
    return t;
}

QString ClientStateId(const QString& clientId, const QString& state)
{
    if (!QLDM || !QLDM->Csid.Active())
        return {};
    return QLDM->Csid.Lookup(QStringLiteral("ClientID;State"), {clientId, state.toUpper()}, QStringLiteral("StateID"))
        .toString();
}

}  // namespace W3
