#include "forms/property/CForms.h"

#include "forms/property/CFiling.h"
#include "forms/property/CPrinting.h"
#include "forms/property/PropertyParts.h"

namespace PropertyForms {

using namespace FormParts;

const entry::RecordRulesDesc& CRules()
{
    // A new return's boxes are the engine's: no event code, not liable, no
    // amounts. The date of the event is asked by the frame's required fields.
    static const entry::RecordRulesDesc rules = entry::RecipientRules();
    return rules;
}

namespace {

entry::FrameDesc CFrame()
{
    entry::FrameDesc f = PropertyParts::DatedPayeeFrame(S("muMainOrderByDebtorName"), S("Debtor's Name"), 15,
                                                        {S("edCanceled"), S("Canceled"), S("Date of identifiable event"), 1051});
    // The creditor's block: 10 points for three or four lines, 9 for five;
    // two lines keep the size it has, at first its design size.
    f.payer.memoPoints = {0, 0, 0, 10, 10, 9};
    f.payer.designPoints = 9;
    return f;
}

}  // namespace

const entry::FormDesc& CDesc()
{
    static const entry::FormDesc desc = [] {
        entry::FormDesc d;
        d.row = 8;
        d.className = S("TqlC");
        d.designCaption = S("1099-C");
        d.formName = S("1099-C");
        d.typeOfReturn = S("5");
        d.passwordColumn = S("Password5");
        d.titleLines = {S("Cancellation"), S("of Debt")};
        d.ombCaption = S("OMB No. 1545-1424");
        d.formLabel = S("1099-C");
        d.clientSize = QSize(742, 375);
        d.firstBox = S("edCanceled");
        d.recipientNoun = S("debtor");
        d.records = &CRules();
        d.frameData = CFrame();

        // The debtor in the left column; boxes 1 to 3 one below the other
        // beside the creditor, the description and box 5 across two columns
        // beside the debtor, boxes 6 and 7 beside the account; the title
        // column at the right.
        const LeftColumn c{26, 130, 168, 222, 276, 314, 352, 38, 54};
        const int c1 = 300, c2 = 440, w = 140, h = 52;
        d.boxes = PropertyParts::PayeeBoxes(c, S("DEBTOR'S ID Number"), S("DEBTOR'S name"));

        Entry eventCode = Edit("coBox6", "ECode", Kind::List, entry::UpperCase | entry::WhatsThis | entry::FocusOnHover);
        eventCode.items = CFiling::EventCodes().join(QLatin1Char(','));
        Entry liable = Edit("chLiable", "Liable", Kind::Check, 0, QRect(2 * w - 26, 15, 18, 18));
        const auto line = [w](const char* control, const char* column, int top) {
            return Upper(S(control), S(column), QRect(3, top, 2 * w - 6, 18));
        };
        Box box6 = MakeBox("pnBox6", S("6 Event code"), QRect(c1, c.accountTop, 100, c.rowHeight), {eventCode});
        box6.focusSuffix = S(" (F1 for Codes)");
        const std::vector<Box> boxes = {
            MakeBox("pnBox1", S("1 Date of identifiable event"), QRect(c1, 26, w, h),
                    {Edit("edCanceled", "Canceled", Kind::Date)}),
            Amount("pnBox2", "2 Amount of debt discharged", QRect(c1, 26 + h, w, h), "edAmount", "Amount"),
            Amount("pnBox3", "3 Interest if included in box 2", QRect(c1, c.idTop, w, c.rowHeight), "edInterest",
                   "Interest"),
            MakeBox("pnBox4", S("4 Debt description"), QRect(c1, c.nameTop, 2 * w, c.cityTop - c.nameTop),
                    {line("edDescription1", "Description1", 16), line("edDescription2", "Description2", 38),
                     line("edDescription3", "Description3", 60)}),
            MakeBox("pnBox5", S("5 If checked, the debtor was personally liable\nfor repayment of the debt"),
                    QRect(c1, c.cityTop, 2 * w, c.rowHeight), {liable}, entry::Releasable | entry::FocusFill),
            box6,
            Amount("pnBox7", "7 Fair market value of property", QRect(c1 + 100, c.accountTop, 2 * w - 100, c.rowHeight),
                   "edFairMarket", "FairMarket"),
        };
        d.boxes.insert(d.boxes.end(), boxes.begin(), boxes.end());
        // The area of the paper form without an entry: beside box 3.
        d.boxes.push_back(Shaded("pnShaded", "", QRect(c2, c.idTop, w, c.rowHeight)));
        d.frame = PropertyParts::PayeeFramePlaces(
            c, QRect(c2, 26, w, 2 * h),
            {S("CREDITOR'S name, street address, city, state, ZIP code, and telephone number"),
             S("Click here to edit CREDITOR information|"), S("CREDITOR'S Federal ID Number")},
            0);
        d.menus = PropertyParts::PayeeMenus(S("muMainOrderByDebtorName"), S("Debtor Name"));
        d.clientClicks = PropertyParts::PayeeClicks();
        // Box 5 of the 1096 is box 2; no tax is withheld.
        d.amountColumns = {S("Amount")};
        d.federalColumn = {};
        CFiling::Describe(d);
        CPrinting::Describe(d);
        return d;
    }();
    return desc;
}

}  // namespace PropertyForms
