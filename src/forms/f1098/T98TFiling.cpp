#include "forms/f1098/T98TFiling.h"
#include "platform/rtl/Text.h"

#include "efile/MagMedia.h"
#include "forms/shared/ReturnFileColumns.h"
#include "foundation/MainSettings.h"
#include "foundation/T98T_f.h"
#include "framework/entry/EfilePayees.h"
#include "framework/importexport/IrstaxImport.h"
#include "framework/importexport/ReturnFiles.h"
#include "framework/importexport/RollForward.h"
#include "framework/importexport/TextImport.h"

namespace T98TFiling {

namespace {

using ReturnFileColumns::Columns;

// The columns (from 0) of payments received and amounts billed in a line of the text import.
constexpr int kPaymentsColumn = 14;
constexpr int kBilledColumn = 15;

// The student's boxes are the writer's own fields; the special data stay empty.
void Tail(TMagBase& writer, const entry::EfileRow& row, const QString&)
{
    auto& t = dynamic_cast<TMag1098T&>(writer);
    t.HalfTimeStudent = row.Flag("Halftime");
    t.GraduateStudent = row.Flag("Graduate");
    t.AcademicPeriodIndicator = row.Flag("Box7");
    t.ReportingMethodChanged = row.Flag("Box3");
}

const entry::EfileDesc& Efile()
{
    static const entry::EfileDesc desc = [] {
        entry::EfileDesc d;
        d.amountColumns[1] = S("Box1");
        d.amountColumns[2] = S("Box2");
        d.amountColumns[3] = S("Box4");
        d.amountColumns[4] = S("Box5");
        d.amountColumns[5] = S("Box6");
        d.amountColumns[7] = S("Box10");
        d.exclusionColumns = {S("State")};
        d.tailColumns = Columns("Halftime,Graduate,Box7,Box3");
        d.fillTail = Tail;
        return d;
    }();
    return desc;
}

const entry::IrstaxImportDesc* IrstaxImport()
{
    using Column = entry::IrstaxColumn;
    // The student's boxes are read whatever the payments.
    const auto flag = [](const char* column, int first) {
        Column c{Column::Flag, S(column), first, 1};
        c.payment = false;
        return c;
    };
    static const entry::IrstaxImportDesc desc = [&] {
        entry::IrstaxImportDesc d;
        d.typeOfReturn = S("8");
        d.formTitle = S("1098-T");
        d.paymentsOfKnownYears = true;
        d.columns = {flag("Halftime", 547), flag("Graduate", 548), flag("Box7", 549), flag("Box3", 550)};
        return d;
    }();
    return &desc;
}

const entry::TextImportDesc* TextImport()
{
    using enum entry::ImportKind;
    static const entry::TextImportDesc desc{
        .columns = 27,
        .firstBoxColumn = 14,
        // Any TIN type is taken as written (the column keeps three characters);
        // only its TIN is held to it.
        .tinTypeChecked = false,
        .boxes = {{"Box1", Money},      {"Box2", Money},      {"Box3", Indicator}, {"Box4", Money},
                  {"Box5", Money},      {"Box6", Money},      {"Box7", Indicator}, {"Halftime", Indicator},
                  {"Graduate", Indicator}, {"Box10", Money},  {"Printed", Indicator}, {"Email", Text}},
        .checkReader = CheckLine,
    };
    return &desc;
}

const entry::RollForwardDesc* RollForward()
{
    static const entry::RollForwardDesc desc = [] {
        entry::RollForwardDesc d;
        d.amounts = Columns("Box1,Box2,Box4,Box5,Box6,Box7,Halftime,Graduate,Box10");
        // The form's own box of the options: whether the school changed its
        // reporting method this year, for every return rolled.
        d.option.caption = S("Check if you have changed your reporting method for ") +
                           S(Main::kYearTag).right(4);
        d.option.help = 2400;
        d.option.sets = S("Box3");
        return d;
    }();
    return &desc;
}

const entry::ReturnFilesDesc* ReturnFiles()
{
    static const entry::ReturnFilesDesc desc = [] {
        entry::ReturnFilesDesc d = ReturnFileColumns::TemplateFiles(
            S("Box1,Box2,Box3,Box4,Box5,Box6,Box7,Box10,Halftime,Graduate"),
            S("Box1,Box2,Box3,Box4,Box5,Box6,Box7,Halftime,Graduate,Box10"), T98T_f::Definition(QString()));
        // The 1098-T's backup names its columns in the order it has always written them.
        d.backupColumns = Columns(
            "ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,TINTYPE,TIN,NAME1,NAME2,NAMECONTROL,STREET,"
            "STREET2,STREET3,APARTMENT,CITY,STATE,ZIP,ZIPEXT,DELIVERYPOINT,ACCOUNT,BOX1,BOX2,BOX3,BOX4,BOX5,BOX6,"
            "BOX7,HALFTIME,GRADUATE,BOX10,CREATEDATE,CREATEUSER,UPDATEDATE,UPDATEUSER,BULKTINRESULT,BULKTINID,EMAIL,"
            "W9DATE,NOTES,CREATEDAY,UPDATEDAY,RGUID,B1DATE,B2DATE");
        return d;
    }();
    return &desc;
}

}  // namespace

QString CheckLine(TextImport::LineReader& line)
{
    // A bad amount refuses the file before anything is written.
    if (QString complaint = TextImport::CheckAmounts(line); !complaint.isEmpty())
        return complaint;
    const std::optional<Currency> payments = line.Amount(kPaymentsColumn);
    const std::optional<Currency> billed = line.Amount(kBilledColumn);
    if (payments && !payments->IsZero() && billed && !billed->IsZero())
        return S("Report either Box 1 or Box 2, not both");
    return {};
}

void Describe(entry::FormDesc& d)
{
    d.efile = &Efile();
    d.irstaxImport = IrstaxImport();
    d.textImport = TextImport();
    d.rollForward = RollForward();
    d.returnFiles = ReturnFiles();
}

}  // namespace T98TFiling
