/*
 * Describes the 3921 and 3922 Copy B statements as two static AggregateDesc values: titles,
 * notice, total and ID positions, columns of captions each paired with a function that turns a
 * return row into cell text, and two blocks of instructions. The cell functions share two rules
 * through Date and Money: an empty or zero value prints nothing, except that some columns print a
 * zero on a return whose CorrectedG flag is set. Each statement is built on its first call, and
 * the same object is returned after that.
 */
#include "forms/stockoptions/StockOptionStatements.h"

#include "foundation/Vexa.h"
#include "framework/reports/EmployeeLedger.h"
#include "reports/ReportVariables.h"
#include "platform/db/Table.h"
#include "platform/rtl/DateFormat.h"

namespace StockOptionStatements {

namespace {

// Every reader here goes through this, so each column is looked up by name on each call.
const db::Field& Field(const db::Table& row, const char* column) { return row.FieldByName(QLatin1String(column)); }

// The CORR (G) test that every zero rule below consults.
bool Corrected(const db::Table& row) { return Field(row, "CorrectedG").AsBoolean(); }

// A date in the short format; an empty one prints nothing, nor a zero one
// unless the return is a CORR (G) one and the column shows its zero.
QString Date(const db::Table& row, const char* column, bool zeroOnCorrection)
{
    const db::Field& field = Field(row, column);
    // A null field or an invalid date blanks the cell before any zero check, even on a corrected
    // return.
    if (field.IsNull() || !field.AsDate().isValid())
        return {};
    // A date counts as zero when DateToStrNonZero renders it as nothing.
    const bool zero = rtl::DateToStrNonZero(field.AsDate()).isEmpty();
    // Zero dates print only when the column allows it and CorrectedG is set; among the readers
    // below only Exercised3921 allows it.
    if (zero && !(zeroOnCorrection && Corrected(row)))
        return {};
    // Same short form as the control reports' ReportDate.
    return field.AsDate().toString(QStringLiteral("MM/dd/yy"));
}

// An amount as its currency text, "$" and all; a zero prints only on a
// CORR (G) return where the column says so.
QString Money(const db::Table& row, const char* column, bool zeroOnCorrection)
{
    const db::Field& field = Field(row, column);
    // A null field always blanks; a zero blanks unless the column allows it and CorrectedG is set,
    // and then the zero goes through TotalText like any other amount.
    if (field.IsNull() || (field.AsCurrency().IsZero() && !(zeroOnCorrection && Corrected(row))))
        return {};
    return ReportVariables::TotalText(field.AsCurrency());
}

QString Shares(const db::Table& row)
{
    const double shares = Field(row, "SharesTransferred").AsFloat();
    // No column flag here: a zero share count prints on every corrected return and on no other.
    if (shares == 0 && !Corrected(row))
        return {};
    return TqrEmployeeLedger::SharesText(shares, false);
}

// Granted and Transferred never print a zero date.
QString Granted(const db::Table& row) { return Date(row, "OptionGranted", false); }
// Only the 3921's box 2 prints a zero date on a corrected return; the 3922's box 2 does not.
QString Exercised3921(const db::Table& row) { return Date(row, "OptionExercised", true); }
QString Exercised3922(const db::Table& row) { return Date(row, "OptionExercised", false); }
QString Transferred(const db::Table& row) { return Date(row, "TransferDate", false); }
// Prices and fair market values print a zero on corrected returns.
QString SharePrice(const db::Table& row) { return Money(row, "SharePrice", true); }
QString FMV(const db::Table& row) { return Money(row, "FMV", true); }
QString FMVG(const db::Table& row) { return Money(row, "FMVG", true); }
QString FMVE(const db::Table& row) { return Money(row, "FMVE", true); }
// Box 8 on the 3922 never prints a zero, corrected or not, so a zero leaves it blank.
QString Discount(const db::Table& row) { return Money(row, "SharePriceDetermined", false); }
// Only Other1, upper-cased, fills box 6 here; Other2 to Other4 are not read, unlike on the printed
// form's box 6.
QString Corporation(const db::Table& row) { return Field(row, "Other1").AsString().toUpper(); }

// The heading shared by the first instructions block of both statements.
const char* const kInstructionsHead = "INSTRUCTIONS FOR EMPLOYEE";

}  // namespace

const entry::AggregateDesc& Statement3921()
{
    // Each column pairs three caption lines with one of the readers above: box 2 uses
    // Exercised3921, which keeps zero dates on corrected returns, and box 6 uses Corporation. The
    // total is taken from SharesTransferred, the field box 5 shows. The two instruction blocks'
    // number pairs meet edge to edge: 0.02 + 3.57 = 3.59, and the second block starts at 3.61.
    static const entry::AggregateDesc desc{
        .formNumber = "3921",
        .payerIdCaption = "TRANSFEROR'S FEDERAL ID NO.  ",
        .notice = "This is important tax information and is being furnished to the Internal Revenue Service. If you "
                  "are required to file a return, a negligence penalty or other sanction may be imposed on you if "
                  "this income is taxable and the Internal Revenue Service determines that it has not been reported.",
        .noticeTop = 1.49,
        .noticeWidth = 4.92,
        .titles = {{"OMB No. 1545-2129", 0.08, 10},
                   {"2014 Form 3921", 0.27, 14},
                   {"Exercise of an Incentive Stock", 0.52, 10},
                   {"Option Under Section 422(b)", 0.71, 10},
                   {"Copy B", 0.90, 14},
                   {"For Employee", 1.15, 10}},
        .pageTop = 1.50,
        .totalCaption = "TOTAL SHARES TRANSFERRED",
        .totalTop = 1.82,
        .totalValueTop = 2.06,
        .idCaption = "EMPLOYEE IDENTIFICATION NO",
        .idTop = 2.50,
        .idValueTop = 2.72,
        .totalColumn = "SharesTransferred",
        .columns = {{0.46, 0, {"1. Date", "Option", "Granted"}, &Granted},
                    {1.40, 0, {"2. Date", "Option", "Exercised"}, &Exercised3921},
                    {2.41, 2.96, {"3. Exercise", "Price", "Per Share"}, &SharePrice},
                    {3.51, 4.04, {"4. FMV", "on Date", "Exercised"}, &FMV},
                    {4.49, 5.15, {"5. Number", "of Shares", "Transferred"}, &Shares},
                    {5.52, 0, {"6. Name of Corporation", "Whose Stock is", "Being Transferred"}, &Corporation}},
        .summaryHeight = 2.55,
        .instructions =
            {{0.02, 3.57,
              {kInstructionsHead,
               "You have received this form because your employer (or transfer agent) transferred your employer\u2019s "
               "stock to you pursuant to your exercise of an incentive stock option (ISO). You must recognize (report) "
               "gain or loss on your tax return for the year in which you sell or otherwise dispose of the stock. Keep "
               "this form and use it to figure the gain or loss. For more information, see Pub. 525, Taxable and "
               "Nontaxable Income.",
               "",
               "When you exercise an ISO, you may have to include in alternative minimum taxable income a portion of "
               "the fair market value of the stock acquired through the exercise of the option. For more information, "
               "see Form 6251, Alternative Minimum Tax - Individuals, and its instructions."}},
             {3.61, 3.86,
              {"Account number. May show an account or other unique number your employer or transfer agent assigned "
               "to distinguish your account.",
               "",
               "Box 1. Shows the date the option to purchase the stock was granted to you.",
               "Box 2. Shows the date you exercised the option to purchase the stock.",
               "Box 3. Shows the exercise price per share of stock.",
               "Box 4. Shows the fair market value (FMV) of a share of stock on the date the option was exercised.",
               "Box 5. Shows the number of shares of stock transferred to you pursuant to the exercise of the option.",
               "Box 6. Shows the name, address, and employer identification number (EIN) of the corporation whose "
               "stock is being transferred (if other than the corporation shown in TRANSFEROR above)."}}},
    };
    return desc;
}

const entry::AggregateDesc& Statement3922()
{
    // Same shape as the 3921's, but with eight columns; its taller title stack runs to 1.83 in, so
    // the page, total and ID rows all start lower (pageTop 2.11 against 1.50). Box 2 uses
    // Exercised3922, which blanks zero dates, and box 8 uses Discount.
    static const entry::AggregateDesc desc{
        .formNumber = "3922",
        .payerIdCaption = "TRANSFEROR'S FEDERAL ID NO.  ",
        .notice = "This is important tax information and is being furnished to the Internal Revenue Service.",
        .noticeTop = 1.64,
        .noticeWidth = 4.34,
        .titles = {{"OMB No. 1545-2129", 0.08, 10},
                   {"2014 Form 3922", 0.27, 14},
                   {"Transfer of Stock", 0.52, 10},
                   {"Acquired Through", 0.71, 10},
                   {"an Employee", 0.91, 10},
                   {"Stock Purchase Plan", 1.09, 10},
                   {"Under Section 423(c)", 1.28, 10},
                   {"Copy B", 1.58, 14},
                   {"For Employee", 1.83, 10}},
        .pageTop = 2.11,
        .totalCaption = "TOTAL SHARES TRANSFERRED",
        .totalTop = 2.36,
        .totalValueTop = 2.60,
        .idCaption = "EMPLOYEE IDENTIFICATION NO",
        .idTop = 2.84,
        .idValueTop = 3.06,
        .totalColumn = "SharesTransferred",
        .columns = {{0.46, 0, {"1. Date", "Option", "Granted"}, &Granted},
                    {1.27, 0, {"2. Date", "Option", "Exercised"}, &Exercised3922},
                    {2.16, 2.58, {"3. FMV", "on Date", "Granted"}, &FMVG},
                    {2.96, 3.51, {"4. FMV", "on Date", "Exercised"}, &FMVE},
                    {3.83, 4.39, {"5. Exercise", "Price", "Per Share"}, &SharePrice},
                    {4.81, 5.48, {"6. Number", "of Shares", "Transferred"}, &Shares},
                    {5.77, 0, {"7. Date", "Title", "Transferred"}, &Transferred},
                    {6.69, 7.24, {"8. Discount", "Price", "Per Share"}, &Discount}},
        .summaryHeight = 2.55,
        .instructions =
            {{0.03, 3.42,
              {kInstructionsHead,
               "You have received this form because (1) your employer (or its transfer agent) has recorded a first "
               "transfer of legal title of stock you acquired pursuant to your exercise of an option granted under an "
               "employee stock purchase plan and (2) the exercise price was less than 100 percent of the value of the "
               "stock on the date shown in box 1 or was not fixed or determinable on that date.",
               "",
               "No income is recognized when you exercise an option under an employee stock purchase plan. However, "
               "you must recognize (report) gain or loss on your tax return for the year in which you sell or "
               "otherwise dispose of the stock. Keep this form and use it to figure the gain or loss. For more "
               "information, see Pub. 525, Taxable and Nontaxable Income.",
               "",
               "Account number. May show an account or other unique number your employer assigned to distinguish "
               "your account. "}},
             {3.47, 3.99,
              {"Box 1. Shows the date the option to purchase the stock was granted to you.",
               "Box 2. Shows the date you exercised the option to purchase the stock.",
               "Box 3. Shows the fair market value (FMV) per share on the date the option to purchase the stock was "
               "granted to you.",
               "Box 4. Shows the FMV per share on the date you exercised the option to purchase the stock.",
               "Box 5. Shows the price paid per share on the date you exercised the option to purchase the stock.",
               "Box 6. Shows the number of shares to which legal title was transferred by you.",
               "Box 7. Shows the date legal title of the shares was first transferred by you.",
               "Box 8. If the exercise price per share was not fixed or determinable on the date entered in box 1, box "
               "8 shows the exercise price per share determined as if the option was exercised on the date in box 1. "
               "If the exercise price per share was fixed or determinable on the date shown in box 1, then box 8 will "
               "be blank."}}},
    };
    return desc;
}

}  // namespace StockOptionStatements
