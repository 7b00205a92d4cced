#include "forms/retirement/QForms.h"

#include "forms/retirement/QFiling.h"
#include "forms/retirement/QPrinting.h"
#include "forms/retirement/QReports.h"
#include "forms/shared/FormParts.h"

namespace RetirementForms {

using namespace FormParts;

const entry::RecordRulesDesc& QRules()
{
    // A 1099-Q asks nothing of its own at a post: its distribution code may
    // stay empty, and its new returns start as every return does.
    return entry::RecipientRules();
}

const entry::FormDesc& QDesc()
{
    static const entry::FormDesc desc = [] {
        entry::FormDesc d;
        d.row = 12;
        d.className = S("TqlQ");
        d.designCaption = S("1099 Q");
        d.formName = S("1099-Q");
        d.typeOfReturn = S("Q");
        d.passwordColumn = S("PasswordQ");
        d.titleLines = {S("Payments"), S("From"), S("Qualified"), S("Education"), S("Programs")};
        d.ombCaption = S("OMB No. 1545-1760");
        d.formLabel = S("1099-Q");
        d.clientSize = QSize(770, 400);
        d.firstBox = S("edBox1");
        d.records = &QRules();
        d.controlReport = QReports::ControlReport();
        d.registers = QReports::Register();
        d.frameData = PayeeFrame(S("muMainOrderByRecipient"), S("Recipient's Name"), 15);
        // Three or four payer lines at 10 points, five at 8; two as they are.
        d.frameData.payer.memoPoints = {0, 0, 0, 10, 10, 8};

        // The recipient in the left column, the e-mail right after Foreign;
        // the boxes in two columns right of it.
        const LeftColumn c{26, 130, 170, 226, 282, 322, 366, 40, 56};
        const int c1 = 300, c2 = 440, w = 140, h = 40;
        int r[4];
        for (int k = 0; k < 4; ++k)
            r[k] = 26 + k * h;
        d.boxes = PayeeBoxes(c, S("RECIPIENT'S ID Number"), S("RECIPIENT'S name"));

        const auto check = [](const char* control, const char* column, const char* caption, QRect place) {
            Entry e = Edit(S(control), S(column), Kind::Check, 0, place);
            e.checkCaption = S(caption);
            return e;
        };
        const auto label = [](const char* control, const char* text, QRect place) {
            Entry e = Edit(S(control), {}, Kind::Static, 0, place);
            e.checkCaption = S(text);
            return e;
        };
        Entry distCode = WithHelp(Edit("edDistCode", "DistCode", Kind::Text, entry::UpperCase | entry::WhatsThis), 899);
        distCode.picture = S("1,2,3,4,5,6");
        distCode.hint = S("Double-click for distribution codes");
        Box distBox = MakeBox("pnDistCode", S("Distribution Code"), QRect(c2, r[3] + 72 + h, w, h), {distCode});
        distBox.focusCaption = S("F1 for Distribution Codes");
        distBox.exitCaption = S("Distribution Code");

        const std::vector<Box> boxes = {
            Amount("pnBox1", "1 Gross distribution", QRect(c1, r[0], w, h), "edBox1", "Box1"),
            Amount("pnBox2", "2 Earnings", QRect(c1, r[1], w, h), "edBox2", "Box2"),
            Amount("pnBox3", "3 Basis", QRect(c2, r[1] + h, w, h), "edBox3", "Box3"),
            MakeBox("pnBox4", S("4 Trustee-to-trustee transfer"), QRect(c1, r[2], w, h),
                    {Edit("chBox4", "Box4", Kind::Check, 0, QRect(60, 17, 18, 18))},
                    entry::Releasable | entry::FocusFill),
            // The three programs on two lines, as on the paper form.
            MakeBox("pnBox5", S("5 Check one:"), QRect(c1, r[3], 2 * w, 72),
                    {label("lbBox5", "Qualified tuition program---", QRect(6, 14, 200, 14)),
                     check("chBox5p", "Box5P", "Private", QRect(12, 30, 100, 18)),
                     check("chBox5s", "Box5S", "or State", QRect(120, 30, 110, 18)),
                     check("chBox5c", "Box5C", "Coverdell ESA .  .  .  .", QRect(12, 50, 260, 18))}),
            MakeBox("pnBox6", S("6 Check if the recipient is not"), QRect(c1, r[3] + 72, 2 * w, h),
                    {label("lbBox6", "the designated beneficiary", QRect(6, 16, 180, 14)),
                     Edit("chBox6", "Box6", Kind::Check, 0, QRect(200, 17, 18, 18))},
                    entry::Releasable | entry::FocusFill),
            Amount("pnFMV", "FMV of Coverdell ESA", QRect(c1, r[3] + 72 + h, w, h), "edFMV", "FMV"),
            distBox,
        };
        d.boxes.insert(d.boxes.end(), boxes.begin(), boxes.end());
        // Box 5 names one program at most; all three may stay clear.
        d.exclusiveChecks = {{S("chBox5p"), S("chBox5s")}, {S("chBox5p"), S("chBox5c")}, {S("chBox5s"), S("chBox5c")}};

        d.frame = TitledPlaces(
            c, QRect(c2, r[0], w, 2 * h), 5,
            S("PAYER'S/TRUSTEE'S name, address, city, state, ZIP code, and telephone number"));
        d.menus = PayeeMenus(S("muMainOrderByRecipient"), S("Recipient Name"));
        d.clientClicks = {{S("memoClientInformation"), entry::ClientPage::General},
                          {S("lbTelephone"), entry::ClientPage::General}};

        d.amountColumns = {S("Box1")};
        // Verify: the account, then every amount but the earnings, which may be a loss.
        d.verify.rules = {{entry::VerifyRule::Account}, {entry::VerifyRule::Negative, {S("Box1"), S("Box3"), S("FMV")}}};
        QFiling::Describe(d);
        QPrinting::Describe(d);
        return d;
    }();
    return desc;
}

}  // namespace RetirementForms
