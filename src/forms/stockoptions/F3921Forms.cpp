/*
 * Assembles the 3921 window's description once. It starts from the shared employee frame, then
 * adds the option date boxes and the form's own boxes 3 to 6, the totals and amount columns, and
 * the filing, printing, report, register and statement descriptors from their own files. The
 * return rules extend the employee rules with four calculated 25-character Description fields.
 * Descriptions fills those fields from the four Other lines through Box6Lines.
 */
#include "forms/stockoptions/F3921Forms.h"

#include "forms/stockoptions/F3921Filing.h"
#include "forms/stockoptions/F3921Printing.h"
#include "forms/stockoptions/StockOptionReports.h"
#include "forms/stockoptions/StockOptionStatements.h"
#include "forms/stockoptions/StockOptionParts.h"
#include "platform/db/Table.h"

namespace StockOptionForms {

using namespace FormParts;

namespace {

const char* const kOthers[] = {"Other1", "Other2", "Other3", "Other4"};

// Reads the four stored Other lines and takes lines[0] to lines[3] of Box6Lines' result by index,
// so that result must hold at least four lines. They become Description1 to Description4.
entry::Values Descriptions(const db::Table& row, const db::Table*)
{
    QStringList others;
    for (const char* column : kOthers)
        others << row.FieldByName(QLatin1String(column)).AsString();
    const QStringList lines = Box6Lines(others);
    entry::Values values;
    for (int k = 0; k < 4; ++k)
        values.emplace_back(QStringLiteral("Description%1").arg(k + 1), lines[k]);
    return values;
}

}  // namespace

const entry::RecordRulesDesc& Rules3921()
{
    static const entry::RecordRulesDesc rules = [] {
        entry::RecordRulesDesc r = StockOptionParts::EmployeeRules();
        r.calculated = {{"Description1", db::FieldType::String, 25},
                        {"Description2", db::FieldType::String, 25},
                        {"Description3", db::FieldType::String, 25},
                        {"Description4", db::FieldType::String, 25}};
        r.calc = Descriptions;
        return r;
    }();
    return rules;
}

const entry::FormDesc& Desc3921()
{
    static const entry::FormDesc desc = [] {
        using namespace StockOptionParts;
        entry::FormDesc d;
        d.row = 21;
        d.className = S("Tql3921");
        d.designCaption = S("3921");
        d.formName = S("3921");
        d.typeOfReturn = S("N");
        d.passwordColumn = S("PasswordN");
        d.titleLines = {S("Exercise of an"), S("Incentive Stock"), S("Option Under"), S("Section 422(b)")};
        d.ombCaption = S("OMB No. 1545-2129");
        d.formLabel = S("3921");
        d.firstBox = S("edDateOptionGranted");
        DescribeEmployeeForm(d, {"TRANSFEROR'S name, street address, city, state, and ZIP code",
                                 "Click here to edit TRANSFEROR information|", "TRANSFEROR'S ID Number"},
                             "mm/dd/yyyy");
        // This is set after DescribeEmployeeForm, so these rules stand even if that call filled
        // records.
        d.records = &Rules3921();

        const int c1 = kColumn1, c2 = kColumn2, w = kBoxWidth;
        std::vector<Box> boxes = OptionDateBoxes(c1);
        // The boxes stack without gaps in column c1: box 3 spans 130 to 182, box 5 spans 182 to
        // 226, and box 6 runs from 226 for 140 pixels across both columns (2 * w).
        Box box5 = MakeBox(S("pnBox5"), S("5 No. of shares transferred"), QRect(c1, 182, w, 44),
                           {Edit(S("edShares"), S("SharesTransferred"), Kind::Integer)});
        // Line k's top is 28 + (k - 1) * 20, giving 28, 48, 68 and 88, so the fourth 18-pixel line
        // ends at 106, inside box 6's 140. A width of 2 * w - 6 at x 3 leaves three pixels on each
        // side.
        const auto other = [w](int k) {
            return Upper(QStringLiteral("edOther%1").arg(k), QStringLiteral("Other%1").arg(k),
                         QRect(3, 28 + (k - 1) * 20, 2 * w - 6, 18));
        };
        const std::vector<Box> own = {
            Amount("pnBox3", "3 Exercise price per share", QRect(c1, 130, w, 52), "edSharePrice", "SharePrice"),
            Amount("pnBox4", "4 Fair market value per share\non exercise date", QRect(c2, 130, w, 52), "edFMV", "FMV"),
            box5,
            MakeBox(S("pnBox6"),
                    S("6 If other than TRANSFEROR, name, address, and EIN of\n"
                      "corporation whose stock is being transferred"),
                    QRect(c1, 226, 2 * w, 140), {other(1), other(2), other(3), other(4)}),
        };
        boxes.insert(boxes.end(), own.begin(), own.end());
        // The date boxes and boxes 3 to 6 go after whatever the employee description already put
        // in d.boxes.
        d.boxes.insert(d.boxes.end(), boxes.begin(), boxes.end());

        d.totalsColumns = {S("SharePrice"), S("FMV"), S("SharesTransferred")};
        d.amountColumns = {S("SharePrice"), S("FMV")};
        F3921Filing::Describe(d);
        F3921Printing::Describe(d);
        d.controlReport = StockOptionReports::ControlReport3921();
        d.registers = StockOptionReports::Register3921();
        d.aggregate = &StockOptionStatements::Statement3921();
        return d;
    }();
    return desc;
}

}  // namespace StockOptionForms
