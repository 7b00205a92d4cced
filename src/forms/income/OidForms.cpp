/*
 * Builds the 1099-OID window's FormDesc once and registers a factory for the window. OidDesc lays
 * out the identity boxes, boxes 1 to 9 and two payer-state rows. It also wires in the control
 * report, the register and the frame. Then it lets OidFiles and OidPrinting add the file and print
 * descriptors. OidFrame and DescriptionBox supply the frame and box 7. RegisterOid evaluates
 * OidDesc, building the description on the first call, before the factory is handed to the
 * registry.
 */
#include "forms/income/OidForms.h"

#include "forms/income/FmOID.h"
#include "forms/income/OidFiles.h"
#include "forms/income/OidPrinting.h"
#include "forms/income/OidReports.h"
#include "forms/income/ROidReg.h"
#include "forms/shared/FormParts.h"
#include "framework/entry/EntryWindowRegistry.h"
#include "framework/entry/RecordRules.h"

namespace IncomeForms {

using namespace FormParts;

namespace {

entry::FrameDesc OidFrame()
{
    entry::FrameDesc f = RecipientFrame(25);
    f.stateIds[0].combo = S("coPayerState1");
    f.stateIds[1].combo = S("coPayerState2");
    return f;
}

// Box 7: three lines of the description, one below the other.
Box DescriptionBox(QRect place)
{
    // Each line sits inside the box at x 3, is 18 high, and is as wide as the box less 6. The tops
    // are 13, 31 and 49, so the third line ends at 67. The names run from edDescription1, bound to
    // Description1, through edDescription3.
    std::vector<Entry> lines;
    for (int k = 1; k <= 3; ++k)
        lines.push_back(Upper(QStringLiteral("edDescription%1").arg(k), QStringLiteral("Description%1").arg(k),
                              QRect(3, 13 + (k - 1) * 18, place.width() - 6, 18)));
    return MakeBox(S("pnDescription"), S("7 Description"), place, lines);
}

}  // namespace

const entry::FormDesc& OidDesc()
{
    static const entry::FormDesc desc = [] {
        entry::FormDesc d;
        d.row = 4;
        d.className = S("TqlOID");
        d.designCaption = S("1099 OID");
        d.formName = S("1099-OID");
        d.typeOfReturn = S("D");
        d.passwordColumn = S("PasswordD");
        d.titleLines = {S("Original Issue"), S("Discount")};
        d.ombCaption = S("OMB No. 1545-0117");
        d.formLabel = S("1099-OID");
        d.clientSize = QSize(770, 419);
        d.firstBox = S("edOriginal");
        d.records = &entry::RecipientRules();
        d.controlReport = OidReports::ControlReport();
        d.registers = ROidReg::Register();
        d.frameData = OidFrame();

        // The recipient in the left column (its e-mail a box of its own);
        // boxes 1 to 9 in two columns right of it, box 7 across both; the
        // two state rows below them.
        const LeftColumn c{26, 126, 166, 222, 278, 318, 358, 40, 56};
        // c2 = 300 + 144, so the second column starts exactly where the first one ends.
        const int c1 = 300, c2 = 444, w = 144, h = 38;
        d.boxes = IdentityBoxes(c, true, true, {});

        // Box 1's caption runs on to the year on a line of its own.
        Entry forYear = Edit("lbOriginalYear", {}, Kind::Static, 0, QRect(6, 12, 80, 11));
        forYear.checkCaption = S("for 2014");
        // Worked rows: r1 = 26. r2 = 26 + 38 + 8 = 72, because box 1 is 8 taller to hold its year
        // line. Then r3 = 110, r4 = 148 and r5 = 186. r6 = 186 + 66 = 252, below box 7. r7 = 252 +
        // 46 = 298, because boxes 8 and 9 are also h + 8 high.
        const int r1 = 26, r2 = r1 + h + 8, r3 = r2 + h, r4 = r3 + h, r5 = r4 + h, r6 = r5 + 66, r7 = r6 + h + 8;
        const std::vector<Box> boxes = {
            MakeBox(S("pnOriginal"), S("1 Original issue discount "), QRect(c1, r1, w, h + 8),
                    {forYear, Edit("edOriginal", "Original")}),
            Amount("pnOther", "2 Other periodic interest", QRect(c1, r2, w, h), "edOther", "Other"),
            Amount("pnEarly", "3 Early withdrawal penalty ", QRect(c1, r3, w, h), "edEarly", "Early"),
            Amount("pnFederal", "4 Federal income tax withheld", QRect(c2, r3, w, h), "edFederal", "Federal"),
            Amount("pnMarketDiscount", "5 Market discount", QRect(c1, r4, w, h), "edMarketDiscount", "MarketDiscount"),
            Amount("pnAcquisition", "6 Acquisition premium", QRect(c2, r4, w, h), "edAcquisition", "AcquisitionPremium"),
            DescriptionBox(QRect(c1, r5, 2 * w, 66)),
            Amount("pnOriginalUS", "8 Original issue discount on U.S.\nTreasury obligations", QRect(c1, r6, w, h + 8),
                   "edOriginalUS", "OriginalUS"),
            Amount("pnInvestment", "9 Investment expenses", QRect(c2, r6, w, h + 8), "edInvestment", "Investment"),
        };
        // The new boxes are appended after the identity boxes, which stay at the front of d.boxes.
        d.boxes.insert(d.boxes.end(), boxes.begin(), boxes.end());
        // The state rows with the form's own captions.
        for (int k : {1, 2}) {
            // State 1's row is at y 298 and state 2's at 336. row[0] to row[2] are relabeled, so
            // PayerStateRow must return at least three boxes. With k = 2 the first caption reads
            // "10 ST#2".
            std::vector<Box> row = PayerStateRow(k, c1, r7 + (k - 1) * h, h, 10, 11, 12);
            row[0].caption = QStringLiteral("10 ST#%1").arg(k);
            row[1].caption = QStringLiteral("11 State ID #%1 number").arg(k);
            row[2].caption = QStringLiteral("12 State #%1 tax withheld").arg(k);
            d.boxes.insert(d.boxes.end(), row.begin(), row.end());
        }
        // The frame's rectangle is x 444, y 26, 144 wide and r3 - r1 = 84 high. That is the column
        // to the right of boxes 1 and 2, above box 4.
        d.frame = FramePlaces(c, QRect(c2, r1, w, r3 - r1), 592, 174);
        d.menus = Menus("Another Client's Returns...", "IRSTAX File...", false);
        d.clientClicks = PayerClicks();

        // Totals sum every box; the 1096 reports boxes 1, 2, 5, 6 and 8, and
        // box 4 as tax withheld.
        d.amountColumns = {S("Original"), S("Other"), S("MarketDiscount"), S("AcquisitionPremium"), S("OriginalUS")};
        d.federalColumn = S("Federal");
        // The two Describe calls set different members of d, so their order does not change the
        // result.
        OidFiles::Describe(d);
        OidPrinting::Describe(d);
        return d;
    }();
    return desc;
}

void RegisterOid() { EntryWindowRegistry::Instance().Register(OidDesc(), [] { return new TqlOID; }); }

}  // namespace IncomeForms
