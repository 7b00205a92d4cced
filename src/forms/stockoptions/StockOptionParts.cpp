/*
 * Builds what the 3921 and 3922 descriptions share, along with the readers of their filings.
 * DescribeEmployeeForm fills the common part of a FormDesc: boxes, frame places, menus, the Locate
 * grid, and the record rules whose insert and post hooks pass the grant date from one return to
 * the next. The form then appends its own boxes. The IRSTAX helpers check the two option dates at
 * fixed record positions and parse the share count, throwing on text that is no number.
 * OptionFiles and Box6Lines only assemble column lists and lines.
 */
#include "forms/stockoptions/StockOptionParts.h"

#include "forms/shared/FilingParts.h"
#include "forms/shared/ReturnFileColumns.h"
#include "framework/importexport/IrstaxImport.h"
#include "platform/db/Table.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Exception.h"

#include <algorithm>
#include <cmath>

namespace StockOptionParts {

using namespace FormParts;

namespace {

// A date box of the option: a date picker under its caption.
Box DateBox(const char* panel, const char* caption, QRect place, const char* control, const char* column)
{
    // Both date boxes carry the same help entry.
    return MakeBox(S(panel), S(caption), place, {WithHelp(Edit(S(control), S(column), Kind::Date), 458)});
}

std::vector<MenuItem> EmployeeMenus(const QString& formName)
{
    std::vector<MenuItem> items;
    // Each item is taken by copy, so its caption and flags can change without touching the list
    // PayeeMenus returns.
    for (MenuItem item : PayeeMenus(S("muMainOrderByEmployeeName"), S("Employee"))) {
        if (item.name == QLatin1String("muMainFilePrintSelectedRecord")) {
            items.push_back(item);
            // The aggregate print item goes right after Print Selected Record, keeping the two
            // print entries together; its caption ends with the form name, for example "Print
            // Aggregate Forms 3922".
            items.push_back({S("muMainFilePrintAggregateOptions"), S("Print Aggregate Forms ") + formName,
                             S("Ctrl+Alt+A"), 1, 9});
            continue;
        }
        // No TIN matching: the Missing TIN Register closes the reports.
        if (item.name == QLatin1String("muMainFileTINErrorReport"))
            continue;
        if (item.name == QLatin1String("muMainFileMissingTINReport"))
            item.flags |= entry::SeparatorAfter;
        else if (item.name == QLatin1String("muMainFileImportText"))
            item.caption = S("&ASCII Text File...");
        else if (item.name == QLatin1String("muMainFileImportRollForward"))
            item.caption = S("&Roll Forward Prior Year...");
        else if (item.name == QLatin1String("muMainFileImportAnotherClientsReturns"))
            item.caption = S("Another &Client's Returns...");
        else if (item.name == QLatin1String("muMainFileImportIRSTAX"))
            item.caption = S("&IRSTAX File...");
        items.push_back(item);
    }
    return items;
}

// Locate's exercise column shows the date through the picture the form passes, "mm/dd/yy" on the
// 3922.
entry::FrameDesc EmployeeFrame(const char* exercisedPicture)
{
    entry::FrameDesc f = PayeeFrame(S("muMainOrderByEmployeeName"), S("Employee's Name"), 15);
    f.locate = {{S("Counter"), 6, S("ID #")},
                {S("Name1"), 25, S("Employee's Name")},
                {S("Apartment"), 6, S("Apt.")},
                {S("OptionExercised"), 8, S("Exercised"), false, S(exercisedPicture)},
                {S("TIN"), 9, S("Taxpayer ID")},
                {S("Account"), 15, S("Account")},
                {S("Void"), 5, S("Void"), true},
                {S("Mag"), 5, S("EFile"), true},
                {S("Summary"), 5, S("1096"), true},
                {S("Printed"), 5, S("Print"), true}};
    // Three or four payer lines at 10 points, five or more at 8; fewer as they are.
    f.payer.memoPoints = {0, 0, 0, 10, 10, 8};
    return f;
}

// A field holding a value that does not parse as a valid date counts as missing, just like a null
// one.
bool NoDate(const db::Field& date) { return date.IsNull() || !date.AsDate().isValid(); }

// The first return of a window gets January 1 of the tax year in box 1;
// one after it the grant date kept from the last.
entry::Values NewOption(const db::Table& row, const db::Table*)
{
    entry::Values values = {{S("SharesTransferred"), 0.0}};
    // A date already in the row, such as one kept by KeptGrantDate, is left as it is.
    if (NoDate(row.FieldByName(S("OptionGranted"))))
        values.emplace_back(S("OptionGranted"), FirstDayOfYear());
    return values;
}

// A return without a grant date passes the zero date on, which is a date:
// the next new return shows it rather than January 1.
entry::Values KeptGrantDate(const db::Table& row, const db::Table*)
{
    const db::Field& granted = row.FieldByName(S("OptionGranted"));
    return {{S("OptionGranted"), NoDate(granted) ? rtl::ZeroDate() : granted.AsDate()}};
}

}  // namespace

void DescribeEmployeeForm(entry::FormDesc& d, const Issuer& issuer, const char* exercisedPicture)
{
    d.recipientNoun = S("employee");
    d.whatsThisItem = S("popupHelpCodes");
    d.records = &EmployeeRules();
    d.clientSize = QSize(748, 410);
    d.frameData = EmployeeFrame(exercisedPicture);
    // This line is appended, so on the 3922 it comes after the four title lines Desc3922 sets
    // before calling here.
    d.titleLines << S("(Rev. August 2013)");
    // Assigned, not appended: any boxes set before this call are dropped, so the form adds its own
    // afterwards.
    d.boxes = PayeeBoxes(kLeftColumn, S("EMPLOYEE'S ID Number"), S("EMPLOYEE'S name"));
    // The numbered boxes, a title of five lines beside the OMB box.
    constexpr int kTitleDrop = 3 * 17;
    // The title place is x 440, y 26, 140 by 104, ending at y 130, where the 3922's boxes 3 and 4
    // begin; kTitleDrop is 3 * 17 = 51.
    d.frame = PayeeFramePlaces(kLeftColumn, QRect(kColumn2, 26, kBoxWidth, 104),
                               {S(issuer.block), S(issuer.hint), S(issuer.federalId)}, kTitleDrop);
    // No W-9 request goes to an employee.
    std::erase_if(d.frame, [](const Place& place) { return place.control == QLatin1String("sbW9"); });
    // The engine names the payer's block and its TIN as the places do: the client's.
    for (Place& place : d.frame) {
        if (place.control == QLatin1String("bLocateFilers"))
            place.hint = S("Find all filers who issued a return to this employee|");
        else if (place.control == QLatin1String("pnPayer"))
            place.control = S("pnClientInformation");
        else if (place.control == QLatin1String("pnPayerFederalId"))
            place.control = S("pnClientFederalId");
    }
    d.frame.push_back({S("lbClientFederalId"), {}, {}});
    d.menus = EmployeeMenus(d.formName);
    d.clientClicks = {{S("memoClientInformation"), entry::ClientPage::General},
                      {S("lbTelephone"), entry::ClientPage::General}};
    d.verify.rules = {{entry::VerifyRule::Account}, {entry::VerifyRule::Negative}};
    // Box 1 and 2 of the totals' return show the zero date, not the grant date kept.
    d.totalsTexts = {{S("OptionGranted"), rtl::DateToStr(rtl::ZeroDate())},
                     {S("OptionExercised"), rtl::DateToStr(rtl::ZeroDate())}};
}

std::vector<Box> OptionDateBoxes(int left)
{
    return {DateBox("pnBox1", "1 Date option granted", QRect(left, 26, kBoxWidth, 52), "edDateOptionGranted",
                    "OptionGranted"),
            DateBox("pnBox2", "2 Date option exercised", QRect(left, 78, kBoxWidth, 52), "edDateOptionExercised",
                    "OptionExercised")};
}

const entry::RecordRulesDesc& EmployeeRules()
{
    // Built once from the recipient rules, with only the insert and post hooks replaced.
    static const entry::RecordRulesDesc rules = [] {
        entry::RecordRulesDesc r = entry::RecipientRules();
        r.afterInsert = NewOption;
        r.afterPost = KeptGrantDate;
        return r;
    }();
    return rules;
}

std::vector<entry::IrstaxColumn> OptionColumns()
{
    using Column = entry::IrstaxColumn;
    return {{Column::Date, S("OptionGranted"), 547, 8}, {Column::Date, S("OptionExercised"), 555, 8}};
}

void ReadOptionRecord(db::Table& returns, const IrstaxImport::Payee& payee, bool)
{
    if (!payee.payments)
        return;
    // The 547 and 555 passed here are the same positions OptionColumns gives the two dates.
    FilingParts::RequireRecordDate(returns, payee, S("OptionGranted"), 547, true);
    FilingParts::RequireRecordDate(returns, payee, S("OptionExercised"), 555, true);
    // For example, bytes "  125.5 " trim to "125.5" and store 125.5, while "abc" throws and ends
    // the import. A value that parses but is not finite throws as well.
    const QString shares = QString::fromLatin1(payee.bytes.sliced(563 - 1, 8)).trimmed();
    if (shares.isEmpty())
        return;
    bool number = false;
    const double value = shares.toDouble(&number);
    if (!number || !std::isfinite(value))
        throw rtl::Exception(QStringLiteral("'%1' is not a valid floating point value").arg(shares));
    returns.FieldByName(S("SharesTransferred")).SetAsFloat(value);
}

entry::ReturnFilesDesc OptionFiles(const char* ownExport, const char* ownPrintAndMail, const char* ownBackup)
{
    using ReturnFileColumns::Columns;
    // The backup's fixed tail already names SHARESTRANSFERRED, so a form's own backup list leaves
    // it out, as the 3922's does.
    return {ReturnFileColumns::AddressExport(),
            Columns("Email,NameControl,Account") + Columns(ownExport) +
                Columns("CreateDate,CreateUser,UpdateDate,UpdateUser,Printed,Summary,Mag,TaxpayerID"),
            Columns("CorrectedG,TaxpayerID,Name1,Name2,Street,Street2,Apartment,Foreign,Street3,City,State,Zip,ZipExt,"
                    "Account") + Columns(ownPrintAndMail),
            Columns("ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,TINTYPE,TIN,NAME1,NAME2,NAMECONTROL,"
                    "STREET,STREET2,STREET3,APARTMENT,CITY,STATE,ZIP,ZIPEXT,DELIVERYPOINT,ACCOUNT") +
                Columns(ownBackup) +
                Columns("CREATEDATE,CREATEUSER,UPDATEDATE,UPDATEUSER,BULKTINRESULT,BULKTINID,SHARESTRANSFERRED,EMAIL,"
                        "W9DATE,NOTES,CREATEDAY,UPDATEDAY,RGUID,B1DATE,B2DATE")};
}

// For example, {" A ", "", "B", " "} gives {"A", "B", "", ""}. If more than four entries are not
// blank, all of them are kept, since the padding loop only adds lines.
QStringList Box6Lines(const QStringList& others)
{
    QStringList lines;
    for (const QString& other : others)
        if (!other.trimmed().isEmpty())
            lines << other.trimmed();
    while (lines.size() < 4)
        lines << QString();
    return lines;
}

}  // namespace StockOptionParts
