/*
 * Checks and fills the W-2c text import that Desc describes, where each 98-column line becomes a
 * new W-2c. The import framework calls CheckLine on a line in its first pass. After a row is
 * filled, it calls BlankEqualPairs, which applies EqualPairsBlanked to that row. The column tables
 * in Desc must stay in step with the Column enum: Year at 0, SSN at 18, 98 columns in all.
 */
#include "forms/wage/W2cTextImport.h"

#include "forms/wage/W2TextImport.h"
#include "foundation/MainSettings.h"
#include "platform/db/Table.h"
#include "platform/rtl/Text.h"

namespace W2cTextImport {

namespace {

// The earliest year CheckLine accepts; its complaint text names the same year.
constexpr int kFirstYear = 1990;

// The last four characters of Main::kYearTag, read as an integer; this is the highest year a line
// may carry.
int ProgramYear() { return QString::fromLatin1(Main::kYearTag).right(4).toInt(); }

// The pairs blanked when equal, in order; the social security and Medicare
// ones only for an employer that is not a "Q" (Medicare qualified
// government) employer, whose W-2c keeps them as reported.
constexpr const char* kAlwaysBefore[] = {"Wages", "Federal"};
// These pairs are skipped for a "Q" employer only; the pairs before and after them are checked for
// every employer.
constexpr const char* kUnlessQ[] = {"SSWages", "SSTax", "MDWages", "MDTax", "SSTips"};
constexpr const char* kAlwaysAfter[] = {"AllTips", "DepCare", "Nonqual"};

}  // namespace

QString CheckLine(TextImport::LineReader& reader)
{
    // The year is read here rather than as a whole-number column, so that a
    // short one is named as a bad year before it is converted.
    const QString year = reader.Text(kYear);
    // The checks run in order and the first failure is returned: length, digits, lower bound,
    // upper bound, SSN, then amounts. For example, "13" fails on length, "19X0" as not an integer,
    // and "1989" as too early.
    if (year.size() != 4)
        return S("Invalid reporting year ") + year;
    bool number = false;
    const int value = year.toInt(&number);
    if (!number)
        return TextImport::IntegerError(year, kYear);
    if (value < kFirstYear)
        return S("Reporting years prior to 1990 are not supported");
    if (value > ProgramYear())
        return S("Reporting years exceeding ") + QString::number(ProgramYear()) + S(" are not supported");
    const QString complaint = W2TextImport::CheckSSN(reader, kSSN);
    // Amounts are checked only once the SSN check returns no complaint.
    return complaint.isEmpty() ? TextImport::CheckAmounts(reader) : complaint;
}

entry::Values EqualPairsBlanked(const db::Table& row, const db::Table* client)
{
    // With no client, or no W2TypeOfEmployer column, the employer counts as not qualified, so all
    // ten pairs are checked.
    const db::Field* type = client ? client->FindField(S("W2TypeOfEmployer")) : nullptr;
    // The match is exact after trimming, so a lower-case "q" does not count as qualified.
    const bool qualified = type && type->AsString().trimmed() == QLatin1String("Q");
    entry::Values values;
    const auto blank = [&](const char* box) {
        const QString previous = QLatin1Char('P') + QLatin1String(box);
        const QString corrected = QLatin1Char('C') + QLatin1String(box);
        const Currency zero;
        // For example, PWages 500 and CWages 500 both become zero, while PFederal 80 and CFederal
        // 90 stay. Box 12, box 14 and state amounts are never touched here.
        if (row.FieldByName(previous).AsCurrency() == row.FieldByName(corrected).AsCurrency()) {
            // Values come out P then C for each pair, in the order of the three lists.
            values.emplace_back(previous, QVariant::fromValue(zero));
            values.emplace_back(corrected, QVariant::fromValue(zero));
        }
    };
    for (const char* box : kAlwaysBefore)
        blank(box);
    if (!qualified)
        for (const char* box : kUnlessQ)
            blank(box);
    for (const char* box : kAlwaysAfter)
        blank(box);
    return values;
}

namespace {

// This is the fillReturn callback. It ignores the line's strings and applies the blanking to the
// row just filled, passing the client through.
void BlankEqualPairs(db::Table& returns, const QStringList&, const db::Table* client)
{
    RecordRules::Apply(returns, EqualPairsBlanked(returns, client));
}

}  // namespace

const entry::TextImportDesc& Desc()
{
    using enum entry::ImportKind;
    // Built once, on the first call. The 20 recipient entries take line columns 0 to 19, which is
    // why firstBoxColumn is 20, Year sits at kYear 0 and SSN at kSSN 18. Each side has 39 box
    // entries, so 20 + 2 × 39 = 98, the kColumns of a line. Each Unread entry keeps its column's
    // place so that the ones after it stay aligned. CheckLine rejects a line before any column is
    // stored.
    static const entry::TextImportDesc desc{
        .columns = kColumns,
        .fileFilters = {S("Text files (*.TXT)"), S("All files (*.*)")},
        .clientIdColumn = false,
        .rollupOffered = false,
        // A flag is set by any text: "N", "0" and "F" are read as clear.
        .anyTextMarks = true,
        .recipient = {{"Year", Text},  // checked and converted by CheckLine
                      {"FirstName", Text},         {"PFirstName", Text},   {"MiddleInitial", Text},
                      {"PMiddleInitial", Text},    {"LastName", Text},     {"PLastName", Text},
                      {"Suffix", Text},            {"Street", Text},       {"Street2", Text},
                      {"City", Text},              {"State", Text},        {"Zip", Text},
                      {"ZipExt", Text},            {"Foreign", Indicator}, {"ForeignState", Text},
                      {"ForeignPostalCode", Text}, {"CountryCode", Text},  {"SSN", Text},
                      {"IncorrectSSN", Text}},
        .firstBoxColumn = 20,
        .tinTypeChecked = false,
        .boxes = {// as previously reported
                  {"PSTA", Indicator},     {"PRET", Indicator},     {"PTPS", Indicator},
                  {"PWages", Money},       {"PFederal", Money},     {"PSSWages", Money},
                  {"PSSTax", Money},       {"PMDWages", Money},     {"PMDTax", Money},
                  {"PSSTips", Money},      {"PAllTips", Money},     {nullptr, Unread},  // the advance EIC's place
                  {"PDepCare", Money},     {"PNonqual", Money},     {"PB12Code1", Text},
                  {"PB12Amt1", Money},     {"PB12Code2", Text},     {"PB12Amt2", Money},
                  {"PB12Code3", Text},     {"PB12Amt3", Money},     {"PB12Code4", Text},
                  {"PB12Amt4", Money},     {"PB14Line1", Text},     {"PB14Line2", Text},
                  {"PB14Line3", Text},     {"PState1", Text},       {"PState1ID", Text},
                  {"PState1Wages", Money}, {"PState1Tax", Money},   {"PLocal1", Text},
                  {"PLocal1Wages", Money}, {"PLocal1Tax", Money},   {"PState2", Text},
                  {"PState2ID", Text},     {"PState2Wages", Money}, {"PState2Tax", Money},
                  {"PLocal2", Text},       {"PLocal2Wages", Money}, {"PLocal2Tax", Money},
                  // as corrected
                  {"CSTA", Indicator},     {"CRET", Indicator},     {"CTPS", Indicator},
                  {"CWages", Money},       {"CFederal", Money},     {"CSSWages", Money},
                  {"CSSTax", Money},       {"CMDWages", Money},     {"CMDTax", Money},
                  {"CSSTips", Money},      {"CAllTips", Money},     {nullptr, Unread},  // the advance EIC's place
                  {"CDepCare", Money},     {"CNonqual", Money},     {"CB12Code1", Text},
                  {"CB12Amt1", Money},     {"CB12Code2", Text},     {"CB12Amt2", Money},
                  {"CB12Code3", Text},     {"CB12Amt3", Money},     {"CB12Code4", Text},
                  {"CB12Amt4", Money},     {"CB14Line1", Text},     {"CB14Line2", Text},
                  {"CB14Line3", Text},     {"CState1", Text},       {"CState1ID", Text},
                  {"CState1Wages", Money}, {"CState1Tax", Money},   {"CLocal1", Text},
                  {"CLocal1Wages", Money}, {"CLocal1Tax", Money},   {"CState2", Text},
                  {"CState2ID", Text},     {"CState2Wages", Money}, {"CState2Tax", Money},
                  {"CLocal2", Text},       {"CLocal2Wages", Money}, {"CLocal2Tax", Money}},
        .checkReader = &CheckLine,
        .fillReturn = &BlankEqualPairs,
    };
    return desc;
}

}  // namespace W2cTextImport
