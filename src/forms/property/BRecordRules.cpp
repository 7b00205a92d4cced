/*
 * Turns the row's CB8949 check-box letter into the three lines printed for Form 8949 and exposes
 * them as calculated string columns CB8949A to CB8949C. Rules starts from the recipient rules,
 * declares those three columns and sets Calculated as the hook that fills them through
 * Form8949Lines.
 */
#include "forms/property/BRecordRules.h"

#include "platform/db/Table.h"

namespace BRecordRules {

namespace {

// Message strings of the Form 8949 lines.
const QString kShortTerm = QStringLiteral("SHORT-TERM");
const QString kLongTerm = QStringLiteral("LONG-TERM");
const QString kReported = QStringLiteral("REPORTED TO IRS");
const QString kNotReported = QStringLiteral("NOT REPORTED TO IRS");

entry::Values Calculated(const db::Table& row, const db::Table*)
{
    const std::array<QString, 3> lines = Form8949Lines(row.FieldByName(QStringLiteral("CB8949")).AsString());
    return {{QStringLiteral("CB8949A"), lines[0]}, {QStringLiteral("CB8949B"), lines[1]},
            {QStringLiteral("CB8949C"), lines[2]}};
}

}  // namespace

std::array<QString, 3> Form8949Lines(const QString& box)
{
    if (box == QLatin1String("A"))
        return {box, kShortTerm, kReported};
    if (box == QLatin1String("B"))
        return {box, kShortTerm, kNotReported};
    if (box == QLatin1String("D"))
        return {box, kLongTerm, kReported};
    if (box == QLatin1String("E"))
        return {box, kLongTerm, kNotReported};
    if (box == QLatin1String("X"))
        return {box, QStringLiteral("CANNOT DETERMINE"), QStringLiteral("THE BOX TO CHECK")};
    // Matching is exact and case-sensitive, so a lower-case "a" also yields three empty strings.
    return {};
}

int AmountPoints(Currency amount)
{
    // The comparison is strict: -9,999,999.99 itself keeps 10 points, while -10,000,000.00 drops
    // to 8.
    return amount < Currency::FromCents(-999999999) ? 8 : 10;
}

const entry::RecordRulesDesc& Rules()
{
    static const entry::RecordRulesDesc rules = [] {
        entry::RecordRulesDesc r = entry::RecipientRules();
        r.calculated = {{"CB8949A", db::FieldType::String, 20},
                        {"CB8949B", db::FieldType::String, 20},
                        {"CB8949C", db::FieldType::String, 20}};
        r.calc = &Calculated;
        return r;
    }();
    return rules;
}

}  // namespace BRecordRules
