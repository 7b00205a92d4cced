/*
 * Builds the 3922 window's description once and returns that same static on every call. Order
 * matters here. The title lines are set before DescribeEmployeeForm appends the revision line, and
 * that call also replaces d.boxes with the employee's boxes. So the option dates and the form's
 * own boxes are appended after it, and the filing, printing and report descriptors are attached
 * last.
 */
#include "forms/stockoptions/F3922Forms.h"

#include "forms/stockoptions/F3922Filing.h"
#include "forms/stockoptions/F3922Printing.h"
#include "forms/stockoptions/StockOptionReports.h"
#include "forms/stockoptions/StockOptionStatements.h"
#include "forms/stockoptions/StockOptionParts.h"

namespace StockOptionForms {

using namespace FormParts;

const entry::FormDesc& Desc3922()
{
    static const entry::FormDesc desc = [] {
        using namespace StockOptionParts;
        entry::FormDesc d;
        d.row = 22;
        d.className = S("Tql3922");
        d.designCaption = S("3922");
        d.formName = S("3922");
        d.typeOfReturn = S("Z");
        d.passwordColumn = S("PasswordZ");
        d.titleLines = {S("Transfer of Stock"), S("Acquired Through"), S("an ESPP Under"), S("Section 423(c)")};
        d.ombCaption = S("OMB No. 1545-2129");
        d.formLabel = S("3922");
        d.firstBox = S("edDateOptionGranted");
        DescribeEmployeeForm(d, {"CORPORATION'S name, street address, city, state, and ZIP code",
                                 "Click here to edit CORPORATION information|", "CORPORATION'S ID Number"},
                             "mm/dd/yy");

        // Boxes sit in two columns, at x 300 and 440, each 140 wide; box 8 spans both at 2 * 140 =
        // 280, from x 300 to 580.
        const int c1 = kColumn1, c2 = kColumn2, w = kBoxWidth;
        std::vector<Box> boxes = OptionDateBoxes(c1);
        // Rows stack without gaps: boxes 3 and 4 start at y 130 with height 52 and end at 182,
        // where boxes 5 and 6 start; 182 + 44 = 226 starts box 7, and 226 + 52 = 278 starts box 8.
        const std::vector<Box> own = {
            Amount("pnBox3", "3 Fair market value per share\non grant date", QRect(c1, 130, w, 52), "edFMVG", "FMVG"),
            Amount("pnBox4", "4 Fair market value per share\non exercise date", QRect(c2, 130, w, 52), "edFMVE",
                   "FMVE"),
            Amount("pnBox5", "5 Exercise price paid / share", QRect(c1, 182, w, 44), "edSharePrice", "SharePrice"),
            MakeBox(S("pnBox6"), S("6 No. of shares transferred"), QRect(c2, 182, w, 44),
                    {Edit(S("edShares"), S("SharesTransferred"), Kind::Integer)}),
            MakeBox(S("pnBox7"), S("7 Date legal title transferred"), QRect(c1, 226, w, 52),
                    {Edit(S("edLegalTitleTransferred"), S("TransferDate"), Kind::Date)}),
            Amount("pnBox8",
                   "8 Exercise price per share determined as if the option was\nexercised on the date shown in box 1",
                   QRect(c1, 278, 2 * w, 60), "edBox8", "SharePriceDetermined"),
        };
        // The form's own boxes go after the two date boxes, so the list keeps box order 1 to 8.
        boxes.insert(boxes.end(), own.begin(), own.end());
        d.boxes.insert(d.boxes.end(), boxes.begin(), boxes.end());

        // Box 8 is summed for the window, not reported on the 1096.
        d.totalsColumns = {S("FMVG"), S("FMVE"), S("SharePrice"), S("SharesTransferred"), S("SharePriceDetermined")};
        d.amountColumns = {S("FMVG"), S("FMVE"), S("SharePrice")};
        F3922Filing::Describe(d);
        F3922Printing::Describe(d);
        d.controlReport = StockOptionReports::ControlReport3922();
        d.registers = StockOptionReports::Register3922();
        d.aggregate = &StockOptionStatements::Statement3922();
        return d;
    }();
    return desc;
}

}  // namespace StockOptionForms
