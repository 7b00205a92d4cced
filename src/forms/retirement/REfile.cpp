#include "forms/retirement/REfile.h"
#include "platform/rtl/Text.h"

#include "efile/MagMedia.h"
#include "framework/entry/EfilePayees.h"
#include "platform/db/Table.h"

namespace REfile {

namespace {

void RTail(TMagBase& writer, const entry::EfileRow& row, const QString& specialData)
{
    auto& r = dynamic_cast<TMag1099R&>(writer);
    r.DistributionCode = row.Text("DistCode").trimmed();
    r.TaxableAmountNotDetermined = row.Flag("TaxableNotDetermined");
    r.IRASEPSIMPLE = row.Flag("IRASEP");
    r.TotalDistribution = row.Flag("TotalDist");
    r.PercentOfTotal = int(row.Integer("YourPct"));
    r.FirstYearOfRoth = row.Text("RothDate");
    r.SpecialData = specialData;
}

// A negative gross distribution is filed as none; code A repeats the gross
// distribution of an IRA, SEP or SIMPLE, after that rule.
void RAmounts(TMagBase& writer, const entry::EfileRow& row)
{
    if (writer.Amounts[1].IsNegative())
        writer.Amounts[1] = Currency();
    writer.Amounts[10] = row.Flag("IRASEP") ? writer.Amounts[1] : Currency();
}

// The percentage of the total distribution as a whole number; a blank or
// anything else reads as none.
int PercentAt(QByteArrayView record)
{
    const TMagField field = TMag1099R::kPercentOfTotal;
    if (record.size() < field.first - 1 + field.width)
        return 0;
    bool whole = false;
    const int percent = record.sliced(field.first - 1, field.width).toByteArray().trimmed().toInt(&whole);
    return whole ? percent : 0;
}

// With the payments, the percentage and the first state, which is the state
// of the record's combined federal/state code and none without one.
void RReturn(db::Table& returns, const IrstaxImport::Payee& payee, bool)
{
    if (!payee.payments)
        return;
    returns.FieldByName(S("YourPct")).SetAsInteger(PercentAt(payee.bytes));
    returns.FieldByName(S("State1")).SetAsString(payee.cfsp);
}

}  // namespace

const entry::EfileDesc& Efile()
{
    static const entry::EfileDesc desc = [] {
        entry::EfileDesc d;
        d.amountColumns[1] = S("Gross");
        d.amountColumns[2] = S("Taxable");
        d.amountColumns[3] = S("Capital");
        d.amountColumns[4] = S("Federal");
        d.amountColumns[5] = S("Employee");
        d.amountColumns[6] = S("NetUnreal");
        d.amountColumns[8] = S("Other");
        d.amountColumns[9] = S("TotalEmployee");
        // Code A is the gross distribution again (RAmounts), no box of its own.
        d.amountColumns[11] = S("InRothRollover");
        d.stateTaxColumns = {S("State1Tax"), S("State2Tax")};
        d.localTaxColumns = {S("Local1Tax"), S("Local2Tax")};
        d.states = {{S("State1"), {}}, {S("State2"), {}}};
        d.exclusionColumns = {S("State1"), S("State2")};
        d.cfspColumn = S("CFSP");
        d.tailColumns = {S("DistCode"), S("TaxableNotDetermined"), S("IRASEP"), S("TotalDist"), S("YourPct"),
                         S("RothDate")};
        d.fillTail = RTail;
        d.afterAmounts = RAmounts;
        return d;
    }();
    return desc;
}

const entry::IrstaxImportDesc* IrstaxImport()
{
    using Column = entry::IrstaxColumn;
    static const entry::IrstaxImportDesc desc = [] {
        entry::IrstaxImportDesc d;
        d.typeOfReturn = S("9");
        d.formTitle = S("1099-R");
        d.paymentsOfKnownYears = true;
        const TMagField distCode = TMag1099R::kDistributionCode;
        const TMagField roth = TMag1099R::kFirstYearOfRoth;
        d.columns = {
            // The first Roth year comes with the recipient, payments or not.
            {Column::Text, S("RothDate"), roth.first, roth.width, '1', false},
            {Column::Text, S("DistCode"), distCode.first, distCode.width},
            {Column::Flag, S("TaxableNotDetermined"), TMag1099R::kTaxableAmountNotDetermined.first, 1},
            {Column::Flag, S("IRASEP"), TMag1099R::kIRASEPSIMPLE.first, 1},
            {Column::Flag, S("TotalDist"), TMag1099R::kTotalDistribution.first, 1},
            {Column::Amount, S("State1Tax"), kStateTaxField.first},
            {Column::Amount, S("Local1Tax"), kLocalTaxField.first},
        };
        d.fillReturn = RReturn;
        return d;
    }();
    return &desc;
}

}  // namespace REfile
