/*
 * Holds the checks and derived values of a 1099-G return row. A row with a positive box 2 amount
 * and a blank box 3 is refused, with the refusal pointing at edBox3. Each row also gets a
 * PMailBlankBox string made from its BlankBox amount. Rules() builds the description once from the
 * recipient rules and plugs in both. RefundYearHint and RefundYearComplaint apply the refund-year
 * constants to the box 3 hint and to import checks.
 */
#include "forms/income/GRecordRules.h"

#include "platform/db/Table.h"
#include "platform/rtl/Format.h"

namespace GRecordRules {

namespace {

std::optional<entry::Refusal> TaxYearOfBox2(const db::Table& row, const db::Table*)
{
    // Only an amount above zero asks for a year, so zero or negative box 2 passes, and a box 3 of
    // spaces counts as blank.
    if (row.FieldByName(QStringLiteral("Box2")).AsCurrency() > Currency() &&
        row.FieldByName(QStringLiteral("Box3")).AsString().trimmed().isEmpty())
        return entry::Refusal{QStringLiteral("edBox3"), 0, QStringLiteral("Enter the tax year for the amount in box 2")};
    return std::nullopt;
}

entry::Values Calculated(const db::Table& row, const db::Table*)
{
    return {{QStringLiteral("PMailBlankBox"), PMailBlankBox(row.FieldByName(QStringLiteral("BlankBox")).AsCurrency())}};
}

}  // namespace

QString RefundYearHint()
{
    return QStringLiteral("Valid range: %1 through %2~(if applicable)|").arg(kMinRefundYear).arg(kMaxRefundYear);
}

QString RefundYearComplaint(const QString& item)
{
    // Trimming first lets " 2010 " pass as a year; a blank item returns empty, which means
    // accepted.
    const QString year = item.trimmed();
    if (year.isEmpty())
        return {};
    bool whole = false;
    const int value = year.toInt(&whole);
    // Text that is not a whole number, such as "20x3", is refused, and the complaint quotes the
    // item untrimmed.
    if (!whole)
        return QStringLiteral("Cannot validate tax year: ") + item;
    // Zero is accepted although it lies outside the range. A year eleven before kTaxYear passes,
    // and kTaxYear itself is refused.
    if (value != 0 && (value < kMinRefundYear || value > kMaxRefundYear))
        return QStringLiteral("Tax year %1 is out of range %2 - %3").arg(item).arg(kMinRefundYear).arg(kMaxRefundYear);
    return {};
}

QString PMailBlankBox(Currency blankBox)
{
    // Both bounds are exclusive, so exactly 0.00 and exactly 1,000.00 both give an empty string.
    if (blankBox <= Currency() || blankBox >= Currency::FromDollars(1000))
        return {};
    return QStringLiteral("INTEREST ") + rtl::FormatCurr(QStringLiteral("###.00"), blankBox);
}

const entry::RecordRulesDesc& Rules()
{
    // The lambda runs once, on the first call, and every later call returns the same description.
    static const entry::RecordRulesDesc rules = [] {
        entry::RecordRulesDesc r = entry::RecipientRules();
        // After the required fields, before the TIN-matching key.
        r.check = &TaxYearOfBox2;
        r.checkPlace = INT_MAX;
        // One calculated string column of width 15, filled by Calculated under the same name.
        r.calculated = {{"PMailBlankBox", db::FieldType::String, 15}};
        r.calc = &Calculated;
        return r;
    }();
    return rules;
}

}  // namespace GRecordRules
