#include "forms/property/CapForms.h"

#include "forms/property/CapFiling.h"
#include "forms/property/CapPrinting.h"
#include "forms/property/PropertyParts.h"

namespace PropertyForms {

using namespace FormParts;

namespace {

// A new return has no shares yet: box 3 shows a zero, as box 2 does.
entry::Values NoShares(const db::Table&, const db::Table*) { return {{S("Shares"), 0}}; }

}  // namespace

const entry::RecordRulesDesc& CapRules()
{
    // The date of the sale is asked by the frame's required fields.
    static const entry::RecordRulesDesc rules = [] {
        entry::RecordRulesDesc r = entry::RecipientRules();
        r.afterInsert = &NoShares;
        return r;
    }();
    return rules;
}

namespace {

entry::FrameDesc CapFrame()
{
    // Box 1's complaint is the form's own words, not a numbered message.
    entry::FrameDesc f =
        PropertyParts::DatedPayeeFrame(S("muMainOrderByShareholderName"), S("Shareholder's Name"), 15,
                                       {S("edBox1"), S("TransactionDate"), S("Date of sale or exchange required"), 0});
    // The corporation's block: 10 points for three or four lines, 8 for five;
    // two lines keep the size it has, at first its design size.
    f.payer.memoPoints = {0, 0, 0, 10, 10, 8};
    f.payer.designPoints = 8;
    return f;
}

}  // namespace

const entry::FormDesc& CapDesc()
{
    static const entry::FormDesc desc = [] {
        entry::FormDesc d;
        d.row = 9;
        d.className = S("TqlCAP");
        d.designCaption = S("1099-CAP");
        d.formName = S("1099-CAP");
        d.typeOfReturn = S("P");
        d.passwordColumn = S("PasswordP");
        d.titleLines = {S("Changes in"), S("Corporate Control"), S("and Capital"), S("Structure")};
        d.ombCaption = S("OMB No. 1545-1814");
        d.formLabel = S("1099-CAP");
        d.clientSize = QSize(742, 375);
        d.firstBox = S("edBox1");
        d.recipientNoun = S("shareholder");
        d.records = &CapRules();
        d.frameData = CapFrame();

        // The shareholder in the left column; boxes 1 and 2 one below the
        // other beside the corporation, boxes 3 and 4 side by side beside
        // the identification numbers; the title column at the right.
        const LeftColumn c{26, 130, 168, 222, 276, 314, 352, 38, 54};
        const int c1 = 300, c2 = 440, w = 140, h = 52;
        d.boxes = PropertyParts::PayeeBoxes(c, S("SHAREHOLDER'S ID No."), S("SHAREHOLDER'S name"));

        // Box 3 counts the shares in at most eight digits.
        Entry shares = Edit(S("edBox3"), S("Shares"), Kind::Integer);
        shares.picture = S("[#][#][#][#][#][#][#][#]");
        const std::vector<Box> boxes = {
            MakeBox("pnBox1", S("1 Date of sale or exchange"), QRect(c1, 26, w, h),
                    {Edit(S("edBox1"), S("TransactionDate"), Kind::Date)}),
            Amount("pnBox2", "2 Aggregate amount received", QRect(c1, 26 + h, w, h), "edBox2", "Receipts"),
            MakeBox("pnBox3", S("3 Number of shares exchanged"), QRect(c1, c.idTop, w, c.rowHeight), {shares}),
            MakeBox("pnBox4", S("4 Classes of stock exchanged"), QRect(c2, c.idTop, w, c.rowHeight),
                    {Upper(S("edBox4"), S("Classes"))}),
        };
        d.boxes.insert(d.boxes.end(), boxes.begin(), boxes.end());
        // The area of the paper form without an entry: beside the shareholder.
        d.boxes.push_back(Shaded("pnShaded", "", QRect(c1, c.nameTop, 2 * w, c.accountTop + c.rowHeight - c.nameTop)));
        // The title takes four lines: its rule and what stands under it move down by two.
        d.frame = PropertyParts::PayeeFramePlaces(
            c, QRect(c2, 26, w, 2 * h),
            {S("CORPORATION'S name, street address, city, state, ZIP code, and telephone no."),
             S("Click here to edit CORPORATE information|"), S("CORPORATION'S Federal ID No.")},
            32);
        d.menus = PropertyParts::PayeeMenus(S("muMainOrderByShareholderName"), S("Shareholder Name"));
        d.clientClicks = PropertyParts::PayeeClicks();
        // Box 5 of the 1096 is box 2; no tax is withheld. Totals also count the shares.
        d.amountColumns = {S("Receipts")};
        d.federalColumn = {};
        d.totalsColumns = {S("Receipts"), S("Shares")};
        CapFiling::Describe(d);
        CapPrinting::Describe(d);
        return d;
    }();
    return desc;
}

}  // namespace PropertyForms
