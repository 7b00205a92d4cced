#include "forms/f1098/T98EFiling.h"
#include "platform/rtl/Text.h"

#include "efile/MagMedia.h"
#include "forms/shared/ReturnFileColumns.h"
#include "foundation/T98E_f.h"
#include "framework/entry/EfilePayees.h"
#include "framework/importexport/IrstaxImport.h"
#include "framework/importexport/ReturnFiles.h"
#include "framework/importexport/RollForward.h"
#include "framework/importexport/TextImport.h"

namespace T98EFiling {

namespace {

using ReturnFileColumns::Columns;

// Box 2 is the writer's only field of its own; the special data stay empty.
void Tail(TMagBase& writer, const entry::EfileRow& row, const QString&)
{
    dynamic_cast<TMag1098E&>(writer).OriginationFeesIndicator = row.Flag("Box2");
}

const entry::EfileDesc& Efile()
{
    static const entry::EfileDesc desc = [] {
        entry::EfileDesc d;
        d.amountColumns[1] = S("Box1");
        d.exclusionColumns = {S("State")};
        d.tailColumns = {S("Box2")};
        d.fillTail = Tail;
        return d;
    }();
    return desc;
}

// Box 2 is read with the amounts: without them it keeps a new return's own.
constexpr int kOriginationFees = 547;

const entry::IrstaxImportDesc* IrstaxImport()
{
    using Column = entry::IrstaxColumn;
    static const entry::IrstaxImportDesc desc = [] {
        entry::IrstaxImportDesc d;
        d.typeOfReturn = S("2");
        d.formTitle = S("1098-E");
        d.paymentsOfKnownYears = true;
        d.columns = {{Column::Flag, S("Box2"), kOriginationFees, 1}};
        return d;
    }();
    return &desc;
}

// Box 1 must be a number on every line before anything is written.
QString CheckLine(TextImport::LineReader& line) { return TextImport::CheckAmounts(line); }

const entry::TextImportDesc* TextImport()
{
    using enum entry::ImportKind;
    static const entry::TextImportDesc desc{
        .columns = 19,
        .firstBoxColumn = 14,
        // Any TIN type is taken as written (the column keeps three characters);
        // only its TIN is held to it.
        .tinTypeChecked = false,
        .boxes = {{"Box1", Money}, {"Box2", Indicator}, {"Printed", Indicator}, {"Email", Text}},
        .checkReader = CheckLine,
    };
    return &desc;
}

const entry::RollForwardDesc* RollForward()
{
    static const entry::RollForwardDesc desc{{}, Columns("Box1,Box2")};
    return &desc;
}

const entry::ReturnFilesDesc* ReturnFiles()
{
    static const entry::ReturnFilesDesc desc = [] {
        entry::ReturnFilesDesc d =
            ReturnFileColumns::TemplateFiles(S("Box1,Box2"), S("Box1,Box2"), T98E_f::Definition(QString()));
        // The 1098-E's backup has always named its last columns in an order of its own.
        d.backupColumns = Columns(
            "ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,TINTYPE,TIN,NAME1,NAME2,NAMECONTROL,STREET,"
            "STREET2,STREET3,APARTMENT,CITY,STATE,ZIP,ZIPEXT,DELIVERYPOINT,ACCOUNT,BOX1,BOX2,CREATEDATE,CREATEUSER,"
            "UPDATEDATE,UPDATEUSER,BULKTINRESULT,BULKTINID,EMAIL,W9DATE,NOTES,CREATEDAY,UPDATEDAY,RGUID,B1DATE,"
            "B2DATE");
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

}  // namespace T98EFiling
