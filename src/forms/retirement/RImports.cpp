#include "forms/retirement/RImports.h"

#include "forms/shared/ReturnFileColumns.h"
#include "framework/importexport/RollForward.h"

namespace RImports {

namespace {

using enum entry::ImportKind;

// The file's column of the first year of a designated Roth contribution.
constexpr int kRothYear = 30;

// The first Roth year is a year or nothing; an amount that is no number
// refuses the file here too, before anything is written.
QString CheckLine(TextImport::LineReader& line)
{
    if (!line.IsEmpty(kRothYear)) {
        const QString year = line.Text(kRothYear);
        bool whole = false;
        const int value = year.toInt(&whole);
        if (!whole || value < 0 || value > 9999)
            return QStringLiteral("Invalid first year of designated Roth contribition: ") + year;
    }
    return TextImport::CheckAmounts(line);
}

}  // namespace

const entry::TextImportDesc* TextImport()
{
    static const entry::TextImportDesc desc{
        .columns = 46,
        .firstBoxColumn = 15,
        .cfspColumn = 14,
        .boxes = {{"IRASEP", Indicator},      {"DistCode", Text},       {"TaxableNotDetermined", Indicator},
                  {"TotalDist", Indicator},   {"Gross", Money},         {"Taxable", Money},
                  {"Capital", Money},         {"Federal", Money},       {"Employee", Money},
                  {"NetUnreal", Money},       {"Other", Money},         {"OtherPct", Integer},
                  {"YourPct", Integer},       {"TotalEmployee", Money}, {"InRothRollover", Money},
                  {"RothDate", Text},         {"State1", Text},         {"State1Tax", Money},
                  {"State1Dist", Money},      {"Local1Tax", Money},     {"Local1Dist", Money},
                  {"Local1", Text},           {"State2", Text},         {"State2Tax", Money},
                  {"State2Dist", Money},      {"Local2Tax", Money},     {"Local2Dist", Money},
                  {"Local2", Text},           {"Printed", Indicator},   {"Email", Text}},
        .checkReader = CheckLine,
    };
    return &desc;
}

const entry::RollForwardDesc* RollForward()
{
    // The states, localities and distribution code start empty in a new
    // calendar year, as the amounts start at zero.
    static const entry::RollForwardDesc desc{
        {},
        ReturnFileColumns::Columns(
            "RothDate,DistCode,TaxableNotDetermined,TotalDist,IRASEP,OtherPct,YourPct,Gross,Taxable,Capital,Federal,"
            "Employee,NetUnreal,Other,TotalEmployee,InRothRollover,State1,State1Tax,State1Dist,Local1,Local1Tax,"
            "Local1Dist,State2,State2Tax,State2Dist,Local2,Local2Tax,Local2Dist"),
    };
    return &desc;
}

}  // namespace RImports
