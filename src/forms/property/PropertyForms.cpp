#include "forms/property/PropertyForms.h"

#include "forms/property/AFiling.h"
#include "forms/property/APrinting.h"
#include "forms/property/BFiles.h"
#include "forms/property/BPrintLayouts.h"
#include "forms/property/BRecordRules.h"
#include "forms/property/BReports.h"
#include "forms/property/PropertyParts.h"
#include "forms/shared/FormParts.h"


namespace PropertyForms {

using namespace FormParts;

const entry::RecordRulesDesc& ARules()
{
    static const entry::RecordRulesDesc rules = entry::RecipientRules();
    return rules;
}

namespace {

entry::FrameDesc AFrame()
{
    return PropertyParts::DatedPayeeFrame(S("muMainOrderByBorrowerName"), S("Borrower's Name"), 20,
                                          {S("edAcquired"), S("Acquired"), S("Date of lender's acquisition"), 1040});
}

}  // namespace

const entry::FormDesc& ADesc()
{
    static const entry::FormDesc desc = [] {
        entry::FormDesc d;
        d.row = 6;
        d.className = S("TqlA");
        d.designCaption = S("1099-A");
        d.formName = S("1099-A");
        d.typeOfReturn = S("4");
        d.passwordColumn = S("Password4");
        d.titleLines = {S("Acquisition or"), S("Abandonment of"), S("Secured Property")};
        d.ombCaption = S("OMB No. 1545-0877");
        d.formLabel = S("1099-A");
        d.clientSize = QSize(742, 375);
        d.firstBox = S("edAcquired");
        d.recipientNoun = S("borrower");
        d.records = &ARules();
        d.frameData = AFrame();

        // The borrower in the left column; boxes 1 to 6 in two columns right
        // of it, box 6 across both; the title column at the right.
        // Rows of 38 and 54 pixels: the e-mail line fits above the window's bottom.
        const LeftColumn c{26, 130, 168, 222, 276, 314, 352, 38, 54};
        const int c1 = 300, c2 = 440, w = 140, h = 40;
        d.boxes = PropertyParts::PayeeBoxes(c, S("BORROWER'S ID Number"), S("BORROWER'S name"));

        Entry acquired = Edit("edAcquired", "Acquired", Kind::Date);
        // The check box's words stand beside it in the captions' small type: at
        // the boxes' own they would run past the box.
        Entry liable = Edit("chResponsible", "Responsible", Kind::Check, 0, QRect(4, 30, 18, 18));
        Entry liableWords = Edit("lbResponsible", {}, Kind::Static, 0, QRect(24, 33, w - 28, 14));
        liableWords.checkCaption = S("Yes (if no, do not check)");
        const std::vector<Box> boxes = {
            MakeBox("pnAcquired", S("1 Date of lender's acquisition"), QRect(c1, 26, w, h), {acquired}),
            Amount("pnBalance", "2 Balance of principal out...", QRect(c1, 106, w, h), "edBalance", "Balance"),
            Amount("pnFairMarket", "4 Fair market value ", QRect(c1, 146, w, 56), "edFairMarket", "FairMarket"),
            MakeBox("pnResponsible", S("5 Was borrower personally liable\nfor repayment of the debt?"),
                    QRect(c2, 146, w, 56), {liable, liableWords}, entry::Releasable | entry::FocusFill),
            MakeBox("pnDescription", S("6 Description of property"), QRect(c1, 202, 2 * w, 56),
                    {Upper("edDescription1", "Description1", QRect(3, 13, 2 * w - 6, 18)),
                     Upper("edDescription2", "Description2", QRect(3, 33, 2 * w - 6, 18))}),
        };
        d.boxes.insert(d.boxes.end(), boxes.begin(), boxes.end());
        // The areas of the paper form without an entry: beside the lender and box 3.
        d.boxes.push_back(Shaded("pnShaded", "", QRect(c1, 66, w, h)));
        d.boxes.push_back(Shaded("pnBox3", "", QRect(c2, 106, w, h)));
        // The title has three lines: the right column below it moves down by one.
        d.frame = PropertyParts::PayeeFramePlaces(
            c, QRect(c2, 26, w, 2 * h),
            {S("LENDER'S name, street address, city, state, ZIP code, and telephone number"),
             S("Click here to edit LENDER information|"), S("LENDER'S Federal ID Number")},
            12);
        d.menus = PropertyParts::PayeeMenus(S("muMainOrderByBorrowerName"), S("Borrower Name"));
        d.clientClicks = PropertyParts::PayeeClicks();
        // The 1096 of the 1099-A reports no money: both of its totals stay zero.
        d.amountColumns = {};
        d.federalColumn = {};
        AFiling::Describe(d);
        APrinting::Describe(d);
        return d;
    }();
    return desc;
}

const entry::RecordRulesDesc& BRules() { return BRecordRules::Rules(); }

const entry::FormDesc& BDesc()
{
    static const entry::FormDesc desc = [] {
        entry::FormDesc d;
        d.row = 7;
        d.className = S("TqlB");
        d.designCaption = S("1099-B");
        d.formName = S("1099-B");
        d.typeOfReturn = S("B");
        d.passwordColumn = S("PasswordB");
        d.titleLines = {S("Proceeds From"), S("Broker and"), S("Barter Exchange"), S("Transactions")};
        d.ombCaption = S("OMB No. 1545-0715");
        d.formLabel = S("1099-B");
        d.clientSize = QSize(770, 584);
        d.firstBox = S("co8949");
        d.records = &BRules();
        d.frameData = RecipientFrame(20, 20);
        d.frameData.stateIds[0].combo = S("coPayerState1");
        d.frameData.stateIds[1].combo = S("coPayerState2");
        d.frameData.dateRanges = {{S("edAcquisition"), QDate(), BFiles::kLatestDate},
                                  {S("edDisposition"), QDate(), BFiles::kLatestDate}};
        for (const char* control : {"edAcquisition", "edDisposition"})
            d.frameData.dateFormats.push_back(
                {S(control), S("mm/dd/yyyy"), 0, BFiles::kFirstListYear, BFiles::kLatestDate.year()});

        // The left column as 1099-DIV has it, the CUSIP number in the row
        // between the city and the account.
        const LeftColumn c{26, 140, 178, 234, 290, 366, 404, 38, 56};
        const int c1 = 300, c2 = 444, w = 144, h = 38;
        // Rows 9 and 10 (boxes 8 to 11) are taller for their two-line captions.
        const int tall = 10;
        int r[14];
        for (int k = 0; k < 14; ++k)
            r[k] = 26 + k * h + (k > 9 ? tall : 0) + (k > 10 ? tall : 0);
        d.boxes = IdentityBoxes(c, false, true, {});

        Entry form8949 = Edit("co8949", "CB8949", Kind::List, entry::UpperCase | entry::WhatsThis);
        form8949.items = S(",A,B,D,E,X");
        Entry code = Edit("coCode", "Code", Kind::List, entry::UpperCase | entry::WhatsThis);
        code.items = S(",W,C,D");
        const auto check = [](const char* control, const char* column, const char* caption, QRect place) {
            Entry e = Edit(control, column, Kind::Check, 0, place);
            e.checkCaption = S(caption);
            return e;
        };
        const QString loss = S("Enter losses as a negative number|");
        // The two boxes of a pair stand one above the other in a box two rows high.
        Entry netProceeds = check("chGPLC", "Gplc", "Net proceeds", QRect(6, 52, 136, 18));
        netProceeds.hint = S("Gross proceeds less commissions and option premiums");
        const unsigned panel = entry::Releasable | entry::FocusFill;
        const std::vector<Box> boxes = {
            MakeBox("pn8949", S("Applicable check box on Form 8949"), QRect(c1, r[0], w, h), {form8949}),
            // The OMB box stands beside it: a long description scrolls, and shows its start again when left.
            MakeBox("pnBox1a", S("1a Description of property"), QRect(c1, r[1], w, h),
                    {Edit("edDescription", "Description", Kind::Text, entry::UpperCase | entry::HomeOnExit)}),
            MakeBox("pnBox1b", S("1b Date acquired"), QRect(c1, r[2], w, h),
                    {Edit("edAcquisition", "Acquisition", Kind::Date)}),
            MakeBox("pnBox1c", S("1c Date sold or disposed"), QRect(c2, r[2], w, h),
                    {Edit("edDisposition", "Disposition", Kind::Date)}),
            Amount("pnBox1d", "1d Proceeds", QRect(c1, r[3], w, h), "edProceeds", "Proceeds"),
            Amount("pnBox1e", "1e Cost or other basis", QRect(c2, r[3], w, h), "edCost", "Cost"),
            MakeBox("pnBox1f", S("1f Code, if any"), QRect(c1, r[4], w, h),
                    {WithHint(code, S("Code to identify wash sales, collectibles, market discount"))}),
            Amount("pnBox1g", "1g Adjustments", QRect(c2, r[4], w, h), "edAdjustments", "Adjustments"),
            MakeBox("pnBox2", S("2 Type of gain or loss:"), QRect(c1, r[5], w, 2 * h),
                    {check("chShortTerm", "ShortTerm", "Short-term", QRect(6, 24, 134, 18)),
                     check("chLongTerm", "LongTerm", "Long-term", QRect(6, 52, 134, 18))},
                    panel),
            MakeBox("pnBox3", S("3 Basis reported to IRS"), QRect(c2, r[5], w, h),
                    {Edit("chBasisReported", "BasisReported", Kind::Check, 0, QRect(14, 17, 18, 18))}, panel),
            Amount("pnFederal", "4 Federal income tax withheld", QRect(c2, r[6], w, h), "edFederal", "Federal"),
            MakeBox("pnBox5", S("5 Noncovered security"), QRect(c1, r[7], w, h),
                    {Edit("chNoncovered", "Noncovered", Kind::Check, 0, QRect(14, 17, 18, 18))}, panel),
            MakeBox("pnBox6", S("6 Reported to IRS:"), QRect(c2, r[7], w, 2 * h),
                    {check("chGP", "Gp", "Gross proceeds", QRect(6, 24, 136, 18)), netProceeds}, panel),
            MakeBox("pnBox7", S("7 Loss not allowed based\non amount in box 1d"), QRect(c1, r[8], w, h),
                    {Edit("chLossNotAllowed", "LossNotAllowed", Kind::Check, 0, QRect(118, 17, 18, 18))}, panel),
            Amount("pnBox8", "8 Profit or loss realized in \n2014 on closed contracts", QRect(c1, r[9], w, h + tall),
                   "edProfit", "Profit", loss),
            Amount("pnBox9", "9 Unrealized profit or loss on\nopen contracts-12/31/2013", QRect(c2, r[9], w, h + tall),
                   "edUnrealLastYear", "UnrealLastYear", loss),
            Amount("pnBox10", "10 Unrealized profit or loss on\nopen contracts-12/31/2014", QRect(c1, r[10], w, h + tall),
                   "edUnrealThisYear", "UnrealThisYear", loss),
            Amount("pnBox11", "11 Aggregate profit or loss\non contracts", QRect(c2, r[10], w, h + tall), "edAggregate",
                   "Aggregate", loss),
            Shaded("pnBox12", "12", QRect(c1, r[11], w, h)),
            Amount("pnBox13", "13 Bartering", QRect(c2, r[11], w, h), "edBartering", "Bartering"),
        };
        // The CUSIP number stands with the recipient, before the account.
        Box cusip = MakeBox("pnCusip", S("CUSIP number"), QRect(kLeft, c.cityTop + h, kLeftWidth, h),
                            {WithHint(Upper("edCusip", "Cusip"),
                                      S("For transactional reporting by brokers, enter the CUSIP (Committee on "
                                        "Uniform Security Identification Procedures) number of the obligation."))});
        for (auto at = d.boxes.begin(); at != d.boxes.end(); ++at)
            if (at->panel == QLatin1String("pnAccount")) {
                d.boxes.insert(at, cusip);
                break;
            }
        d.boxes.insert(d.boxes.end(), boxes.begin(), boxes.end());
        for (int k : {1, 2}) {
            // The payer's states drop their lists by the button alone.
            const std::vector<Box> row = PayerStateRow(k, c1, r[11 + k], h, 14, 15, 16, entry::NoDropOnDoubleClick);
            d.boxes.insert(d.boxes.end(), row.begin(), row.end());
        }
        d.frame = FramePlaces(c, QRect(c2, r[0], w, 2 * h), 592, 174);
        FourLineTitle(d.frame, 592);
        d.menus = Menus("Another Client's Returns...", "IRSTAX File...", false);
        d.clientClicks = PayerClicks();
        // Its notes button keeps its hint "Notes|" whatever the return holds;
        // its B-Notices pane opens only while the returns are browsed.
        d.notesHint = false;
        d.bNoticesWhileBrowsing = true;
        d.exclusiveChecks = {{S("chShortTerm"), S("chLongTerm")}, {S("chGP"), S("chGPLC")}};

        // Verify: only a negative box 13 or box 4 is a fault; a sale may lose.
        using Rule = entry::VerifyRule;
        d.verify.rules = {{Rule::CombinedFiling},
                          {Rule::Account},
                          {Rule::Negative, {S("Bartering"), S("Federal")}},
                          {Rule::Description, {S("Description")}}};
        // Box 5 of the 1096 is boxes 1d and 13.
        d.amountColumns = {S("Proceeds"), S("Bartering")};
        d.federalColumn = S("Federal");
        // electronic filing: Electronic Reporting command
        d.efile = &BFiles::Efile();
        d.textImport = BFiles::TextImport();
        d.irstaxImport = BFiles::IrstaxImport();
        d.rollForward = BFiles::RollForward();
        d.returnFiles = BFiles::ReturnFiles();
        // printing and reports
        d.column1096 = 35;
        d.printFormType = S("1099-B");
        d.printOffsetRow = 7;
        d.rawLayouts = &BPrintLayouts::Raw();
        d.gdiLayout = &BPrintLayouts::Gdi();
        d.printGeometry = &BPrintLayouts::Geometry();
        d.controlReport = BReports::ControlReport();
        d.registers = BReports::Registers();
        return d;
    }();
    return desc;
}

}  // namespace PropertyForms
