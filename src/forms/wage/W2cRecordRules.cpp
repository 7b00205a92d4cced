#include "forms/wage/W2cRecordRules.h"

#include "forms/wage/W2RecordRules.h"
#include "forms/wage/W2Rules.h"
#include "forms/wage/W2cForms.h"
#include "foundation/MainSettings.h"
#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "platform/db/Table.h"

namespace W2cRecordRules {

namespace {

QString Text(const db::Table& row, const QString& column)
{
    const db::Field* field = row.FindField(column);
    return field ? field->AsString() : QString();
}
QString Text(const db::Table& row, const char* column) { return Text(row, QLatin1String(column)); }

bool Flag(const db::Table& row, const char* column)
{
    const db::Field* field = row.FindField(QLatin1String(column));
    return field && field->AsBoolean();
}

// The W-2's columns and the W-2c's that take them.
struct Pair {
    const char* w2;
    const char* w2c;
};

constexpr Pair kIdentity[] = {
    {"FirstName", "FirstName"}, {"MiddleInitial", "MiddleInitial"}, {"LastName", "LastName"},
    {"Suffix", "Suffix"},       {"Street", "Street"},               {"Street2", "Street2"},
    {"City", "City"},           {"State", "State"},                 {"Zip", "Zip"},
    {"ZipExt", "ZipExt"},       {"Foreign", "Foreign"},             {"ForeignState", "ForeignState"},
    {"ForeignPostalCode", "ForeignPostalCode"}, {"CountryCode", "CountryCode"},
    {"TIN", "SSN"},             {"EMail", "Email"},
};

// The box-13 marks go to both sides: a correction usually leaves them.
constexpr Pair kMarks[] = {{"StatutoryEmployee", "STA"}, {"RetirementPlan", "RET"}, {"ThirdPartySickPay", "TPS"}};

constexpr const char* kFederal[] = {"Wages", "Federal", "SSWages", "SSTax",   "MDWages",
                                    "MDTax", "SSTips",  "AllTips", "DepCare", "Nonqual"};

constexpr const char* kStateParts[] = {"State%1Wages", "State%1Tax", "Local%1Wages", "Local%1Tax", "Local%1"};

}  // namespace

entry::Values AfterInsert(const db::Table& row, const db::Table* client)
{
    const db::Field* year = row.FindField(QStringLiteral("Year"));
    if (year && !year->IsNull() && year->AsInteger() != 0)
        return {};
    return {{QStringLiteral("Year"), client ? Text(*client, "TaxYear").trimmed().toInt() : 0}};
}

QString FullName(const QString& first, const QString& middle, const QString& last, const QString& suffix)
{
    // Unlike the W-2's, a blank last name adds no space.
    QString name = first.trimmed();
    if (!middle.trimmed().isEmpty())
        name += QLatin1Char(' ') + middle;
    if (!last.trimmed().isEmpty())
        name += QLatin1Char(' ') + last.trimmed();
    if (!suffix.trimmed().isEmpty())
        name += QLatin1Char(' ') + suffix;
    return name;
}

bool CorrectsSSNorName(const QString& incorrectSSN, const QString& first, const QString& middle, const QString& last)
{
    for (const QString* part : {&incorrectSSN, &first, &middle, &last})
        if (!part->trimmed().isEmpty())
            return true;
    return false;
}

entry::Values Calculated(const db::Table& row, const db::Table* client)
{
    entry::Values values = {
        {QStringLiteral("TaxpayerID"), Vexa::FormatTIN(QStringLiteral("SSN"), Text(row, "SSN"), Main::SuppressDashes)},
        {QStringLiteral("EmployeeFullName"),
         FullName(Text(row, "FirstName"), Text(row, "MiddleInitial"), Text(row, "LastName"), Text(row, "Suffix"))},
        {QStringLiteral("EmployeePFullName"),
         FullName(Text(row, "PFirstName"), Text(row, "PMiddleInitial"), Text(row, "PLastName"), QString())},
        {QStringLiteral("CorrectedSSNorName"), CorrectsSSNorName(Text(row, "IncorrectSSN"), Text(row, "PFirstName"),
                                                                 Text(row, "PMiddleInitial"), Text(row, "PLastName"))},
        {QStringLiteral("EDelivers"), W2RecordRules::EDelivers(WageForms::W2cDesc().row, WageForms::W2cDesc().formName,
                                                               Text(row, "Year"), Text(row, "SSN"), Text(row, "Email"),
                                                               client)},
    };
    QString cityState, country;
    if (Flag(row, "Foreign")) {
        cityState = Text(row, "City").trimmed() + QStringLiteral(", ") + Text(row, "ForeignState").trimmed() +
                    QLatin1Char(' ') + Text(row, "ForeignPostalCode").trimmed();
        country = W2RecordRules::CountryName(Text(row, "CountryCode"));
    }
    values.emplace_back(QStringLiteral("ForeignStatePostalCC"), cityState);
    values.emplace_back(QStringLiteral("ForeignCountry"), country);
    return values;
}

QString FilledStateId(const QString& state, const QString& current, const QString& clientId)
{
    if (state.trimmed().isEmpty())
        return QString();
    return current.trimmed().isEmpty() && !clientId.isEmpty() ? clientId : current;
}

FetchCopy FromW2(const db::Table& w2, const db::Table& w2c, bool withWages,
                 const std::function<QString(const QString&)>& stateId)
{
    FetchCopy copy;
    const auto put = [&](const QString& from, const QString& to) {
        const db::Field* source = w2.FindField(from);
        const db::Field* target = w2c.FindField(to);
        if (!source || !target)
            return;
        if (target->DataType() == db::FieldType::String) {
            const QString text = source->AsString();
            if (target->Size() > 0 && text.trimmed().size() > target->Size())
                copy.cuts.push_back({to, text.trimmed(), target->Size()});
            copy.values.emplace_back(to, text);
        } else {
            copy.values.emplace_back(to, source->Value());
        }
    };
    for (const Pair& p : kIdentity)
        put(QLatin1String(p.w2), QLatin1String(p.w2c));
    for (const Pair& p : kMarks)
        for (const char* side : {"P", "C"})
            put(QLatin1String(p.w2), QLatin1String(side) + QLatin1String(p.w2c));
    if (!withWages)
        return copy;
    for (const char* column : kFederal)
        put(QLatin1String(column), QLatin1Char('P') + QLatin1String(column));
    for (int i = 1; i <= 4; ++i) {
        put(QStringLiteral("B12Code%1").arg(i), QStringLiteral("PB12Code%1").arg(i));
        put(QStringLiteral("B12Amt%1").arg(i), QStringLiteral("PB12Amt%1").arg(i));
    }
    for (int i = 1; i <= 3; ++i)
        put(QStringLiteral("B14Line%1").arg(i), QStringLiteral("PB14Line%1").arg(i));
    for (int k : {1, 2}) {
        const QString state = Text(w2, QStringLiteral("State%1").arg(k));
        put(QStringLiteral("State%1").arg(k), QStringLiteral("PState%1").arg(k));
        const QString idColumn = QStringLiteral("PState%1ID").arg(k);
        const QString id = FilledStateId(state, Text(w2c, idColumn), stateId ? stateId(state) : QString());
        if (id != Text(w2c, idColumn))
            copy.values.emplace_back(idColumn, id);
        for (const char* part : kStateParts) {
            const QString column = QString::fromLatin1(part).arg(k);
            put(column, QLatin1Char('P') + column);
        }
    }
    return copy;
}

QString CutsQuestion(const std::vector<Cut>& cuts)
{
    QString text = QStringLiteral("These entries of the W-2 are longer than the W-2c allows and will be shortened:\r\n");
    for (const Cut& cut : cuts)
        text += QStringLiteral("\r\n%1: \"%2\" to \"%3\"").arg(cut.column, cut.text, cut.text.left(cut.width));
    return text + QStringLiteral("\r\n\r\nCopy the W-2 anyway");
}

Currency DeferralAmountForCode(const QString& code, Currency amount)
{
    return W2Rules::IsBox12DeferralCode(code.trimmed()) ? amount : Currency();
}

const QStringList& Box12Codes()
{
    // The W-2c also corrects code CC, which the W-2 no longer takes.
    static const QStringList codes = [] {
        QStringList list = W2Rules::Box12Codes();
        list.insert(list.indexOf(QStringLiteral("DD")), QStringLiteral("CC"));
        return list;
    }();
    return codes;
}

const entry::RecordRulesDesc& Rules()
{
    static const entry::RecordRulesDesc rules = [] {
        entry::RecordRulesDesc r;
        r.identity = entry::Identity::W2cEmployee;
        r.lookup = entry::IdentityLookup::Employee;
        r.displayName = QStringLiteral("EmployeeFullName");
        r.duplicateTINColumn = QStringLiteral("SSN");
        r.afterInsert = &AfterInsert;
        r.afterPost = [](const db::Table& row, const db::Table*) -> entry::Values {
            return {{QStringLiteral("Year"), row.FindField(QStringLiteral("Year"))->AsInteger()}};
        };
        using db::FieldType;
        r.calculated = {{"TaxpayerID", FieldType::String, 11},        {"EmployeeFullName", FieldType::String, 40},
                        {"EmployeePFullName", FieldType::String, 38}, {"ForeignStatePostalCC", FieldType::String, 40},
                        {"ForeignCountry", FieldType::String, 35},    {"CorrectedSSNorName", FieldType::Boolean, 0},
                        {"EDelivers", FieldType::String, 150}};
        r.calc = &Calculated;
        return r;
    }();
    return rules;
}

}  // namespace W2cRecordRules
