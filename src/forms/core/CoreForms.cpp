/*
 * Builds the entry-window descriptions of the three core 1099 forms. Each accessor fills an
 * entry::FormDesc once, inside an immediately invoked lambda stored in a function-local static,
 * and returns it by reference. The lambda first sets names and captions. It then lays out the
 * boxes: the identity column from IdentityBoxes, then the amount boxes on a grid of two columns
 * (c1, c2) and a row table r[], then two state rows built by a loop over k = 1 and 2. Last it
 * points the description at the form's descriptors in the sibling Core* namespaces for printing,
 * e-filing, imports, roll-forward, return files, control reports and registers, and at the shared
 * RecipientRules.
 */
#include "forms/core/CoreForms.h"

#include "forms/core/CoreControlReport.h"
#include "forms/core/CoreEfile.h"
#include "forms/core/CoreGdiLayouts.h"
#include "forms/core/CoreIrstaxImport.h"
#include "forms/core/CoreRawLayouts.h"
#include "forms/core/CoreRegisters.h"
#include "forms/core/CoreReturnFiles.h"
#include "forms/core/CoreRollForward.h"
#include "forms/core/CoreTextImport.h"
#include "framework/entry/RecordRules.h"
#include "forms/shared/FormParts.h"

namespace CoreForms {


using namespace FormParts;

const entry::FormDesc& MiscDesc()
{
    // The lambda lets d be filled step by step while desc stays const; it runs only on the first
    // call.
    static const entry::FormDesc desc = [] {
        entry::FormDesc d;
        // The form-type row the window stands for: MISC 0, DIV 1, INT 2.
        d.row = 0;
        d.className = S("TqlMISC");
        d.designCaption = S("1099 MISC");
        d.formName = S("1099-MISC");
        d.typeOfReturn = S("A");
        d.passwordColumn = S("PasswordA");
        d.titleLines = {S("Miscellaneous"), S("Income")};
        d.ombCaption = S("OMB No. 1545-0115");
        d.formLabel = S("1099-MISC");
        d.clientSize = QSize(748, 487);
        d.firstBox = S("edRents");
        d.frameData = RecipientFrame(22);
        // The state combos name the payer's id for their state.
        d.frameData.stateIds[0].combo = S("coPayerState1");
        // Must match the combo name built for k = 2 in the state loop below.
        d.frameData.stateIds[1].combo = S("coPayerState2");

        // Two amount columns right of the identity column; the state rows
        // start at the identity column's right edge and run to the window's.
        const LeftColumn c{26, 130, 170, 226, 282, 322, 448, 40, 56};
        // c2 = c1 + w, so the two amount columns abut. Rows step by 40, except 226 to 282: boxes 9
        // and 10 are 56 high.
        const int c1 = 300, c2 = 440, w = 140;
        const int r[] = {26, 66, 106, 146, 186, 226, 282, 322, 362, 402};
        // The identity boxes come first in d.boxes; every amount and state box is appended after
        // them.
        d.boxes = IdentityBoxes(c, true, false, {});

        // Its 18x18 rect, at x 116, fits inside the 140-wide box 9 built below.
        Entry directSales = Edit("chDirectSalesIndicator", "DirectSalesIndicator", Kind::Check, 0, QRect(116, 36, 18, 18));
        // Boxes 11 and 12 are shaded, without an entry. Boxes 15a and 15b leave the grid for the
        // left side at r[8]: 148 wide from kLeft and from 152, and 80 high, so they cover both
        // state rows r[8] and r[9].
        const std::vector<Box> amounts = {
            Amount("pnRents", "1 Rents", QRect(c1, r[0], w, 40), "edRents", "Rents"),
            Amount("pnRoyalties", "2 Royalties", QRect(c1, r[1], w, 40), "edRoyalties", "Royalties"),
            Amount("pnOtherIncome", "3 Other income", QRect(c1, r[2], w, 40), "edOtherIncome", "Other"),
            Amount("pnFederal", "4 Federal income tax withheld", QRect(c2, r[2], w, 40), "edFederal", "Federal"),
            Amount("pnFishing", "5 Fishing boat proceeds", QRect(c1, r[3], w, 40), "edFishing", "Fishing"),
            Amount("pnMedical", "6 Medical and health care", QRect(c2, r[3], w, 40), "edMedical", "Medical"),
            Amount("pnNonemployee", "7 Nonemployee compensation", QRect(c1, r[4], w, 40), "edNonemployee", "Nonemployee"),
            Amount("pnSubstitute", "8 Substitute payments...", QRect(c2, r[4], w, 40), "edSubstitute", "Substitute"),
            MakeBox("pnDirectSales",
                    S("9 Payer made direct sales of\n$5000 or more of consumer\nproducts to a buyer\n(recipient) for resale =>"),
                    QRect(c1, r[5], w, 56), {directSales}, entry::Releasable | entry::FocusFill),
            Amount("pnCropInsurance", "10 Crop insurance proceeds ", QRect(c2, r[5], w, 56), "edCropInsurance", "CropInsurance"),
            Shaded("pnBox11", "11 ", QRect(c1, r[6], w, 40)),
            Shaded("pnBox12", "12", QRect(c2, r[6], w, 40)),
            Amount("pnExcessGolden", "13 Excess golden pararchute", QRect(c1, r[7], w, 40), "edExcessGolden",
                   "ExcessGoldenParachute"),
            Amount("pnAttorneyFees", "14 Gross proceeds to attorney", QRect(c2, r[7], w, 40), "edAttorneyFees",
                   "AttorneyFees"),
            Amount("pnBox15a", "15a Section 409A deferrals", QRect(kLeft, r[8], 148, 80), "edBox15a", "Box15a"),
            Amount("pnBox15b", "15b Section 409A income", QRect(152, r[8], 148, 80), "edBox15b", "Box15b"),
        };
        // Appending keeps the list order given above after the identity boxes.
        d.boxes.insert(d.boxes.end(), amounts.begin(), amounts.end());
        // k = 1 gives top r[8] = 362 and k = 2 gives r[9] = 402. Each state row runs combo
        // 300–350, ID 350–480, tax 480–612 and income 612–744, inside the 748 client width.
        for (int k : {1, 2}) {
            const int top = r[7 + k];
            // n puts k in place of %1: for k = 2, "coPayerState%1" becomes "coPayerState2". That
            // name must match the frameData.stateIds combo set above.
            const auto n = [k](const char* text) { return QString::fromLatin1(text).arg(k); };
            d.boxes.push_back(MakeBox(n("pnPayerState%1"), n("State %1"), QRect(c1, top, 50, 40),
                                      {StateCombo(n("coPayerState%1"), n("State%1"))}));
            // The payer's state number is bound as Kind::Label to PayerStateNNumber, not as an
            // editable amount.
            d.boxes.push_back(MakeBox(n("pnPayerState%1ID"), n("17 State #%1 ID number"), QRect(350, top, 130, 40),
                                      {Edit(n("dblbPayerState%1ID"), n("PayerState%1Number"), Kind::Label)},
                                      entry::Releasable | entry::Cream));
            d.boxes.push_back(Amount(n("pnState%1IncomeTax"), n("16 State %1 tax withheld"), QRect(480, top, 132, 40),
                                     n("edState%1IncomeTax"), n("State%1IncomeTax"), n("State #%1 withholding|")));
            d.boxes.push_back(Amount(n("pnState%1Income"), n("18 State %1 income"), QRect(612, top, 132, 40),
                                     n("edState%1Income"), n("State%1Income"), n("State #%1 income|")));
        }
        // The frame rectangle sits in column c2 and is 80 high, covering rows r[0] and r[1],
        // beside Rents and Royalties.
        d.frame = FramePlaces(c, QRect(c2, r[0], w, 80), 584, 160);
        d.menus = Menus("Another Client's Returns...", "IRSTAX File...", true);
        d.clientClicks = PayerClicks();
        // Adds a click on the pnPayer panel that opens the General client page, on top of the
        // common payer clicks.
        d.clientClicks.push_back({S("pnPayer"), entry::ClientPage::General});

        // A subset of the amount boxes. Federal is kept apart in federalColumn, and 15a, 15b and
        // the state amounts are not listed.
        d.amountColumns = {S("Rents"), S("Royalties"), S("Other"), S("Fishing"), S("Medical"), S("Nonemployee"),
                           S("Substitute"), S("CropInsurance"), S("ExcessGoldenParachute"), S("AttorneyFees")};
        d.federalColumn = S("Federal");
        d.column1096 = 71;
        // printing: Print Forms command
        d.printFormType = S("1099-MISC"); d.printOffsetRow = 0; d.printInstructionsColumn = S("SuppressInstructionsA");
        // printing: dot-matrix and PCL layouts
        d.rawLayouts = &MiscRawLayouts();
        // printing: Windows-driver tokens and data-only layouts
        d.gdiLayout = &CoreGdiLayouts::Misc();
        d.printGeometry = &CoreGdiLayouts::MiscGeometry();
        // electronic filing: Electronic Reporting command
        d.efile = &CoreEfile::Misc();
        // All three forms share the same recipient record rules.
        d.records = &entry::RecipientRules();
        d.textImport = CoreTextImport::Misc();
        d.irstaxImport = CoreIrstaxImport::Misc();
        d.rollForward = CoreRollForward::Misc();
        d.returnFiles = CoreReturnFiles::Misc();
        d.controlReport = CoreControlReport::Misc();
        d.registers = CoreRegisters::Misc();
        return d;
    }();
    return desc;
}

const entry::FormDesc& IntDesc()
{
    static const entry::FormDesc desc = [] {
        entry::FormDesc d;
        d.row = 2;
        d.className = S("TqlINT");
        d.designCaption = S("1099 INT");
        d.formName = S("1099-INT");
        d.typeOfReturn = S("6");
        d.passwordColumn = S("Password6");
        d.titleLines = {S("Interest Income")};
        d.ombCaption = S("OMB No. 1545-0112");
        d.formLabel = S("1099-INT");
        d.clientSize = QSize(770, 419);
        d.firstBox = S("edInterestIncome");
        d.frameData = RecipientFrame(25);

        const LeftColumn c{26, 126, 166, 222, 278, 318, 358, 40, 56};
        // With h = 38, r[k] = 26 + 38k, so r[8] = 330 and r[9] = 368. The last row ends at 406,
        // inside the 419 client height.
        const int c1 = 300, c2 = 444, w = 144, h = 38;
        int r[10];
        for (int k = 0; k < 10; ++k)
            r[k] = 26 + k * h;
        d.boxes = IdentityBoxes(c, false, true, {});

        // The RTN box is client text bound to the RTN column, not a recipient amount. Boxes 2 and
        // 3 are 2 * w = 288 wide and span both columns. CUSIP drops to r[9] in column c1.
        const std::vector<Box> amounts = {
            MakeBox("pnClientRTN", S("Payer's RTN (optional)"), QRect(c1, r[0], w, h),
                    {Edit("dbtextClientRTN", "RTN", Kind::ClientText)}, entry::Cream),
            Amount("pnInterestIncome", "1 Interest income", QRect(c1, r[1], w, h), "edInterestIncome", "InterestIncome"),
            Amount("pnEarly", "2 Early withdrawal penalty ", QRect(c1, r[2], 2 * w, h), "edEarly", "Early"),
            Amount("pnInterestOnBonds", "3 Interest on U.S. Savings Bonds and Treas. obligations", QRect(c1, r[3], 2 * w, h),
                   "edInterestOnBonds", "InterestOnBonds"),
            Amount("pnFederal", "4 Federal income tax withheld", QRect(c1, r[4], w, h), "edFederal", "Federal"),
            Amount("pnInvestment", "5 Investment expenses", QRect(c2, r[4], w, h), "edInvestment", "Investment"),
            Amount("pnForeignTax", "6 Foreign tax paid", QRect(c1, r[5], w, h), "edForeignTax", "ForeignTax"),
            MakeBox("pnForeignCountry", S("7 Foreign country or US poss"), QRect(c2, r[5], w, h),
                    {Upper("edForeignCountry", "ForeignCountry")}),
            Amount("pnTaxExempt", "8 Tax-exempt interest", QRect(c1, r[6], w, h), "edTaxExempt", "TaxExempt"),
            Amount("pnPrivateActivity", "9 Private activity bond interest", QRect(c2, r[6], w, h), "edPrivateActivity",
                   "PrivateActivity"),
            Amount("pnMarket", "10 Market discount", QRect(c1, r[7], w, h), "edMarket", "MarketDiscount"),
            Amount("pnBond", "11 Bond premium", QRect(c2, r[7], w, h), "edBond", "BondPremium"),
            MakeBox("pnCUSIP", S("12 Tax-exempt bond CUSIP"), QRect(c1, r[9], w, h), {Upper("edCUSIP", "CUSIP")}),
        };
        // The shaded box pushed next sits at c1, r[8], between box 10 and CUSIP.
        d.boxes.insert(d.boxes.end(), amounts.begin(), amounts.end());
        // The shaded corner is no stop of the tab; it stands before the states for the eye only.
        d.boxes.push_back(Shaded("pnShaded", "", QRect(c1, r[8], w, h)));
        // States use column c2 at r[8] and r[9], beside the shaded box and CUSIP. Each row runs
        // combo 444–490, ID 490–640 and tax 640–766, inside the 770 width. There is no state
        // income box.
        for (int k : {1, 2}) {
            const int top = r[7 + k];
            const auto n = [k](const char* text) { return QString::fromLatin1(text).arg(k); };
            d.boxes.push_back(MakeBox(n("pnPayerState%1"), n("State%1"), QRect(c2, top, 46, h),
                                      {StateCombo(n("coPayerState%1"), n("State%1"))}));
            d.boxes.push_back(MakeBox(n("pnPayerState%1ID"), n("State #%1 ID number"), QRect(490, top, 150, h),
                                      {Edit(n("dblbPayerState%1ID"), n("PayerState%1Number"), Kind::Label)},
                                      entry::Releasable | entry::Cream));
            d.boxes.push_back(Amount(n("pnState%1Tax"), n("State #%1 tax withheld"), QRect(640, top, 126, h),
                                     n("edState%1Tax"), n("State%1Tax")));
        }
        // The frame rectangle is 2h = 76 high at c2, right of the RTN box and box 1.
        d.frame = FramePlaces(c, QRect(c2, r[0], w, 2 * h), 592, 174);
        d.menus = Menus("Another Client's Returns...", "IRSTAX file...", false);
        d.clientClicks = PayerClicks();
        // A click on the RTN edit opens the RTN client page.
        d.clientClicks.push_back({S("dbtextClientRTN"), entry::ClientPage::RTN});

        // Only five of the amount boxes are listed; Federal goes to federalColumn.
        d.amountColumns = {S("InterestIncome"), S("InterestOnBonds"), S("TaxExempt"), S("MarketDiscount"),
                           S("BondPremium")};
        d.federalColumn = S("Federal");
        d.column1096 = 59;
        // printing: Print Forms command
        d.printFormType = S("1099-INT"); d.printOffsetRow = 2;
        // printing: dot-matrix and PCL layouts
        d.rawLayouts = &IntRawLayouts();
        // printing: Windows-driver tokens and data-only layouts
        d.gdiLayout = &CoreGdiLayouts::Int();
        d.printGeometry = &CoreGdiLayouts::IntGeometry();
        // electronic filing: Electronic Reporting command
        d.efile = &CoreEfile::Int();
        d.records = &entry::RecipientRules();
        d.textImport = CoreTextImport::Int();
        d.irstaxImport = CoreIrstaxImport::Int();
        d.rollForward = CoreRollForward::Int();
        d.returnFiles = CoreReturnFiles::Int();
        d.controlReport = CoreControlReport::Int();
        d.registers = CoreRegisters::Int();
        return d;
    }();
    return desc;
}

const entry::FormDesc& DivDesc()
{
    static const entry::FormDesc desc = [] {
        entry::FormDesc d;
        d.row = 1;
        d.className = S("TqlDIVI");
        d.designCaption = S("1099 DIV");
        d.formName = S("1099-DIV");
        d.typeOfReturn = S("1");
        d.passwordColumn = S("Password1");
        d.titleLines = {S("Dividends and"), S("Distributions")};
        d.ombCaption = S("OMB No. 1545-0110");
        d.formLabel = S("1099-DIV");
        d.clientSize = QSize(769, 464);
        d.firstBox = S("edOrdinary");
        d.frameData = RecipientFrame(25);

        const LeftColumn c{26, 140, 178, 234, 290, 366, 404, 38, 56};
        // Same 38-pixel grid as INT, with eleven rows: r[9] = 368 and r[10] = 406, and the last
        // row ends at 444 within the 464 height.
        const int c1 = 300, c2 = 444, w = 144, h = 38;
        int r[11];
        for (int k = 0; k < 11; ++k)
            r[k] = 26 + k * h;
        d.boxes = IdentityBoxes(
            c, false, true, S("*[[#,&,@][*[?]]*[{#[*?], ,.,;,,;;,:,;[,;],(,),}]]"));

        // Row r[5] holds only Investment, in column c2; its c1 slot is filled by a shaded box
        // after the states. The foreign country box carries a hint string besides its Releasable
        // flag.
        const std::vector<Box> amounts = {
            Amount("pnOrdinary", "1a Total ordinary dividends", QRect(c1, r[0], w, h), "edOrdinary", "Ordinary"),
            Amount("pnQualifiedDividends", "1b Qualified dividends", QRect(c1, r[1], w, h), "edQualifiedDividends",
                   "QualifiedDividends"),
            Amount("pnCapital", "2a Total capital gain distr.", QRect(c1, r[2], w, h), "edCapital", "Capital"),
            Amount("pnS1250", "2b Unrecap. Sec. 1250 gain", QRect(c2, r[2], w, h), "edS1250", "S1250"),
            Amount("pnS1202", "2c Section 1202 gain", QRect(c1, r[3], w, h), "edS1202", "S1202"),
            Amount("pnCollectibles", "2d Collectibles (28%) gain", QRect(c2, r[3], w, h), "edCollectibles", "Collectibles"),
            Amount("pnNondividend", "3 Nondividend distributions", QRect(c1, r[4], w, h), "edNondividend", "Nondividend"),
            Amount("pnFederal", "4 Federal income tax withheld", QRect(c2, r[4], w, h), "edFederal", "Federal"),
            Amount("pnInvestment", "5 Investment expenses", QRect(c2, r[5], w, h), "edInvestment", "Investment"),
            Amount("pnForeignTax", "6 Foreign tax paid", QRect(c1, r[6], w, h), "edForeignTax", "ForeignTax"),
            MakeBox("pnForeignCountry", S("7 Foreign country or US poss."), QRect(c2, r[6], w, h),
                    {Upper("edForeignCountry", "ForeignCountry")}, entry::Releasable,
                    S("Leave this box blank if a regulated investment company reported the foreign tax in box 6.|")),
            Amount("pnCash", "8 Cash liquidation distr.", QRect(c1, r[7], w, h), "edCash", "Cash"),
            Amount("pnNonCash", "9 Noncash liquidation distr.", QRect(c2, r[7], w, h), "edNonCash", "NonCash"),
            Amount("pnExempt", "10 Exempt-interest dividends", QRect(c1, r[8], w, h), "edExempt", "Exempt"),
            Amount("pnPrivate", "11 Specified private activity...", QRect(c2, r[8], w, h), "edPrivate", "Private"),
        };
        d.boxes.insert(d.boxes.end(), amounts.begin(), amounts.end());
        // top is r[9], then r[10]. The three boxes run 300–350, 350–470 and 470–588, and 588 is c2
        // + w, so each state row spans exactly both amount columns.
        for (int k : {1, 2}) {
            const int top = r[8 + k];
            const auto n = [k](const char* text) { return QString::fromLatin1(text).arg(k); };
            d.boxes.push_back(MakeBox(n("pnPayerState%1"), n("12 ST #%1"), QRect(c1, top, 50, h),
                                      {StateCombo(n("coPayerState%1"), n("State%1"))}));
            d.boxes.push_back(MakeBox(n("pnPayerState%1ID"), n("13 State #%1 ID number"), QRect(350, top, 120, h),
                                      {Edit(n("dblbPayerState%1ID"), n("PayerState%1Number"), Kind::Label)},
                                      entry::Releasable | entry::Cream));
            d.boxes.push_back(Amount(n("pnState%1Tax"), n("14 State #%1 tax withheld"), QRect(470, top, 118, h),
                                     n("edState%1Tax"), n("State%1Tax")));
        }
        // The areas of the paper form without an entry.
        d.boxes.push_back(Shaded("pnShaded", "", QRect(c1, r[5], w, h)));
        // One identity row below the city row, as wide as the left column, shaded because the
        // paper form has no entry there.
        d.boxes.push_back(Shaded("pnShadedRow", "", QRect(kLeft, c.cityTop + c.rowHeight, kLeftWidth, c.rowHeight)));
        d.frame = FramePlaces(c, QRect(c2, r[0], w, 2 * h), 592, 173);
        d.menus = Menus("Another Client's Returns", "IRSTAX File...", false);
        d.clientClicks = PayerClicks();
        // Only the place whose control is lbTelephone gets the new caption; if none matches, the
        // frame is left as built.
        for (Place& place : d.frame)
            if (place.control == QLatin1String("lbTelephone"))
                place.caption = S("Telephone: ");

        // Six of the amount boxes; Federal is kept apart again.
        d.amountColumns = {S("Ordinary"), S("Capital"), S("Nondividend"), S("Cash"), S("NonCash"), S("Exempt")};
        d.federalColumn = S("Federal");
        d.column1096 = 47.25;
        // 1b must not exceed 1a, nor 2b, 2c or 2d exceed 2a: checked before a post and by Verify, in this order.
        d.boxLimits = {{S("QualifiedDividends"), S("Ordinary"), 1062},
                       {S("S1250"), S("Capital"), 1065},
                       {S("S1202"), S("Capital"), 1066},
                       {S("Collectibles"), S("Capital"), 1070}};
        // printing: Print Forms command
        d.printFormType = S("1099-DIV"); d.printOffsetRow = 1;
        // printing: dot-matrix and PCL layouts
        d.rawLayouts = &DivRawLayouts();
        // printing: Windows-driver tokens and data-only layouts
        d.gdiLayout = &CoreGdiLayouts::Div();
        d.printGeometry = &CoreGdiLayouts::DivGeometry();
        // electronic filing: Electronic Reporting command
        d.efile = &CoreEfile::Div();
        d.records = &entry::RecipientRules();
        d.textImport = CoreTextImport::Div();
        d.irstaxImport = CoreIrstaxImport::Div();
        d.rollForward = CoreRollForward::Div();
        d.returnFiles = CoreReturnFiles::Div();
        d.controlReport = CoreControlReport::Div();
        d.registers = CoreRegisters::Div();
        return d;
    }();
    return desc;
}

}  // namespace CoreForms
