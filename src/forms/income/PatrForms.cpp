/*
 * Builds the 1099-PATR entry window's description once, on first use, and registers a factory for
 * that window. PatrDesc fills a FormDesc with the form's identity, a recipient frame without payer
 * states, the recipient's identity boxes and ten box panels in two columns. It then hands the
 * description to PatrPrinting, PatrFiles and PatrReports for the print layouts, imports, e-file,
 * roll-forward and reports. RegisterPatr pairs the finished description with a factory that
 * creates TqlPATR windows.
 */
#include "forms/income/PatrForms.h"

#include "forms/income/FmPATR.h"
#include "forms/income/PatrFiles.h"
#include "forms/income/PatrPrinting.h"
#include "forms/income/PatrReports.h"
#include "forms/shared/FormParts.h"
#include "framework/entry/EntryWindowRegistry.h"

namespace IncomeForms {

using namespace FormParts;

namespace {

// The frame of a recipient's window without payer states: no payer state
// ids to show or to open the client editor on.
entry::FrameDesc PatrFrame()
{
    // Clearing stateIds after taking the shared recipient frame is what leaves this frame with no
    // payer state ids.
    entry::FrameDesc f = RecipientFrame(25);
    f.stateIds.clear();
    // The memo's design size is 8 points; three or four lines take 10.
    f.payer.memoPoints = {8, 8, 8, 10, 10, 8};
    return f;
}

}  // namespace

// The form uses the shared recipient rules unchanged; PatrDesc stores their address in d.records.
const entry::RecordRulesDesc& PatrRules() { return entry::RecipientRules(); }

const entry::FormDesc& PatrDesc()
{
    // The lambda runs only on the first call, and every later call returns the same object. That
    // is why the addresses other code keeps into it, or into the statics it points at, stay valid.
    static const entry::FormDesc desc = [] {
        entry::FormDesc d;
        d.row = 5;
        d.className = S("TqlPATR");
        d.designCaption = S("1099 PATR");
        d.formName = S("1099-PATR");
        d.typeOfReturn = S("7");
        d.passwordColumn = S("Password7");
        d.titleLines = {S("Taxable"), S("Distributions"), S("Received From"), S("Cooperatives")};
        d.ombCaption = S("OMB No. 1545-0118");
        d.formLabel = S("1099-PATR");
        d.clientSize = QSize(770, 419);
        d.firstBox = S("edPatronage");
        d.records = &PatrRules();
        d.controlReport = PatrReports::ControlReport();
        d.registers = PatrReports::Registers();
        d.frameData = PatrFrame();

        // The recipient in the left column, boxes 1 to 10 in two columns right
        // of it; box 10 holds its type of credit above its amount.
        const LeftColumn c{26, 140, 178, 234, 290, 328, 366, 38, 56};
        // Each row is h = 38 tall, so r holds 26, 64, 102, 140, 178, 216, 254 and 292. Boxes 5 and
        // 6 are 48 tall at r[3] = 140 and end at 188, so boxes 7 to 10 sit 10 below their rows,
        // from r[4] + 10 = 188.
        const int c1 = 300, c2 = 444, w = 144, h = 38;
        int r[8];
        for (int k = 0; k < 8; ++k)
            r[k] = 26 + k * h;
        // The identity boxes come first; the ten panels are appended after them at the end.
        d.boxes = IdentityBoxes(c, false, true, {});

        // The three children are placed inside box 10's panel. The label is at 14, the type at 27
        // and the amount at 50, which is 18 tall and ends at 68, within the panel's h + 34 = 72.
        Entry typeLabel = Edit("Label3", {}, Kind::Static, 0, QRect(6, 14, 134, 12));
        typeLabel.checkCaption = S("Type of credit (F1 for Help)");
        Entry type = WithHelp(Upper("edBox10Type", "Box10Type", QRect(3, 27, 138, 18)), 653);
        type.flags |= entry::WhatsThis;
        Entry other = Edit("edBox10", "Box10", Kind::Money, 0, QRect(3, 50, 138, 18));
        // Each panel's field name is the column that the 1096 columns, the printing layouts and
        // the control report read back.
        const std::vector<Box> boxes = {
            Amount("pnPatronage", "1 Patronage dividends", QRect(c1, r[0], w, h), "edPatronage", "Patronage"),
            Amount("pnNonPatronage", "2 Nonpatronage distributions", QRect(c1, r[1], w, h), "edNonPatronage",
                   "NonPatronage"),
            Amount("pnPerUnitRetain", "3 Per-unit retain allocations ", QRect(c1, r[2], w, h), "edPerUnitRetain",
                   "PerUnitRetain"),
            Amount("pnFederal", "4 Federal income tax withheld", QRect(c2, r[2], w, h), "edFederal", "Federal"),
            Amount("pnRedemption", "5 Redemption of nonqualified\nnotices and retain allocation",
                   QRect(c1, r[3], w, h + 10), "edRedemption", "Redemption"),
            Amount("pnDomestic", "6 Domestic production\nactivities deduction", QRect(c2, r[3], w, h + 10),
                   "edDomestic", "DomesticDeduction"),
            Amount("pnInvestmentCredit", "7 Investment credit", QRect(c1, r[4] + 10, w, h), "edInvestmentCredit",
                   "InvestmentCredit"),
            Amount("pnWorkOpportunity", "8 Work opportunity credit", QRect(c2, r[4] + 10, w, h), "edWorkOpportunity",
                   "WorkOpportunityCredit"),
            Amount("pnPatronAMTAdjustment", "9 Patron's AMT adjustment", QRect(c1, r[5] + 10, w, h),
                   "edPatronAMTAdjustment", "PatronAMTAdjustment"),
            MakeBox("pnBox10", S("10 Other credits"), QRect(c2, r[5] + 10, w, h + 34), {typeLabel, type, other}),
        };
        d.boxes.insert(d.boxes.end(), boxes.begin(), boxes.end());

        // The rect at c2, r[0], two rows tall, goes to the frame, which is why box 4 starts in the
        // right column's third row rather than beside box 1.
        d.frame = FramePlaces(c, QRect(c2, r[0], w, 2 * h), 592, 174);
        FourLineTitle(d.frame, 592);
        d.menus = Menus("Another Client's Returns...", "IRSTAX file...", false);
        using entry::ClientPage;
        // Clicks on the client memo or the telephone label open the client editor on its General
        // page.
        d.clientClicks = {{S("memoClientInformation"), ClientPage::General}, {S("lbTelephone"), ClientPage::General}};

        // The 1096 reports boxes 1, 2, 3 and 5 as the amount, box 4 as tax
        // withheld; the totals' return names what box 10 sums.
        d.amountColumns = {S("Patronage"), S("NonPatronage"), S("PerUnitRetain"), S("Redemption")};
        d.federalColumn = S("Federal");
        d.totalsTexts = {{S("Box10Type"), S("= TOTAL CREDITS")}};
        // This sets the print form type, the offset row, the 1096 column and the three print
        // layouts on d.
        PatrPrinting::Describe(d);
        // Only the e-file description is held by address; the other file descriptions come back as
        // pointers from their getters.
        d.efile = &PatrFiles::Efile();
        d.textImport = PatrFiles::TextImport();
        d.irstaxImport = PatrFiles::IrstaxImport();
        d.rollForward = PatrFiles::RollForward();
        d.returnFiles = PatrFiles::ReturnFiles();
        return d;
    }();
    return desc;
}

// PatrDesc() here builds the description if nothing has asked for it yet; the registry keeps the
// lambda and calls it for each new window.
void RegisterPatr() { EntryWindowRegistry::Instance().Register(PatrDesc(), [] { return new TqlPATR; }); }

}  // namespace IncomeForms
