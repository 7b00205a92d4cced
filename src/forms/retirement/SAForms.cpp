/*
 * Builds the 1099-SA window's description and the check on its distribution source. SADesc starts
 * from the payee frame and boxes, inserts the required distribution code before the State field,
 * adds boxes 1 to 5, drops the telephone line from the titled frame, and sets verify rules.
 * SAFiling and SAPrinting then add their filing and printing parts. SASourceLines backs
 * verification by requiring exactly one of the three box 5 flags, even though the window lets
 * several be checked.
 */
#include "forms/retirement/SAForms.h"

#include "forms/retirement/SAFiling.h"
#include "forms/retirement/SAPrinting.h"
#include "forms/retirement/SAReports.h"
#include "forms/shared/FormParts.h"
#include "platform/db/Table.h"

namespace RetirementForms {

using namespace FormParts;

const entry::RecordRulesDesc& SARules()
{
    // The distribution code is asked among the required fields; new returns
    // start as every return does.
    return entry::RecipientRules();
}

// Counts the three box 5 flags. None, or two and more, gives one message prefixed by id; exactly
// one gives an empty list. For example, HSA and Archer both set gives checked = 2 and the "More
// than one" message.
QStringList SASourceLines(const db::Table& returns, const QString& id)
{
    int checked = 0;
    for (const char* column : {"Box5HSA", "Box5Archer", "Box5MSA"})
        checked += returns.FieldByName(QLatin1String(column)).AsBoolean() ? 1 : 0;
    if (checked > 1)
        return {id + S("More than one distribution source is specified")};
    if (checked == 0)
        return {id + S("A distribution source has not been specified")};
    return {};
}

const entry::FormDesc& SADesc()
{
    static const entry::FormDesc desc = [] {
        entry::FormDesc d;
        d.row = 16;
        d.className = S("TqlMSA");
        d.designCaption = S("1099 SA");
        d.formName = S("1099-SA");
        d.typeOfReturn = S("M");
        d.passwordColumn = S("PasswordM");
        d.titleLines = {S("Distributions"), S("From an HSA,"), S("Archer MSA, or"), S("Medicare"),
                        S("Advantage MSA")};
        d.ombCaption = S("OMB No. 1545-1517");
        d.formLabel = S("1099-SA");
        d.clientSize = QSize(770, 400);
        d.firstBox = S("edBox1");
        d.records = &SARules();
        d.controlReport = SAReports::ControlReport();
        d.registers = SAReports::Register();
        d.frameData = PayeeFrame(S("muMainOrderByRecipientName"), S("Recipient's Name"), 20);
        // Three or four payer lines at 10 points, five at 9; two as they are.
        d.frameData.payer.memoPoints = {0, 0, 0, 10, 10, 9};
        // After the name and the street, the distribution code, of every
        // client's return, a corrections client's too; then the state.
        auto& required = d.frameData.required;
        // If no State field exists, find_if returns end(), and inserting there appends the code at
        // the end.
        const auto state = std::find_if(required.begin(), required.end(),
                                        [](const entry::RequiredField& f) { return f.column == QLatin1String("State"); });
        required.insert(state, {S("edDistributionCode"), S("DistributionCode"), S("Distribution code required"), 0,
                                entry::EvenForCorrections});

        // Same left column and box grid as the 1099-R; rows r[0] to r[3] are 26, 66, 106 and 146.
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
        Entry distCode = WithHelp(Edit("edDistributionCode", "DistributionCode", Kind::Text,
                                       entry::UpperCase | entry::WhatsThis), 470);
        // The picture lists codes 1 to 6, the same range that CheckLine in SAFiling accepts for
        // the first character.
        distCode.picture = S("1,2,3,4,5,6");
        distCode.hint = S("Double-click for distribution codes");
        // The caption switches to point at F1 while the box has focus and switches back on exit.
        Box distBox = MakeBox("pnBox3", S("3 Distribution code "), QRect(c1, r[2], w, h), {distCode});
        distBox.focusCaption = S("3 F1 for Distribution Codes");
        distBox.exitCaption = S("3 Distribution Code");

        // Box 5 is 2 * 140 = 280 wide and 56 high, and holds three checks 16 apart at y 4, 20 and
        // 36.
        const std::vector<Box> boxes = {
            Amount("pnBox1", "1 Gross distribution", QRect(c1, r[0], w, h), "edBox1", "Box1"),
            Amount("pnBox2", "2 Earnings on excess contrib.", QRect(c1, r[1], w, h), "edBox2", "Box2"),
            distBox,
            Amount("pnBox4", "4 FMV on date of death", QRect(c2, r[2], w, h), "edBox4", "Box4"),
            // The three kinds of account are not exclusive on the window.
            MakeBox("pnBox5", S("5"), QRect(c1, r[3], 2 * w, h + 16),
                    {check("chHSA", "Box5HSA", "HSA . . . . . . . . ", QRect(20, 4, 220, 16)),
                     check("chArcher", "Box5Archer", "Archer MSA . . .", QRect(20, 20, 220, 16)),
                     check("chMSA", "Box5MSA", "MA MSA  . . . . .", QRect(20, 36, 220, 16))}),
        };
        d.boxes.insert(d.boxes.end(), boxes.begin(), boxes.end());

        // Five title lines make the title 18 * 3 = 54 taller, with the controls below moved down
        // to match.
        d.frame = TitledPlaces(
            c, QRect(c2, r[0], w, 2 * h), 5,
            S("TRUSTEE'S/PAYER'S name, street address, city, state, and ZIP code "));
        // The paper form has no telephone line under the payer.
        std::erase_if(d.frame, [](const Place& p) { return p.control == QLatin1String("lbTelephone"); });
        d.menus = PayeeMenus(S("muMainOrderByRecipientName"), S("Recipient Name"));
        d.whatsThisItem = S("popupHelpCodes");
        d.clientClicks = {{S("memoClientInformation"), entry::ClientPage::General}};

        d.amountColumns = {S("Box1")};
        // Verification checks the account, negative amounts, and a blank DistributionCode.
        d.verify.rules = {{entry::VerifyRule::Account},
                          {entry::VerifyRule::Negative},
                          {entry::VerifyRule::Blank, {S("DistributionCode")}, S("Distribution code required")}};
        // The lines step reports the source messages built by SASourceLines.
        d.verify.lines = &SASourceLines;
        // These run last and add their filing and printing parts to d in place.
        SAFiling::Describe(d);
        SAPrinting::Describe(d);
        return d;
    }();
    return desc;
}

}  // namespace RetirementForms
