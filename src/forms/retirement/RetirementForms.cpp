/*
 * Builds the 1099-R entry window's description once and registers the factories of the four
 * retirement and benefit windows. RDesc lays out the window in order: the shared identity boxes
 * without the second TIN notice, boxes 1 to 11 in two columns, two rows of state groups, and last
 * the e-mail box. It wires in the record rules from RRules, the frame from RFrame and the menus
 * from RMenus, then hands the description to the filing, report, printing and layout descriptions
 * of the neighbouring files. RegisterWindows pairs each description with a lambda that creates its
 * window class.
 */
#include "forms/retirement/RetirementForms.h"

#include "forms/retirement/FmLTC.h"
#include "forms/retirement/FmMSA.h"
#include "forms/retirement/FmQ.h"
#include "forms/retirement/FmR.h"
#include "forms/retirement/LTCForms.h"
#include "forms/retirement/QForms.h"
#include "forms/retirement/RFiling.h"
#include "forms/retirement/RGdiLayouts.h"
#include "forms/retirement/RPrinting.h"
#include "forms/retirement/RRecordRules.h"
#include "forms/retirement/RReports.h"
#include "forms/retirement/SAForms.h"
#include "forms/shared/FormParts.h"
#include "framework/entry/EntryWindowRegistry.h"

#include <climits>

namespace RetirementForms {

using namespace FormParts;

namespace {

// The shared menus with the 1099-R's own instructions item after Print and Mail.
std::vector<MenuItem> RMenus()
{
    std::vector<MenuItem> items;
    // Copies the shared menus in order and pushes the instructions item right after each Print
    // Selected Record item, so it is added once for each time that item appears and not at all if
    // it is absent.
    for (const MenuItem& item : Menus("Another Client's Returns...", "IRSTAX File...", false)) {
        items.push_back(item);
        if (item.name == QLatin1String("muMainFilePrintSelectedRecord"))
            items.push_back({S("muMainFilePrintInstructions"), S("Print Recipient Instructions..."), S("Ctrl+Alt+I"), 1, 23});
    }
    return items;
}

// Starts from the shared recipient frame, adds this form's required distribution code and the
// payer telephone flag, and names the two state-ID combos.
entry::FrameDesc RFrame()
{
    entry::FrameDesc f = RecipientFrame(25);
    // After the recipient's address, the distribution code.
    f.required.push_back({S("edDistCode"), S("DistCode"), S("Distribution Code")});
    // The telephone line under the payer shows only when the client prints it.
    f.payer.telephoneFlag = S("PrintTelephone");
    // The state-ID entries are indexed from zero: entry 0 takes coState1 and entry 1 takes
    // coState2, the combos the state groups in RDesc create for k = 1 and k = 2.
    f.stateIds[0].combo = S("coState1");
    f.stateIds[1].combo = S("coState2");
    return f;
}

}  // namespace

// Built once, on the first call, from the shared recipient rules with the 1099-R's insert hook and
// check added; every later call returns the same object.
const entry::RecordRulesDesc& RRules()
{
    static const entry::RecordRulesDesc rules = [] {
        entry::RecordRulesDesc r = entry::RecipientRules();
        r.afterInsert = &RRecordRules::AfterInsert;
        // The amount checks come after every required field, a correction's too.
        r.check = &RRecordRules::Check;
        // INT_MAX is the largest place an int can hold, so no required field can be ordered after
        // the check.
        r.checkPlace = INT_MAX;
        return r;
    }();
    return rules;
}

// Built once, on the first call, by an immediately invoked lambda; every caller gets the same
// FormDesc.
const entry::FormDesc& RDesc()
{
    static const entry::FormDesc desc = [] {
        entry::FormDesc d;
        d.row = 13;
        d.className = S("TqlR");
        d.designCaption = S("1099 R");
        d.formName = S("1099-R");
        // The type code and the password column share the suffix 9, as SADesc pairs M with
        // PasswordM.
        d.typeOfReturn = S("9");
        d.passwordColumn = S("Password9");
        d.whatsThisItem = S("popupHelpCodes");
        d.titleLines = {S("Distributions From"), S("Pensions, Annuities"), S("Retirement or"),
                        S("Profit-Sharing Plans"), S("IRAs, Insurance"), S("Contracts, etc.")};
        d.ombCaption = S("OMB No. 1545-0119");
        d.formLabel = S("1099-R");
        d.clientSize = QSize(770, 480);
        d.firstBox = S("edGross");
        // RRules returns a function-local static, so this pointer stays valid for the life of the
        // program.
        d.records = &RRules();
        d.frameData = RFrame();

        // The recipient in the left column; boxes 1 to 11 in two columns
        // right of it; the two state groups across the window below both.
        const LeftColumn c{26, 130, 170, 226, 282, 322, 366, 40, 56};
        // c2 - c1 = 140, exactly one box width, so boxes in c2 sit flush against those in c1, and
        // the double-width 2b box spans both columns.
        const int c1 = 300, c2 = 440, w = 140, h = 40;
        int r[8];
        // Row tops step by the box height: r[0] = 26, r[1] = 66, and so on up to r[7] = 26 + 7 *
        // 40 = 306.
        for (int k = 0; k < 8; ++k)
            r[k] = 26 + k * h;
        d.boxes = IdentityBoxes(c, false, false, {});
        // No second TIN notice on this form; the e-mail follows the state groups in the tab order.
        std::erase_if(d.boxes, [](const Box& box) { return box.panel == QLatin1String("pnSecondTINNotice"); });
        const auto email = std::find_if(d.boxes.begin(), d.boxes.end(),
                                        [](const Box& box) { return box.panel == QLatin1String("pnEmail"); });
        // The box is copied before the erase because erase invalidates the iterator email.
        const Box emailBox = *email;
        d.boxes.erase(email);

        // Box 2b: its two indicators with their labels and the arrow between them.
        const auto label = [](const char* control, const char* text, QRect place) {
            // Each label is a static entry with no column; its text is carried in checkCaption.
            Entry e = Edit(S(control), {}, Kind::Static, 0, place);
            e.checkCaption = S(text);
            return e;
        };
        // Places are relative to the box: the two checks sit at x 98 and 150 with the arrow label
        // at 122 between them, and the two-line captions lie to their left and right.
        const std::vector<Entry> box2b = {
            label("lb2bTaxable1", "Taxable amount", QRect(6, 12, 90, 12)),
            label("lb2bTaxable2", "not determined", QRect(6, 24, 90, 12)),
            Edit("chTaxableAmount", "TaxableNotDetermined", Kind::Check, 0, QRect(98, 17, 18, 18)),
            label("lb2bDirection", "", QRect(122, 15, 24, 20)),
            Edit("chTotalDistribution", "TotalDist", Kind::Check, 0, QRect(150, 17, 18, 18)),
            label("lb2bTotal1", "Total", QRect(176, 12, 90, 12)),
            label("lb2bTotal2", "distribution", QRect(176, 24, 90, 12)),
        };
        Entry distCode = WithHelp(Edit("edDistCode", "DistCode", Kind::Text, entry::UpperCase | entry::WhatsThis), 264);
        distCode.picture = RRecordRules::DistributionCodePicture();
        distCode.hint = S("Double-click for distribution codes");
        Entry iraSep = WithHelp(Edit("chIRASEP", "IRASEP", Kind::Check, entry::WhatsThis, QRect(16, 17, 18, 18)), 265);
        // Both percent boxes use the same picture, but only Other % carries help, under the same
        // topic as box 8's amount.
        Entry otherPct = WithHelp(Edit("edOtherPct", "OtherPct", Kind::Integer, entry::WhatsThis), 669);
        otherPct.picture = RRecordRules::PercentPicture();
        Entry yourPct = Edit("edYourPct", "YourPct", Kind::Integer);
        yourPct.picture = RRecordRules::PercentPicture();
        Entry rothDate = WithHelp(Edit("edRothDate", "RothDate", Kind::Text, entry::WhatsThis), 2560);
        rothDate.picture = RRecordRules::YearPicture();
        rothDate.hint = S("First year of designated Roth contribution");
        Entry irr = Edit("edIRR", "InRothRollover");
        irr.hint = S("For guidance on determining amounts allocable to an In-Plan Roth Rollover, see IRS Notice "
                     "2010-84, Q/A-13.|Double-click box 10's caption for IRS Notice 2010-84");

        // Rows 5 to 7 are shifted down 16 because boxes 5 and 6 are h + 16 = 56 high: box 5 ends
        // at 186 + 56 = 242, which is r[5] + 16 = 226 + 16 = 242, where box 7 begins. The 90 + 50
        // and 100 + 40 pairs each fill one width of 140.
        const std::vector<Box> boxes = {
            Amount("pnGross", "1 Gross distribution", QRect(c1, r[0], w, h), "edGross", "Gross"),
            Amount("pnTaxable", "2a Taxable amount", QRect(c1, r[1], w, h), "edTaxable", "Taxable"),
            MakeBox("pn2b", S("2b"), QRect(c1, r[2], 2 * w, h), box2b, entry::Releasable | entry::FocusFill),
            Amount("pnCapital", "3 Capital gain (incl in box 2a)", QRect(c1, r[3], w, h), "edCapital", "Capital"),
            Amount("pnFederal", "4 Federal income tax withheld", QRect(c2, r[3], w, h), "edFederal", "Federal"),
            MakeBox("pnEmployee", S("5 Employee contrib./Desig.\nRoth contributions or\ninsurance premiums"),
                    QRect(c1, r[4], w, h + 16), {Edit("edEmployee", "Employee")}),
            MakeBox("pnNetUnreal", S("6 Net unrealized\nappreciation in\nemployer's securities"),
                    QRect(c2, r[4], w, h + 16), {Edit("edNetUnreal", "NetUnreal")}),
            MakeBox("pnDistCode", S("7 Distrib. code(s)"), QRect(c1, r[5] + 16, 90, h), {distCode}),
            MakeBox("pnIRASEP", S("IRA/SEP"), QRect(c1 + 90, r[5] + 16, 50, h), {iraSep},
                    entry::Releasable | entry::FocusFill),
            MakeBox("pnOther", S("8 Other"), QRect(c2, r[5] + 16, 100, h), {WithHelp(Edit("edOther", "Other", Kind::Money, entry::WhatsThis), 669)}),
            MakeBox("pnOtherPct", S("%"), QRect(c2 + 100, r[5] + 16, 40, h), {otherPct}),
            MakeBox("pnYourPct", S("9a Your % of total distrib."), QRect(c1, r[6] + 16, w, h), {yourPct}),
            Amount("pnTotalEmployee", "9b Total employee contrib.", QRect(c2, r[6] + 16, w, h), "edTotalEmployee",
                   "TotalEmployee"),
            MakeBox("pn10", S("10 Amount allocable to IRR"), QRect(c1, r[7] + 16, w, h), {irr}),
            MakeBox("pnRothDate", S("11 1st year desig. Roth cont."), QRect(c2, r[7] + 16, w, h), {rothDate}),
        };
        // Appended after the identity boxes and before the state groups, which are pushed below.
        d.boxes.insert(d.boxes.end(), boxes.begin(), boxes.end());

        // The state groups: the state, its tax and distribution, the
        // locality's tax, name and distribution, and the payer's state id.
        const int groupTop = c.emailTop + 26;
        // Seven widths for the seven boxes of a group, laid left to right from kLeft, 756 wide in
        // all: 46 + 5 * 110 + 160.
        const int widths[] = {46, 110, 110, 110, 110, 110, 160};
        for (int k : {1, 2}) {
            // The two groups stack one box height apart, at groupTop and groupTop + 40.
            const int top = groupTop + (k - 1) * h;
            // Fills %1 with the group number, so n("pnState%1") gives pnState1 or pnState2.
            const auto n = [k](const char* text) { return QString::fromLatin1(text).arg(k); };
            const bool first = k == 1;
            // Only group 1's captions carry box numbers; group 2's captions are indented four
            // spaces instead.
            const QString pad = first ? QString() : S("    ");
            int left = kLeft;
            // Each call returns the next rectangle and moves left on by its width, so the calls
            // must follow the order of widths.
            const auto place = [&left, top, h](int width) {
                const QRect at(left, top, width, h);
                left += width;
                return at;
            };
            d.boxes.push_back(MakeBox(n("pnState%1"), n("State %1"), place(widths[0]), {StateCombo(n("coState%1"), n("State%1"))}));
            d.boxes.push_back(Amount(n("pnState%1Tax"), first ? S("12 State tax withheld") : pad + S("State tax withheld"),
                                     place(widths[1]), n("edState%1Tax"), n("State%1Tax")));
            d.boxes.push_back(Amount(n("pnState%1Dist"), first ? S("14 State distribution") : pad + S("State distribution"),
                                     place(widths[2]), n("edState%1Dist"), n("State%1Dist")));
            d.boxes.push_back(Amount(n("pnLocal%1Tax"), first ? S("15 Local tax withheld") : pad + S("Local tax withheld"),
                                     place(widths[3]), n("edLocal%1Tax"), n("Local%1Tax")));
            d.boxes.push_back(MakeBox(n("pnLocal%1"), first ? S("16 Name of locality ") : pad + S("Name of locality"),
                                      place(widths[4]), {Upper(n("edLocal%1"), n("Local%1"))}));
            d.boxes.push_back(Amount(n("pnLocal%1Dist"), first ? S("17 Local distribution") : pad + S("Local distribution"),
                                     place(widths[5]), n("edLocal%1Dist"), n("Local%1Dist")));
            // The state ID is a label that shows the payer's state number; a click on it opens the
            // client's StateID page through clientClicks.
            Entry id = Edit(n("rzState%1ID"), n("PayerState%1Number"), Kind::Label);
            d.boxes.push_back(MakeBox(n("pnState%1ID"), first ? S("13 State ID number") : pad + S("State ID number"),
                                      place(widths[6]), {id}, entry::Releasable | entry::Cream));
        }
        d.boxes.push_back(emailBox);
        // Re-placed at the left column's e-mail top, 22 high, so the e-mail box follows the state
        // groups.
        d.boxes.back().place = QRect(kLeft, c.emailTop, kLeftWidth, 22);

        // Six title lines make the title 18 * (6 - 2) = 72 taller, and TitledPlaces moves the
        // controls under it down by the same amount.
        d.frame = TitledPlaces(c, QRect(c2, r[0], w, 2 * h), 6,
                                                S("PAYER'S name, street address, city, state, and ZIP code"));
        d.menus = RMenus();
        using entry::ClientPage;
        // Clicks on these controls open the given client page; rzState1ID and rzState2ID are the
        // labels created by the state groups.
        d.clientClicks = {{S("memoClientInformation"), ClientPage::General},
                          {S("lbTelephone"), ClientPage::General},
                          {S("rzState1ID"), ClientPage::StateID},
                          {S("rzState2ID"), ClientPage::StateID}};

        d.amountColumns = {S("Gross")};
        d.federalColumn = S("Federal");
        d.verify.lines = &RRecordRules::VerifyLines;
        // RFiling fills in the filing and file descriptions directly on d.
        RFiling::Describe(d);
        d.controlReport = RReports::ControlReport();
        d.registers = RReports::Register();

        d.printFormType = S("1099-R"); d.printOffsetRow = 13;
        d.rawLayouts = &RPrinting::RawLayouts();
        d.printGeometry = &RPrinting::Geometry();
        d.gdiLayout = &RGdiLayouts::Gdi(); d.column1096 = 15;
        return d;
    }();
    return desc;
}

void RegisterWindows()
{
    // RDesc and SADesc are built here on their first call if nothing has built them before.
    EntryWindowRegistry::Instance().Register(RDesc(), [] { return new TqlR; });
    EntryWindowRegistry::Instance().Register(QDesc(), [] { return new TqlQ; });
    EntryWindowRegistry::Instance().Register(SADesc(), [] { return new TqlMSA; });
    EntryWindowRegistry::Instance().Register(LTCDesc(), [] { return new TqlLTC; });
}

}  // namespace RetirementForms
