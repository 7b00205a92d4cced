/*
 * Assembles the 1099-G window's description: its menus, recipient frame, box layout, verify rules,
 * 1096 figures and the file and report descriptors from GFiles and GReports, then registers a
 * factory that opens TqlG for it. GDesc builds everything once in a function-local static, so the
 * layout arithmetic runs only on the first call. Boxes go in layout order: the recipient's
 * identity boxes, then boxes 1 to 9 with the filer's box last, then the two state rows.
 */
#include "forms/income/GForms.h"

#include "forms/income/FmG.h"
#include "forms/income/GFiles.h"
#include "forms/income/GRecordRules.h"
#include "forms/income/GReports.h"
#include "forms/shared/FormParts.h"
#include "framework/entry/EntryWindowRegistry.h"

#include <algorithm>

namespace IncomeForms {

using namespace FormParts;

// GDesc stores the address of this rules object in d.records.
const entry::RecordRulesDesc& GRules() { return GRecordRules::Rules(); }

namespace {

// The menus: the shared ones, Verify without its short-cut.
std::vector<MenuItem> GMenus()
{
    std::vector<MenuItem> items = Menus("Another Client's Returns...", "IRSTAX File...", false);
    // Every item named muMainToolsVerify loses its shortcut; all others keep theirs.
    for (MenuItem& item : items)
        if (item.name == QLatin1String("muMainToolsVerify"))
            item.shortcut.clear();
    return items;
}

entry::FrameDesc GFrame()
{
    entry::FrameDesc f = RecipientFrame(25);
    // The memo's design size is 8 points; three or four lines take 10.
    f.payer.memoPoints = {8, 8, 8, 10, 10, 8};
    // Each state-ID column is trimmed and tied to a combo; any state other than State1 maps to
    // coPayerState2.
    for (entry::StateIdColumn& id : f.stateIds) {
        id.trimmed = true;
        id.combo = id.state == QLatin1String("State1") ? S("coPayerState1") : S("coPayerState2");
    }
    return f;
}

}  // namespace

const entry::FormDesc& GDesc()
{
    static const entry::FormDesc desc = [] {
        entry::FormDesc d;
        d.row = 10;
        d.className = S("TqlG");
        d.designCaption = S("1099-G");
        d.formName = S("1099-G");
        d.typeOfReturn = S("F");
        d.passwordColumn = S("PasswordF");
        d.titleLines = {S("Certain"), S("Government"), S("Payments")};
        d.ombCaption = S("OMB No. 1545-0120");
        d.formLabel = S("1099-G");
        d.clientSize = QSize(770, 419);
        d.firstBox = S("edBox1");
        d.records = &GRules();
        d.frameData = GFrame();

        const LeftColumn c{26, 126, 166, 222, 278, 318, 358, 40, 56};
        // Rows start at 26 and step 38: r[0]=26, r[1]=64, r[2]=102 up to r[8]=330. Box 2 is 10
        // taller, ending at 112, so box 3 and every box after it sit at their row plus 10. c2 is
        // c1 plus w, so the two columns touch.
        const int c1 = 300, c2 = 444, w = 144, h = 38;
        int r[9];
        for (int k = 0; k < 9; ++k)
            r[k] = 26 + k * h;
        // The recipient's boxes without the second TIN notice, which the form
        // does not have: the delivery point takes its place too.
        for (Box& box : IdentityBoxes(c, false, true, {})) {
            if (box.panel == QLatin1String("pnSecondTINNotice"))
                continue;
            // setRight takes the inclusive last pixel, hence the minus one.
            if (box.panel == QLatin1String("pnDP"))
                box.place.setRight(kLeft + kLeftWidth - 1);
            d.boxes.push_back(box);
        }

        Entry year = Edit("edBox3", "Box3", Kind::Text);
        // The hint comes from GRecordRules, which also words the text import's year complaint.
        year.picture = S("20{04,05,06,07,08,09,10,11,12,13}");
        year.hint = GRecordRules::RefundYearHint();
        Entry trade = Edit("chBox8", "Box8", Kind::Check, 0, QRect(118, 17, 18, 18));
        Entry filersUse = Edit("edBlankBox", "BlankBox", Kind::Money, entry::WhatsThis);
        const std::vector<Box> boxes = {
            Amount("pnBox1", "1 Unemployment compensation", QRect(c1, r[0], w, h), "edBox1", "Box1"),
            Amount("pnBox2", "2 State or local income tax\nrefunds, credits, or offsets", QRect(c1, r[1], w, h + 10),
                   "edBox2", "Box2"),
            MakeBox("pnBox3", S("3 Box 2 amount is for tax year"), QRect(c1, r[2] + 10, w, h), {year}),
            Amount("pnBox4", "4 Federal income tax withheld", QRect(c2, r[2] + 10, w, h), "edBox4", "Box4"),
            Amount("pnBox5", "5 RTAA payments", QRect(c1, r[3] + 10, w, h), "edBox5", "Box5"),
            Amount("pnBox6", "6 Taxable grants", QRect(c2, r[3] + 10, w, h), "edBox6", "Box6"),
            Amount("pnBox7", "7 Agriculture payments", QRect(c1, r[4] + 10, w, h), "edBox7", "Box7"),
            MakeBox("pnBox8", S("8 If checked, box 2 is trade\nor business income"), QRect(c2, r[4] + 10, w, h),
                    {trade}, entry::Releasable | entry::FocusFill),
            Amount("pnBox9", "9 Market gain", QRect(c1, r[5] + 10, w, h), "edBox9", "Box9"),
            MakeBox("pnForFilerUse", S("For filer's use"), QRect(c2, r[5] + 10, w, h), {filersUse}),
        };
        d.boxes.insert(d.boxes.end(), boxes.begin(), boxes.end());
        // While it has the focus the filer's box names its help.
        d.boxes.back().focusSuffix = S(" (F1 for Help)");
        for (int k : {1, 2}) {
            // k=1 gives top r[6]+10=264 and k=2 gives r[7]+10=302; across a row, 10a spans 300 to
            // 357, 10b 358 to 469 and box 11 470 to 587, each starting where the last ends.
            const int top = r[5 + k] + 10;
            // n fills %1 with k, so pnPayerState%1 becomes pnPayerState2 on the second row.
            const auto n = [k](const char* text) { return QString::fromLatin1(text).arg(k); };
            d.boxes.push_back(MakeBox(n("pnPayerState%1"), n("10a State #%1"), QRect(c1, top, 58, h),
                                      {StateCombo(n("coPayerState%1"), n("State%1"))}));
            d.boxes.push_back(MakeBox(n("pnPayerState%1ID"), n("10b State #%1 ID no."), QRect(358, top, 112, h),
                                      {Edit(n("rzPayerState%1ID"), n("PayerState%1Number"), Kind::Label)},
                                      entry::Releasable | entry::Cream));
            d.boxes.push_back(Amount(n("pnState%1Tax"), n("11 State #%1 tax withheld"), QRect(470, top, 118, h),
                                     n("edState%1Tax"), n("State%1Tax")));
        }
        d.frame = FramePlaces(c, QRect(c2, r[0], w, 2 * h + 10), 592, 174);
        // The title takes three lines: what stands below it moves down by one;
        // the form has no B-notices.
        std::erase_if(d.frame, [](const Place& place) { return place.control == QLatin1String("pnBNotices"); });
        // The move applies to places whose left edge is at 592 or more and whose top is below 30,
        // the right-hand block under the title; the title grows by the same 12.
        for (Place& place : d.frame) {
            if (place.control == QLatin1String("lbTitle"))
                place.place.setHeight(place.place.height() + 12);
            else if (place.place.left() >= 592 && place.place.top() > 30)
                place.place.translate(0, 12);
        }
        d.menus = GMenus();
        using entry::ClientPage;
        // Clicking the payer's memo or telephone opens the client's General page; either state ID
        // opens the StateID page.
        d.clientClicks = {{S("memoClientInformation"), ClientPage::General},
                          {S("lbTelephone"), ClientPage::General},
                          {S("rzPayerState1ID"), ClientPage::StateID},
                          {S("rzPayerState2ID"), ClientPage::StateID}};

        // Verify: the combined filing state, every box not below zero, the
        // tax year of a box 2 amount, then the account.
        using Rule = entry::VerifyRule;
        // Box3 is left out of the Negative list, being a year, and so is Box8, a check box.
        d.verify.rules = {{Rule::CombinedFiling},
                          {Rule::Negative,
                           {S("Box1"), S("Box2"), S("Box4"), S("Box5"), S("Box6"), S("Box7"), S("Box9"), S("BlankBox"),
                            S("State1Tax"), S("State2Tax")}},
                          {Rule::Blank, {S("Box3"), S("Box2")}, S("Tax year is required")},
                          {Rule::Account}};
        // The 1096 reports box 4 as tax withheld and no amount.
        d.amountColumns = {};
        d.federalColumn = S("Box4");
        d.column1096 = 51;
        d.printFormType = S("1099-G");
        d.printOffsetRow = 10;
        // electronic filing, imports, exports and backups
        d.efile = &GFiles::Efile();
        d.textImport = GFiles::TextImport();
        d.irstaxImport = GFiles::IrstaxImport();
        d.rollForward = GFiles::RollForward();
        d.returnFiles = GFiles::ReturnFiles();
        // reports
        d.controlReport = GReports::ControlReport();
        d.registers = GReports::Registers();
        return d;
    }();
    return desc;
}

// The factory makes a parentless TqlG each time the registry calls it; calling GDesc here builds
// the description if nothing did before.
void RegisterG() { EntryWindowRegistry::Instance().Register(GDesc(), [] { return new TqlG; }); }

}  // namespace IncomeForms
