#include "forms/f1098/T98Filing.h"
#include "platform/rtl/Text.h"

#include "efile/MagMedia.h"
#include "forms/f1098/T98RecordRules.h"
#include "forms/shared/ReturnFileColumns.h"
#include "foundation/MainSettings.h"
#include "foundation/T98_f.h"
#include "framework/entry/EfilePayees.h"
#include "framework/importexport/IrstaxImport.h"
#include "framework/importexport/ReturnFiles.h"
#include "framework/importexport/RollForward.h"
#include "framework/importexport/TextImport.h"
#include "platform/db/Table.h"
#include "platform/rtl/DateFormat.h"

namespace T98Filing {

namespace {

using ReturnFileColumns::Columns;

// Amount code 4 is the premium the first description line carries; a
// client that does not report apartments files the street alone.
void Amounts(TMagBase& writer, const entry::EfileRow& row)
{
    writer.Amounts[4] = T98RecordRules::Mip(row.Text("Desc1"));
    if (const db::Table* client = row.Client(); client && client->FieldByName(S("T98SuppressApartment")).AsBoolean())
        writer.PayeeAddress = row.Text("Street").toUpper();
}

const entry::EfileDesc& Efile()
{
    static const entry::EfileDesc desc = [] {
        entry::EfileDesc d;
        d.amountColumns[1] = S("Interest");
        d.amountColumns[2] = S("PointsPaid");
        d.amountColumns[3] = S("Refund");
        d.exclusionColumns = {S("State")};
        d.tailColumns = {S("Desc1"), S("Street")};
        d.afterAmounts = Amounts;
        return d;
    }();
    return desc;
}

const entry::IrstaxImportDesc* IrstaxImport()
{
    static const entry::IrstaxImportDesc desc = [] {
        entry::IrstaxImportDesc d;
        d.typeOfReturn = S("3");
        d.formTitle = S("1098");
        d.paymentsOfKnownYears = true;
        return d;
    }();
    return &desc;
}

// The columns of the file, from 0: the recipient with the apartment before
// the TIN type, then the period, shares, percentage, box 4 and the amounts.
constexpr int kFirstBox = 15;
constexpr int kFrom = kFirstBox, kTo = kFirstBox + 1;

// The occupancy lies in the tax year, from before to; every amount is a number.
QString CheckLine(TextImport::LineReader& line)
{
    const QDate start = T98RecordRules::TaxYearStart();
    const QDate end = T98RecordRules::TaxYearEnd();
    const QString year = QString::fromLatin1(Main::kYearTag).right(4);
    QDate period[2] = {start, end};
    for (int k : {0, 1}) {
        const int column = k == 0 ? kFrom : kTo;
        if (line.IsEmpty(column))
            continue;
        period[k] = rtl::StrToDate(line.Text(column));
        if (period[k] < start || period[k] > end)
            return QStringLiteral("Date occupied, %1, is not in the %2 calendar year.").arg(line.Text(column), year);
    }
    if (period[0] > period[1])
        return S("Occupancy period ") + line.Text(kFrom) + S(" to ") + line.Text(kTo) + S("?");
    return TextImport::CheckAmounts(line);
}

const entry::TextImportDesc* TextImport()
{
    using enum entry::ImportKind;
    static const entry::TextImportDesc desc{
        .columns = 32,
        .recipient = {{"Name1", Text},   {"Name2", Text},         {"Street", Text},      {"Street2", Text},
                      {"City", Text},    {"State", Text},         {"Zip", Zip},          {"DeliveryPoint", Text},
                      {"Foreign", Indicator}, {"Street3", Text},  {"Apartment", Text},   {"TINType", Text},
                      {"TIN", Text},     {"NameControl", Text},   {"Account", Text}},
        .firstBoxColumn = kFirstBox,
        // Any TIN type is taken as written (the column keeps three characters);
        // only its TIN is held to it.
        .tinTypeChecked = false,
        .boxes = {{"OwnedFrom", Date},  {"OwnedTo", Date},       {"TotalShares", Number}, {"MntPaidPct", Number},
                  {"Desc1", Text},      {"Desc2", Text},         {"Desc3", Text},       {"Desc4", Text},
                  {"Interest", Money},  {"PointsPaid", Money},   {"Refund", Money},     {"RETax", Money},
                  {"Amortization", Money}, {"CapitalReserve", Money}, {"Printed", Indicator}, {"Email", Text}},
        .checkReader = CheckLine,
    };
    return &desc;
}

// An owner whose period did not run to the end of the prior year is not rolled.
bool NotToYearEnd(const db::Table& prior)
{
    const db::Field& to = prior.FieldByName(S("OwnedTo"));
    return to.IsNull() || to.AsDate() != T98RecordRules::TaxYearStart().addDays(-1);
}

// The new year's period is the whole tax year.
entry::Values WholeYear(const db::Table&, bool)
{
    return {{S("OwnedFrom"), T98RecordRules::TaxYearStart()}, {S("OwnedTo"), T98RecordRules::TaxYearEnd()}};
}

const entry::RollForwardDesc* RollForward()
{
    static const entry::RollForwardDesc desc = [] {
        entry::RollForwardDesc d{Columns("TotalShares,MntPaidPct,Desc1,Desc2,Desc3,Desc4"),
                                 Columns("Interest,PointsPaid,Refund,RETax,Amortization,CapitalReserve")};
        d.own = WholeYear;
        d.excluded = NotToYearEnd;
        d.option = {S("1098 ONLY - Erase information entered in box 4 last year."), 0,
                    Columns("Desc1,Desc2,Desc3,Desc4"), {}};
        return d;
    }();
    return &desc;
}

const entry::ReturnFilesDesc* ReturnFiles()
{
    static const entry::ReturnFilesDesc desc = [] {
        entry::ReturnFilesDesc d = ReturnFileColumns::TemplateFiles(
            S("TotalShares,OwnedFrom,OwnedTo,MntPaidPct,Interest,PointsPaid,Refund,Amortization,CapitalReserve,"
              "RETax,Desc1,Desc2,Desc3,Desc4"),
            S("Interest,PointsPaid,Refund,RETax,Amortization,CapitalReserve,Description1,Description2,Description3,"
              "Description4"),
            T98_f::Definition(QString()));
        // The 1098's backup has always named its columns in an order of its own.
        d.backupColumns = Columns(
            "NAME1,APARTMENT,OWNEDFROM,OWNEDTO,TIN,ACCOUNT,VOID,MAG,SUMMARY,PRINTED,ID,CORRECTEDG,CORRECTEDC,FOREIGN,"
            "TINTYPE,NAME2,NAMECONTROL,STREET,STREET2,STREET3,CITY,STATE,ZIP,ZIPEXT,DELIVERYPOINT,TOTALSHARES,"
            "MNTPAIDPCT,INTEREST,POINTSPAID,REFUND,RETAX,AMORTIZATION,DESC1,DESC2,DESC3,DESC4,CREATEDATE,CREATEUSER,"
            "UPDATEDATE,UPDATEUSER,CAPITALRESERVE,BULKTINRESULT,BULKTINID,EMAIL,W9DATE,NOTES,RGUID,CREATEDAY,"
            "UPDATEDAY,B1DATE,B2DATE");
        return d;
    }();
    return &desc;
}

}  // namespace

void Describe(entry::FormDesc& d)
{
    d.efile = &Efile();
    d.irstaxImport = IrstaxImport();
    d.textImport = TextImport();
    d.rollForward = RollForward();
    d.returnFiles = ReturnFiles();
}

}  // namespace T98Filing
