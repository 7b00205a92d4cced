#include "forms/property/AFiling.h"
#include "platform/rtl/Text.h"

#include "efile/MagMedia.h"
#include "forms/property/PropertyParts.h"
#include "foundation/MainSettings.h"
#include "foundation/StringTable.h"
#include "framework/entry/EfilePayees.h"
#include "platform/db/Table.h"
#include "platform/rtl/Cp1252.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Exception.h"

#include <algorithm>

namespace AFiling {

namespace {

using enum entry::ImportKind;

QStringList Columns(const char* commaList) { return S(commaList).split(QLatin1Char(',')); }

// The description's two lines share the record's one field: the first line's
// 26 characters, then what is left of it for the second.
constexpr int kDescription1Width = 26;
constexpr TMagField kDescription1{TMag1099A::kPropertyDescription.first, kDescription1Width};
constexpr TMagField kDescription2{kDescription1.first + kDescription1Width,
                                  TMag1099A::kPropertyDescription.width - kDescription1Width};

void ATail(TMagBase& writer, const entry::EfileRow& row, const QString& specialData)
{
    auto& a = dynamic_cast<TMag1099A&>(writer);
    a.PersonalLiability = row.Flag("Responsible");
    a.AcquisitionDate = row.Date("Acquired");
    a.PropertyDescription = PropertyParts::JoinedLines({row.Text("Description1"), row.Text("Description2")},
                                                       TMag1099A::kPropertyDescription.width);
    // The 1099-A carries no state's entries.
    a.SpecialData = specialData;
}

// The record's columns first to first + width - 1, counted from 1, as they stand.
QString Untrimmed(const IrstaxImport::Payee& payee, TMagField field)
{
    return cp1252::Decode(payee.bytes.sliced(field.first - 1, field.width));
}

// The description is read back where its lines would stand, blanks and all.
// A date the record holds that is no date ends the import; a blank one (a
// return filed without one) leaves box 1 empty.
void FillFromRecord(db::Table& returns, const IrstaxImport::Payee& payee, bool)
{
    returns.FieldByName(S("Description1")).SetAsString(Untrimmed(payee, kDescription1));
    returns.FieldByName(S("Description2")).SetAsString(Untrimmed(payee, kDescription2));
    PropertyParts::RequireRecordDate(returns, payee, S("Acquired"), TMag1099A::kAcquisitionDate.first, true);
}

constexpr int kTINType = 10;
constexpr int kTIN = 11;
constexpr int kAcquired = 14;

// Box 1 is required: an empty date does not convert. A TIN, when there is
// one, is nine digits: the file is refused before anything is written.
QString CheckLine(TextImport::LineReader& line)
{
    const QString tin = line.Text(kTIN);
    if (!tin.isEmpty() && !std::all_of(tin.begin(), tin.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return StringTable::Fmt(1025, {line.Text(kTINType), tin});
    if (line.IsEmpty(kAcquired))
        return QStringLiteral("'' is not a valid date (column %1)").arg(kAcquired + 1);
    return {};
}

// A new calendar year dates every return on its first day, with no amounts
// and no description; otherwise the prior date goes with the boxes.
entry::Values RolledForward(const db::Table&, bool newYear)
{
    if (!newYear)
        return {};
    return {{S("Acquired"), PropertyParts::FirstDayOfYear()}};
}

bool Blank(const db::Table& returns, const char* column)
{
    return returns.FieldByName(S(column)).AsString().trimmed().isEmpty();
}

QStringList PropertyLines(const db::Table& returns, const QString& id)
{
    QStringList lines;
    const db::Field& acquired = returns.FieldByName(S("Acquired"));
    if (acquired.IsNull() || !acquired.AsDate().isValid() || acquired.AsDate() == rtl::ZeroDate())
        lines << id + S("Date is required");
    if (Blank(returns, "Description1") && Blank(returns, "Description2"))
        lines << id + S("A description should be supplied");
    return lines;
}

}  // namespace

const entry::EfileDesc& Efile()
{
    static const entry::EfileDesc desc = [] {
        entry::EfileDesc d;
        d.amountColumns[2] = S("Balance");     // balance of principal outstanding
        d.amountColumns[4] = S("FairMarket");  // fair market value of the property
        // The borrower's own state is tested against the exclusions; no
        // state's entries, no state tax and no combined federal/state code.
        d.exclusionColumns = {S("State")};
        d.tailColumns = {S("Responsible"), S("Acquired"), S("Description1"), S("Description2")};
        d.fillTail = ATail;
        return d;
    }();
    return desc;
}

const entry::IrstaxImportDesc* IrstaxImport()
{
    using Column = entry::IrstaxColumn;
    static const entry::IrstaxImportDesc desc = [] {
        entry::IrstaxImportDesc d;
        d.typeOfReturn = S("4");
        d.formTitle = S("1099-A");
        d.paymentsOfKnownYears = true;
        // Box 5 and box 1 come with or without the payment amounts.
        d.columns = {
            {Column::Flag, S("Responsible"), TMag1099A::kPersonalLiability.first, 1, '1', false},
            {Column::Date, S("Acquired"), TMag1099A::kAcquisitionDate.first, TMag1099A::kAcquisitionDate.width, '1',
             false},
        };
        d.fillReturn = FillFromRecord;
        return d;
    }();
    return &desc;
}

const entry::TextImportDesc* TextImport()
{
    static const entry::TextImportDesc desc{
        .columns = 23,
        .firstBoxColumn = 14,
        .boxes = {{"Acquired", Date},
                  {"Responsible", Indicator},
                  {"Description1", Text},
                  {"Description2", Text},
                  {"Balance", Money},
                  {"FairMarket", Money},
                  {"Printed", Indicator},
                  {"Email", Text}},
        .checkReader = CheckLine,
        .latestDate = PropertyParts::LatestDate(),
    };
    return &desc;
}

const entry::RollForwardDesc* RollForward()
{
    static const entry::RollForwardDesc desc{
        {},
        Columns("Acquired,Responsible,Balance,FairMarket,Description1,Description2"),
        {},
        &RolledForward,
    };
    return &desc;
}

const entry::ReturnFilesDesc* ReturnFiles()
{
    static const entry::ReturnFilesDesc desc{
        Columns("Name1,Name2,Street,Street2,Foreign,Street3,Apartment,City,State,Zip,ZipExt,DeliveryPoint"),
        Columns("Email,BulkTinResult,NameControl,Account,Acquired,Responsible,Balance,FairMarket,Description1,"
                "Description2,CreateDate,CreateUser,UpdateDate,UpdateUser,W9Date,Printed,Summary,Mag,TaxpayerID"),
        Columns("CorrectedG,TaxpayerID,Name1,Name2,Street,Street2,Apartment,Foreign,Street3,City,State,Zip,ZipExt,"
                "Account,Acquired,Responsible,Balance,FairMarket,Description1,Description2"),
        Columns("ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,TINTYPE,TIN,NAME1,NAME2,NAMECONTROL,STREET,"
                "STREET2,STREET3,APARTMENT,CITY,STATE,ZIP,ZIPEXT,DELIVERYPOINT,ACCOUNT,ACQUIRED,RESPONSIBLE,BALANCE,"
                "FAIRMARKET,DESCRIPTION1,DESCRIPTION2,CREATEDATE,CREATEUSER,UPDATEDATE,UPDATEUSER,BULKTINRESULT,"
                "BULKTINID,EMAIL,CREATEDAY,UPDATEDAY,RGUID,W9DATE,B1DATE,B2DATE,NOTES"),
    };
    return &desc;
}

entry::VerifyDesc Verify() { return {.account = true, .lines = PropertyLines}; }

void Describe(entry::FormDesc& d)
{
    d.efile = &Efile();
    d.irstaxImport = IrstaxImport();
    d.textImport = TextImport();
    d.rollForward = RollForward();
    d.returnFiles = ReturnFiles();
    d.verify = Verify();
}

}  // namespace AFiling
