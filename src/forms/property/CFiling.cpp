#include "forms/property/CFiling.h"
#include "platform/rtl/Text.h"

#include "efile/MagMedia.h"
#include "forms/property/PropertyParts.h"
#include "forms/shared/ReturnFileColumns.h"
#include "foundation/C_f.h"
#include "framework/entry/EfilePayees.h"
#include "framework/importexport/IrstaxImport.h"
#include "framework/importexport/ReturnFiles.h"
#include "framework/importexport/RollForward.h"
#include "framework/importexport/TextImport.h"
#include "platform/db/Table.h"

namespace CFiling {

namespace {

using enum entry::ImportKind;
using ReturnFileColumns::Columns;

// The debt's description in the payee record: its first line's 26
// characters, then 13 of the second; the third line is not read back.
constexpr TMagField kEventCode{547, 1};
constexpr TMagField kEventDate{548, 8};
constexpr TMagField kDescription1{556, 26};
constexpr TMagField kDescription2{582, 13};
constexpr TMagField kPersonalLiability{595, 1};

void CTail(TMagBase& writer, const entry::EfileRow& row, const QString& specialData)
{
    auto& c = dynamic_cast<TMag1099C&>(writer);
    c.IdentifiableEventCode = row.Text("ECode");
    c.DateOfEvent = row.Date("Canceled");
    c.PersonalLiability = row.Flag("Liable");
    c.DebtDescription = DebtDescription(row.Text("Description1"), row.Text("Description2"), row.Text("Description3"));
    // The 1099-C carries no state's entries.
    c.SpecialData = specialData;
}

// A record filed without a date of the event, or with one that is no date,
// ends the import: box 1 is the date the form cannot do without.
void RequireEventDate(db::Table& returns, const IrstaxImport::Payee& payee, bool includePayments)
{
    if (includePayments)
        PropertyParts::RequireRecordDate(returns, payee, S("Canceled"), kEventDate.first, false);
}

constexpr int kCanceled = 14;
constexpr int kEventCodeColumn = 21;

// Box 1 is required and comes first; a date past the window's last ends the
// import before the event code is looked at, which must be one box 6 lists.
QString CheckLine(TextImport::LineReader& line)
{
    if (line.IsEmpty(kCanceled))
        return QStringLiteral("'' is not a valid date (column %1)").arg(kCanceled + 1);
    line.CheckLatestDates();
    const QString code = line.Text(kEventCodeColumn);
    if (!code.isEmpty() && !EventCodes().contains(code, Qt::CaseInsensitive))
        return QStringLiteral("Invalid Event Code = ") + code;
    return {};
}

// The code is kept as box 6 lists it, in upper case.
void UpperEventCode(db::Table& returns, const QStringList&, const db::Table*)
{
    db::Field& code = returns.FieldByName(S("ECode"));
    code.SetAsString(code.AsString().toUpper());
}

// A new calendar year dates every return on its first day, with no amounts,
// no event code and no description; otherwise the prior boxes go as they were.
entry::Values RolledForward(const db::Table&, bool newYear)
{
    if (!newYear)
        return {};
    return {{S("Canceled"), PropertyParts::FirstDayOfYear()}};
}

}  // namespace

QStringList EventCodes() { return S(",A,B,C,D,E,F,G,H,I").split(QLatin1Char(',')); }

QString DebtDescription(const QString& line1, const QString& line2, const QString& line3)
{
    return PropertyParts::JoinedLines({line1, line2, line3}, 39);
}

void Describe(entry::FormDesc& d)
{
    static const entry::EfileDesc efile = [] {
        entry::EfileDesc e;
        e.amountColumns[2] = S("Amount");      // amount of debt discharged
        e.amountColumns[3] = S("Interest");    // interest included in box 2
        e.amountColumns[7] = S("FairMarket");  // fair market value of the property
        // The debtor's own state is tested against the exclusions; no state's
        // entries, no state tax and no combined federal/state code.
        e.exclusionColumns = {S("State")};
        e.tailColumns = {S("ECode"), S("Canceled"), S("Liable"), S("Description1"), S("Description2"),
                         S("Description3")};
        e.fillTail = CTail;
        return e;
    }();
    using Column = entry::IrstaxColumn;
    static const entry::IrstaxImportDesc irstax = [] {
        entry::IrstaxImportDesc i;
        i.typeOfReturn = S("5");
        i.formTitle = S("1099-C");
        // Every box is read from a record of any payment year, with the amounts.
        i.columns = {
            {Column::Text, S("ECode"), kEventCode.first, kEventCode.width},
            {Column::Date, S("Canceled"), kEventDate.first, kEventDate.width},
            {Column::Text, S("Description1"), kDescription1.first, kDescription1.width},
            {Column::Text, S("Description2"), kDescription2.first, kDescription2.width},
            {Column::Flag, S("Liable"), kPersonalLiability.first, 1, '1'},
        };
        i.fillReturn = RequireEventDate;
        return i;
    }();
    static const entry::TextImportDesc text{
        .columns = 26,
        .firstBoxColumn = kCanceled,
        .boxes = {{"Canceled", Date},
                  {"Amount", Money},
                  {"Interest", Money},
                  {"Description1", Text},
                  {"Description2", Text},
                  {"Description3", Text},
                  {"Liable", Indicator},
                  {"ECode", Text},
                  {"FairMarket", Money},
                  {"Printed", Indicator},
                  {"Email", Text}},
        .checkReader = CheckLine,
        .latestDate = PropertyParts::LatestDate(),
        .fillReturn = UpperEventCode,
    };
    static const entry::RollForwardDesc rollForward{
        {},
        Columns("Canceled,ECode,Liable,Amount,Interest,FairMarket,Description1,Description2,Description3"),
        {},
        &RolledForward,
    };
    static const entry::ReturnFilesDesc files = ReturnFileColumns::TemplateFiles(
        S("Canceled,Amount,Interest,FairMarket,Description1,Description2,Description3,Liable,ECode"),
        S("Canceled,Amount,Interest,Description1,Description2,Description3,Liable,ECode,FairMarket"),
        C_f::Definition(QString()));
    d.efile = &efile;
    d.irstaxImport = &irstax;
    d.textImport = &text;
    d.rollForward = &rollForward;
    d.returnFiles = &files;

    // Verify: after the account, negative amounts, the date, the event code and the description.
    using Rule = entry::VerifyRule;
    d.verify.rules = {{Rule::Account},
                      {Rule::Negative, {S("Amount"), S("Interest"), S("FairMarket")}},
                      {Rule::DateRequired, {S("Canceled")}},
                      {Rule::Blank, {S("ECode")}, S("An identifiable event code is required")},
                      {Rule::Description, {S("Description1"), S("Description2"), S("Description3")}}};
}

}  // namespace CFiling
