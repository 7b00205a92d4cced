/*
 * Describes how 3921 returns leave and enter the program: the electronic payee record, the IRSTAX
 * import reading the same record positions, a 26-column text import, roll forward, and the export,
 * backup and print-and-mail column lists. Each descriptor is built once in a function-local static
 * and handed out by pointer or reference. Describe hangs all five on the form's description. Box
 * 6's four stored lines reach the payee record only through OtherThanTransferor.
 */
#include "forms/stockoptions/F3921Filing.h"

#include "efile/MagMedia.h"
#include "forms/shared/ReturnFileColumns.h"
#include "forms/stockoptions/StockOptionParts.h"
#include "framework/importexport/RollForward.h"
#include "framework/importexport/TextImport.h"

namespace F3921Filing {

namespace {

using ReturnFileColumns::Columns;
using FormParts::S;

// What the payee record holds of box 6, and what the import reads back of it.
constexpr int kOtherThanTransferor = 575;
constexpr int kOtherWidth = 40;
constexpr int kOther1Width = 25;

// The cast is to a reference, so a writer of any other type throws std::bad_cast. The option
// fields are filled first, then box 6 from the four lines.
void Tail(TMagBase& writer, const entry::EfileRow& row, const QString&)
{
    auto& m = dynamic_cast<TMag3921&>(writer);
    StockOptionParts::FillOptionFields(m, row);
    m.OtherThanTransferor =
        OtherThanTransferor({row.Text("Other1"), row.Text("Other2"), row.Text("Other3"), row.Text("Other4")});
}

const entry::EfileDesc& Efile()
{
    static const entry::EfileDesc desc = [] {
        entry::EfileDesc d;
        // The slots go by box number: box 3 is the exercise price and box 4 the fair market value
        // per share.
        d.amountColumns[3] = S("SharePrice");
        d.amountColumns[4] = S("FMV");
        d.exclusionColumns = {S("State")};
        d.tailColumns = Columns("OptionGranted,OptionExercised,SharesTransferred,Other1,Other2,Other3,Other4");
        d.fillTail = Tail;
        return d;
    }();
    return desc;
}

const entry::IrstaxImportDesc* IrstaxImport()
{
    using Column = entry::IrstaxColumn;
    static const entry::IrstaxImportDesc desc = [] {
        entry::IrstaxImportDesc d;
        d.typeOfReturn = S("N");
        d.formTitle = S("3921");
        d.paymentsOfKnownYears = true;
        // Box 6's 40 characters go back into the first line and the second.
        d.columns = StockOptionParts::OptionColumns();
        // Other1 reads 25 characters from position 575, and Other2 reads the next 15 (600 to 614),
        // so the 40 characters split at the 25th. No column reads into Other3 or Other4.
        d.columns.push_back({Column::Text, S("Other1"), kOtherThanTransferor, kOther1Width});
        d.columns.push_back({Column::Text, S("Other2"), kOtherThanTransferor + kOther1Width, kOtherWidth - kOther1Width});
        d.fillReturn = StockOptionParts::ReadOptionRecord;
        return d;
    }();
    return &desc;
}

const entry::TextImportDesc* TextImport()
{
    using enum entry::ImportKind;
    static const entry::TextImportDesc desc{
        .columns = 26,
        .appendOnly = true,
        .firstBoxColumn = 14,
        .boxes = {{"OptionGranted", Date}, {"OptionExercised", Date}, {"SharePrice", Money},
                  {"FMV", Money},          {"SharesTransferred", Number}, {"Other1", Text},
                  {"Other2", Text},        {"Other3", Text},        {"Other4", Text},
                  {"Printed", Indicator},  {"Email", Text}},
    };
    return &desc;
}

// The nine box columns, carried by roll forward and passed twice to OptionFiles.
const char* const kBoxes = "OptionGranted,OptionExercised,SharePrice,FMV,SharesTransferred,Other1,Other2,Other3,Other4";

const entry::RollForwardDesc* RollForward()
{
    static const entry::RollForwardDesc desc{{}, Columns(kBoxes)};
    return &desc;
}

const entry::ReturnFilesDesc* ReturnFiles()
{
    static const entry::ReturnFilesDesc desc = StockOptionParts::OptionFiles(
        kBoxes, kBoxes, "OPTIONGRANTED,OPTIONEXERCISED,SHAREPRICE,FMV,OTHER1,OTHER2,OTHER3,OTHER4");
    return &desc;
}

}  // namespace

// Example: {"A", "", "", "B"} gives "A   B" with three blanks between, since each empty line still
// adds its joining blank. A longer result is cut at 40 characters.
QString OtherThanTransferor(const QStringList& others)
{
    // The lines as stored, blanks of their own kept: only the joined text is trimmed.
    return others.join(QLatin1Char(' ')).trimmed().left(kOtherWidth);
}

void Describe(entry::FormDesc& d)
{
    d.efile = &Efile();
    d.irstaxImport = IrstaxImport();
    d.textImport = TextImport();
    d.rollForward = RollForward();
    d.returnFiles = ReturnFiles();
}

}  // namespace F3921Filing
