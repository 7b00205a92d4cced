/*
 * Builds the 1099-K entry window description once in KDesc. It starts from the shared recipient
 * frame and menus, renamed to speak of the payee, and adds the identity boxes and the PSE boxes.
 * Then come the amount and monthly boxes, laid on a computed row grid, and two payer-state rows.
 * Verification, 1096 and totals columns follow. Finally it hooks in the file descriptions from
 * KFiles, KPrinting::Describe, and the control report and registers from KReports. RegisterK
 * registers that description with a factory for TqlK windows.
 */
#include "forms/income/KForms.h"

#include "forms/income/FmK.h"
#include "forms/income/KFiles.h"
#include "forms/income/KPrinting.h"
#include "forms/income/KRecordRules.h"
#include "forms/income/KReports.h"
#include "forms/shared/FormParts.h"
#include "framework/entry/EntryWindowRegistry.h"

namespace IncomeForms {

using namespace FormParts;

namespace {

// The frame of a recipient's window, the payee named as such; the Locate
// grid has no CF/SF column.
entry::FrameDesc KFrame()
{
    entry::FrameDesc f = RecipientFrame(25);
    // front() requires the Locate grid to have at least one column.
    f.locate.front().title = S("Payee's Name");
    // Every column bound to CFSP is removed, not only the first.
    std::erase_if(f.locate, [](const entry::Column& c) { return c.field == QLatin1String("CFSP"); });
    f.stateIds[0].combo = S("coPayerState1");
    f.stateIds[1].combo = S("coPayerState2");
    return f;
}

std::vector<MenuItem> KMenus()
{
    // Only the item named muMainOrderByRecipientName is recaptioned; the others keep their shared
    // captions.
    std::vector<MenuItem> items = Menus("Another Client's Returns...", "IRSTAX File...", false);
    for (MenuItem& item : items)
        if (item.name == QLatin1String("muMainOrderByRecipientName"))
            item.caption = S("Payee Name");
    return items;
}

// The left column's boxes below the e-mail: the kind of transactions and the
// PSE's name and telephone.
std::vector<Box> PseBoxes(int top, int h)
{
    Entry card = Edit("chPC", "TypePC", Kind::Check, entry::SmallFont, QRect(6, 16, 118, 18));
    card.checkCaption = S("Payment card");
    Entry network = Edit("chTP", "TypeTP", Kind::Check, entry::SmallFont, QRect(126, 16, 166, 18));
    network.checkCaption = S("Third party network");
    Entry phone = Edit("edPSEPhone", "PSEPhone", Kind::Text);
    // The telephone picture takes three, three and four digits, joined by dashes.
    phone.picture = S("*3{#}-*3{#}-*4{#}");
    // The three panels are stacked h apart, starting at top, in the left column.
    return {
        MakeBox("pnTransactionType", S("Transactions reported on this form are:"), QRect(kLeft, top, kLeftWidth, h),
                {card, network}, entry::Releasable | entry::FocusFill),
        MakeBox("pnPSEName", S("PSE Name"), QRect(kLeft, top + h, kLeftWidth, h),
                {Upper("edPSEName", "PSEName")}),
        MakeBox("pnPSEPhone", S("PSE Telephone"), QRect(kLeft, top + 2 * h, kLeftWidth, h), {phone}),
    };
}

}  // namespace

const entry::RecordRulesDesc& KRules() { return KRecordRules::Rules(); }

const entry::FormDesc& KDesc()
{
    static const entry::FormDesc desc = [] {
        entry::FormDesc d;
        d.row = 3;
        d.className = S("TqlK");
        d.designCaption = S("1099-K");
        d.formName = S("1099-K");
        d.typeOfReturn = S("MC");
        d.passwordColumn = S("PasswordMC");
        d.titleLines = {S("Payment Card and"), S("Third Party"), S("Network"), S("Transactions")};
        d.ombCaption = S("OMB No. 1545-2205");
        d.formLabel = S("1099-K");
        d.clientSize = QSize(770, 530);
        d.firstBox = S("edGross");
        d.recipientNoun = S("payee");
        d.records = &KRules();
        d.frameData = KFrame();

        const LeftColumn c{26, 140, 178, 234, 290, 328, 366, 38, 56};
        // c1 and c2 are the left edges of the two amount columns, each w wide; h is one row's
        // height.
        const int c1 = 300, c2 = 444, w = 144, h = 38;
        // Rows 1 and 3 (boxes 1a and 3) are taller for their two-line captions.
        const int tall = 12;
        int r[12];
        // Row k starts at 26 + 38k, plus 12 after row 0 and another 12 after row 2. So r[1] = 76,
        // r[2] = 126, r[3] = 176 and r[9] = 392, which leaves room for the two 50-high boxes in
        // rows 0 and 2.
        for (int k = 0; k < 12; ++k)
            r[k] = 26 + k * h + (k > 0 ? tall : 0) + (k > 2 ? tall : 0);
        d.boxes = IdentityBoxes(c, false, true, {});
        for (Box& box : d.boxes) {
            if (box.panel == QLatin1String("pnTIN"))
                box.caption = S("PAYEE'S taxpayer ID no.");
            else if (box.panel == QLatin1String("pnRecipientName"))
                box.caption = S("PAYEE'S name");
        }
        // The PSE boxes start one row below the e-mail box.
        const std::vector<Box> pse = PseBoxes(c.emailTop + h, h);
        d.boxes.insert(d.boxes.end(), pse.begin(), pse.end());

        Entry mcc = Edit("edMCC", "MCC", Kind::Text);
        mcc.picture = S("#[#][#][#]");
        const std::vector<Box> boxes = {
            Amount("pnBox1a", "1a Gross amount of payment card/\nthird party network transactions",
                   QRect(c1, r[0], w, h + tall),
                   "edGross", "Gross"),
            Amount("pnBox1b", "1b Card Not Present transactions", QRect(c1, r[1], w, h), "edCardNotPresent",
                   "CardNotPresent"),
            MakeBox("pnBox2", S("2 Merchant category code"), QRect(c1, r[2], w, h + tall), {mcc}, entry::Releasable,
                    S("Merchant Category Codes are defined in IRS Rev. Proc. 2004-43|Double-click to display IRS "
                      "Rev. Proc. 2004-43")),
            MakeBox("pnBox3", S("3 Number of payment\ntransactions"), QRect(c2, r[2], w, h + tall),
                    {Edit("edNumTrx", "NumTrx", Kind::Integer)}),
            Amount("pnFederal", "4 Federal income tax withheld", QRect(c1, r[3], w, h), "edFederal", "Federal"),
        };
        d.boxes.insert(d.boxes.end(), boxes.begin(), boxes.end());
        // Boxes 5a to 5l in pairs, January beside box 4; the months' total beside December.
        static const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                                  "July",    "August",   "September", "October", "November", "December"};
        for (int m = 0; m < 12; ++m) {
            // An odd place goes to c2 and an even one to c1, at row 3 + place / 2. January (place
            // 1) lands at c2 on r[3], beside box 4; February lands at c1 on r[4]; December (place
            // 12) lands at c1 on r[9].
            const int place = m + 1;  // box 4 takes the first place of the pairs
            // Letters run from 'a' for January to 'l' for December.
            const QString letter = QChar(u'a' + m);
            d.boxes.push_back(Amount(S("pnBox5") + letter, S("5") + letter + QLatin1Char(' ') + S(kMonthNames[m]),
                                     QRect(place % 2 ? c2 : c1, r[3 + place / 2], w, h),
                                     S("ed") + S(KRecordRules::kMonths[m]), S(KRecordRules::kMonths[m])));
        }
        // The totals panel sits at c2 on r[9], beside December, with the caption text "0.00".
        Box checkSum = MakeBox("pnCheckSum", S("0.00"), QRect(c2, r[9], w, h), {}, entry::NoCaptionClick,
                               S("|January - December Totals"));
        d.boxes.push_back(checkSum);
        // State rows 1 and 2 take r[10] and r[11].
        for (int k : {1, 2}) {
            const std::vector<Box> row = PayerStateRow(k, c1, r[9 + k], h, 6, 7, 8);
            d.boxes.insert(d.boxes.end(), row.begin(), row.end());
        }
        // The payer frame spans rows 0 and 1 in the right column: r[2] − r[0] = 100 high.
        d.frame = FramePlaces(c, QRect(c2, r[0], w, r[2] - r[0]), 592, 174);
        FourLineTitle(d.frame, 592);
        for (Place& place : d.frame) {
            if (place.control == QLatin1String("pnPayer"))
                place.caption = S("FILER'S name, street address, city, state, ZIP code, and telephone no.");
            else if (place.control == QLatin1String("memoClientInformation"))
                place.hint = S("Click here to edit FILER information|");
            else if (place.control == QLatin1String("pnPayerFederalId"))
                place.caption = S("FILER'S Federal ID Number");
        }
        d.frameData.payer.memoPoints = {10, 10, 10, 10, 10, 10};
        d.menus = KMenus();
        d.clientClicks = PayerClicks();
        // Checking one box unchecks the other, the same conflict the text import refuses.
        d.exclusiveChecks = {{S("chPC"), S("chTP")}};
        d.killEndsWithInsert = true;
        d.filerRefusal = &KRecordRules::FilerRefusal;

        // Verify: the months must add up to box 1a.
        using Rule = entry::VerifyRule;
        // Balance holds Gross and the twelve months; negative adds four more columns, making 17.
        QStringList balance{S("Gross")};
        QStringList negative{S("Gross")};
        for (const char* month : KRecordRules::kMonths) {
            balance << S(month);
            negative << S(month);
        }
        negative << S("Federal") << S("State1Tax") << S("State2Tax") << S("CardNotPresent");
        d.verify.rules = {{Rule::CombinedFiling}, {Rule::Account}, {Rule::Balance, balance}, {Rule::Negative, negative}};
        // Box 5 of the 1096 is box 1a; box 4 its federal tax withheld.
        d.amountColumns = {S("Gross")};
        d.federalColumn = S("Federal");
        // The totals columns are five amounts, the twelve months and NumTrx: 18 columns in all.
        d.totalsColumns = {S("Gross"), S("CardNotPresent"), S("Federal"), S("State1Tax"), S("State2Tax")};
        for (const char* month : KRecordRules::kMonths)
            d.totalsColumns << S(month);
        d.totalsColumns << S("NumTrx");
        d.efile = &KFiles::Efile();
        d.textImport = KFiles::TextImport();
        d.irstaxImport = KFiles::IrstaxImport();
        d.rollForward = KFiles::RollForward();
        d.returnFiles = KFiles::ReturnFiles();
        // KPrinting::Describe changes d in place, after the file descriptions are set.
        KPrinting::Describe(d);
        d.controlReport = KReports::ControlReport();
        d.registers = KReports::Registers();
        return d;
    }();
    return desc;
}

// The registry gets the shared description and a factory that creates a new TqlK on each call.
void RegisterK() { EntryWindowRegistry::Instance().Register(KDesc(), [] { return new TqlK; }); }

}  // namespace IncomeForms
