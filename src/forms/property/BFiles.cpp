/*
 * Builds the 1099-B descriptions that the shared file commands use. Electronic filing gets its
 * amount and state columns, plus a hook that copies a row's tail fields into the 1099-B writer.
 * The text import gets its box list, a date check and an upper-casing step, and the IRSTAX import
 * gets its record positions and a hook that reads two dates. Roll forward gets its carried columns
 * and a hook for renamed prior-year boxes, and the export and backup files get their column lists.
 * Each description is a function-local static, built on the first call and shared by every later
 * caller.
 */
#include "forms/property/BFiles.h"
#include "platform/rtl/Text.h"

#include "efile/MagMedia.h"
#include "forms/shared/ReturnFileColumns.h"
#include "foundation/B_f.h"
#include "foundation/Vexa.h"
#include "forms/shared/ReturnFileColumns.h"
#include "framework/entry/EfilePayees.h"
#include "framework/importexport/IrstaxImport.h"
#include "framework/importexport/ReturnFiles.h"
#include "framework/importexport/RollForward.h"
#include "framework/importexport/TextImport.h"
#include "platform/db/Table.h"
#include "platform/rtl/DateFormat.h"

namespace BFiles {

namespace {

// Splits on commas without trimming, so a space beside a comma would stay part of the column name.
QStringList Columns(const char* commaList) { return S(commaList).split(QLatin1Char(',')); }

// ---- electronic filing ----

void FillTail(TMagBase& writer, const entry::EfileRow& row, const QString& specialData)
{
    // A writer of any other type makes this reference cast throw std::bad_cast.
    auto& b = dynamic_cast<TMag1099B&>(writer);
    b.SecondTINNotice = row.Flag("SecondTINNotice");
    b.NoncoveredSecurity = row.Flag("Noncovered");
    b.BasisReported = row.Flag("BasisReported");
    b.ShortTerm = row.Flag("ShortTerm");
    b.LongTerm = row.Flag("LongTerm");
    b.GrossProceeds = row.Flag("Gp");
    b.GrossProceedsLessCommissions = row.Flag("Gplc");
    b.DateSold = row.Date("Disposition");
    b.CUSIP = row.Text("Cusip");
    b.PropertyDescription = row.Text("Description");
    b.DateAcquired = row.Date("Acquisition");
    b.LossNotAllowed = row.Flag("LossNotAllowed");
    b.Form8949CheckBox = row.Text("CB8949");
    b.Box1fCode = row.Text("Code");
    b.SpecialData = specialData;
}

// ---- text import ----

// The date columns, in the order the first pass checks them.
constexpr int kDateColumns[] = {20, 19};

// A date later than the date boxes take refuses the file.
QString CheckDates(TextImport::LineReader& reader)
{
    // Column 20 is checked before 19, and only the first offending date is reported. Empty cells,
    // text that doesn't parse as a date, and dates on or before kLatestDate all pass.
    for (int column : kDateColumns) {
        if (reader.IsEmpty(column))
            continue;
        QDate date;
        if (!rtl::TryStrToDate(reader.Text(column), date) || date <= kLatestDate)
            continue;
        // Named as the file writes it.
        QStringList fields;
        Vexa::SplitCSV(reader.RawLine(), fields);
        // The message quotes the cell as the raw CSV line has it, trimmed, and falls back to the
        // reader's text when the split yields too few fields. For example, 01/05/2016 on record 7
        // gives "Date 01/05/2016 on record 7 exceeds maximum 12/31/2015".
        const QString written = column < fields.size() ? fields[column].trimmed() : reader.Text(column);
        return QStringLiteral("Date %1 on record %2 exceeds maximum %3")
            .arg(written)
            .arg(reader.LineNumber())
            .arg(kLatestDate.toString(QStringLiteral("MM/dd/yyyy")));
    }
    // An empty string lets the line through.
    return {};
}

// The Form 8949 box and the box 1f code are kept in upper case.
void UpperCodes(db::Table& returns, const QStringList&, const db::Table*)
{
    // Only these two fields of the current record change; the column list and the other table go
    // unread.
    for (const char* column : {"CB8949", "Code"}) {
        db::Field& field = returns.FieldByName(S(column));
        field.SetAsString(field.AsString().toUpper());
    }
}

// ---- IRSTAX import ----

using IrsColumn = entry::IrstaxColumn;

// Positions 548-555 and 608-615 hold a date, or blanks.
void ReadDates(db::Table& returns, const IrstaxImport::Payee& payee, bool includePayments)
{
    // Bytes 2 to 5 of the payee record hold its year. Noncovered and the dates are read only for
    // 2013 or 2014 records, and only when payments are brought in.
    const QByteArrayView year = payee.bytes.sliced(1, 4);
    if (!includePayments || (year != QByteArrayView("2013") && year != QByteArrayView("2014")))
        return;
    // Box 5 is set by either mark of position 545: "2" says the basis was reported too.
    returns.FieldByName(S("Noncovered")).SetAsBoolean(payee.bytes[544] != ' ');
    for (const auto& [first, column] : {std::pair(548, "Disposition"), std::pair(608, "Acquisition")}) {
        // A one-based position of 548 is index 547 here. An all-blank date leaves its field as it
        // was, and 20140315 becomes 03/15/2014 before conversion.
        const QString text = QString::fromLatin1(payee.bytes.sliced(first - 1, 8));
        if (text.trimmed().isEmpty())
            continue;
        // YYYYMMDD read as month/day/year: a bad one raises the conversion's own error.
        returns.FieldByName(S(column))
            .SetAsDate(rtl::StrToDate(text.mid(4, 2) + QLatin1Char('/') + text.mid(6, 2) + QLatin1Char('/') +
                                      text.left(4)));
    }
}

// ---- roll forward ----

// Last year's program named four of the boxes otherwise; a prior-year
// table made by this one has them under this year's names.
entry::Values RenamedBoxes(const db::Table& prior, bool newYear)
{
    // A new-year roll forward takes none of these four values.
    if (newYear)
        return {};
    entry::Values values;
    for (const auto& [then, now] : {std::pair("Sale", "Disposition"), std::pair("NoncoveredReported", "BasisReported"),
                                    std::pair("ReportingState", "State1"), std::pair("StateTax", "State1Tax")}) {
        // The old name wins over the new one, and whichever is found is stored under this year's
        // name, so a prior Sale arrives as Disposition. A table with neither name adds nothing for
        // that box.
        const db::Field* field = prior.FindField(S(then));
        if (!field)
            field = prior.FindField(S(now));
        if (field)
            values.emplace_back(S(now), field->Value());
    }
    return values;
}

}  // namespace

const entry::EfileDesc& Efile()
{
    static const entry::EfileDesc desc = [] {
        entry::EfileDesc d;
        // Amount slots are filled by index; an index not assigned here keeps what EfileDesc starts
        // it with.
        d.amountColumns[2] = S("Proceeds");
        d.amountColumns[3] = S("Cost");
        d.amountColumns[4] = S("Federal");
        d.amountColumns[5] = S("Adjustments");
        d.amountColumns[7] = S("Bartering");
        d.amountColumns[9] = S("Profit");
        d.amountColumns[10] = S("UnrealLastYear");
        d.amountColumns[11] = S("UnrealThisYear");
        d.amountColumns[12] = S("Aggregate");
        d.stateTaxColumns = {S("State1Tax"), S("State2Tax")};
        d.states = {{S("State1"), {}}, {S("State2"), {}}};
        d.exclusionColumns = {S("State1"), S("State2")};
        d.cfspColumn = S("CFSP");
        // These are the same fourteen fields that FillTail reads from the row.
        d.tailColumns = Columns("SecondTINNotice,Noncovered,BasisReported,ShortTerm,LongTerm,Gp,Gplc,Disposition,"
                                "Cusip,Description,Acquisition,LossNotAllowed,CB8949,Code");
        d.fillTail = FillTail;
        return d;
    }();
    return desc;
}

const entry::TextImportDesc* TextImport()
{
    using enum entry::ImportKind;
    // There are 45 columns in all, with CFSP in column 14 and the boxes from column 15 on. Each
    // box's kind says how its text is read, and the line check and the per-return step go to
    // CheckDates and UpperCodes.
    static const entry::TextImportDesc desc{
        .columns = 45,
        .firstBoxColumn = 15,
        .cfspColumn = 14,
        .boxes = {
            {"SecondTINNotice", Indicator},
            {"Cusip", Text},
            {"CB8949", Text},
            {"Description", Text},
            {"Acquisition", Date},
            {"Disposition", Date},
            {"Proceeds", Money},
            {"Cost", Money},
            {"Code", Text},
            {"Adjustments", Money},
            {"ShortTerm", Indicator},
            {"LongTerm", Indicator},
            {"BasisReported", Indicator},
            {"Federal", Money},
            {"Noncovered", Indicator},
            {"Gp", Indicator},
            {"Gplc", Indicator},
            {"LossNotAllowed", Indicator},
            {"Profit", Money},
            {"UnrealLastYear", Money},
            {"UnrealThisYear", Money},
            {"Aggregate", Money},
            {"Bartering", Money},
            {"State1", Text},
            {"State1Tax", Money},
            {"State2", Text},
            {"State2Tax", Money},
            {"Printed", Indicator},
            {"Email", Text},
        },
        .checkReader = CheckDates,
        .fillReturn = UpperCodes,
    };
    return &desc;
}

const entry::IrstaxImportDesc* IrstaxImport()
{
    // Each column gives its kind, its field, its one-based position and length, and, for flags,
    // the mark that sets it. ShortTerm and LongTerm share position 546 with marks 1 and 2, as Gp
    // and Gplc share 547, so one byte can match only one mark of each pair.
    static const entry::IrstaxImportDesc desc = {
        .typeOfReturn = S("B"),
        .formTitle = S("1099-B"),
        .stateTaxColumn = S("State1Tax"),
        .stateColumn = S("State1"),
        .columns = {{IrsColumn::Flag, S("SecondTINNotice"), 544, 1, '2', false},
                    {IrsColumn::Flag, S("BasisReported"), 545, 1, '2'},
                    {IrsColumn::Flag, S("ShortTerm"), 546, 1, '1'},
                    {IrsColumn::Flag, S("LongTerm"), 546, 1, '2'},
                    {IrsColumn::Flag, S("Gp"), 547, 1, '1'},
                    {IrsColumn::Flag, S("Gplc"), 547, 1, '2'},
                    {IrsColumn::Text, S("Cusip"), 556, 13},
                    {IrsColumn::Text, S("Description"), 569, 30},
                    {IrsColumn::Flag, S("LossNotAllowed"), 616, 1, '1'},
                    {IrsColumn::Text, S("CB8949"), 617, 1, '1', true, "2014"},
                    {IrsColumn::Text, S("Code"), 618, 1, '1', true, "2014"},
                    {IrsColumn::Amount, S("State1Tax"), 723}},
        // Box 1g has its amount code from 2014 on.
        .codes = {{5, "2014"}},
        // A payee of another year than the payer blocks take brings no payments.
        .paymentsOfKnownYears = true,
        .fillReturn = ReadDates,
    };
    return &desc;
}

const entry::RollForwardDesc* RollForward()
{
    // The first and third parts are empty. Disposition is missing from the carried list, so it
    // arrives only through RenamedBoxes.
    static const entry::RollForwardDesc desc{
        {},
        Columns("Cusip,Description,Acquisition,Cost,ShortTerm,LongTerm,Federal,Noncovered,Gp,Gplc,LossNotAllowed,"
                "Profit,UnrealLastYear,UnrealThisYear,Aggregate,Bartering"),
        {},
        RenamedBoxes,
    };
    return &desc;
}

const entry::ReturnFilesDesc* ReturnFiles()
{
    // Only the first list has CFSP, B1Date and B2Date. Only the second has CB8949A to CB8949C and
    // the payer state numbers.
    static const entry::ReturnFilesDesc desc = ReturnFileColumns::TemplateFiles(
        QStringLiteral("SecondTINNotice,Cusip,Acquisition,ShortTerm,LongTerm,Gp,Gplc,LossNotAllowed,Cost,Federal,"
                       "Noncovered,Bartering,Profit,UnrealLastYear,UnrealThisYear,Aggregate,CFSP,CB8949,Disposition,"
                       "Proceeds,Code,Adjustments,BasisReported,State1,State1Tax,State2,State2Tax,Description,B1Date,"
                       "B2Date"),
        QStringLiteral("Cusip,CB8949A,CB8949B,CB8949C,Description,Acquisition,Disposition,Proceeds,Cost,Code,"
                       "Adjustments,ShortTerm,LongTerm,BasisReported,Federal,Noncovered,Gp,Gplc,LossNotAllowed,Profit,"
                       "UnrealLastYear,UnrealThisYear,Aggregate,Bartering,State1,PayerState1Number,State1Tax,State2,"
                       "PayerState2Number,State2Tax"),
        B_f::Definition(QString()));
    return &desc;
}

}  // namespace BFiles
