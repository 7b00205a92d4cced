/*
 * Builds the 5498 (IRA contribution) entry window's description and its record rules, each once,
 * on the first call of Desc5498 or Rules5498, and registers the three windows of the 5498 family.
 * Desc5498 starts with the participant's identity boxes and then appends boxes 1 to 15b, the
 * trustee frame, the menus and the 1096 amount columns. After that, F5498Printing::Describe and
 * F5498Filing::Describe add their parts to the same description before it is returned. Rules5498
 * starts from the shared recipient rules and swaps in the 5498's own insert hook and check.
 */
#include "forms/f5498/F5498Forms.h"

#include "forms/f5498/F5498EForms.h"
#include "forms/f5498/F5498Filing.h"
#include "forms/f5498/F5498MForms.h"
#include "forms/f5498/F5498Parts.h"
#include "forms/f5498/F5498Printing.h"
#include "forms/f5498/F5498Reports.h"
#include "forms/f5498/F5498RecordRules.h"
#include "forms/f5498/Fm5498.h"
#include "forms/f5498/Fm5498E.h"
#include "forms/f5498/Fm5498M.h"
#include "foundation/MainSettings.h"
#include "framework/entry/EntryWindowRegistry.h"

#include <climits>

namespace F5498Forms {

using namespace FormParts;
using namespace F5498Parts;

// The rules live in a function-local static, so they are built once, on first use, and every
// caller gets the same object; Desc5498 points its records at it.
const entry::RecordRulesDesc& Rules5498()
{
    static const entry::RecordRulesDesc rules = [] {
        entry::RecordRulesDesc r = entry::RecipientRules();
        r.afterInsert = &F5498RecordRules::AfterInsert;
        // The postponed contribution's year is asked after every required field.
        r.check = &F5498RecordRules::Check;
        r.checkPlace = INT_MAX;
        return r;
    }();
    return rules;
}

namespace {

// One Recipient value feeds IdentityBoxes, Frame and Menus below, so the ID and name captions and
// the order-by menu item agree in all three places.
const Recipient kParticipant{S("PARTICIPANT'S ID Number"), S("PARTICIPANT'S name"), S("muMainOrderByParticipantName"),
                             S("Participant Name"),        S("Participant's Name"), 15, true};

// The hint of box 7's kind of IRA, on its check box and on its label.
QString KindHint(const char* kind)
{
    // The noun phrase goes in as given. For example, KindHint("a SEP") gives "Check this box, if
    // reporting a rollover~or Fair Market Value for a SEP.|".
    return S("Check this box, if reporting a rollover~or Fair Market Value for ") + QLatin1String(kind) + S(".|");
}

// Box 7: a check box for each kind of IRA with its label beside it.
Box KindsOfIRA(QRect place)
{
    // For each kind, the table holds the check box's control and data column, the label's control
    // and caption, the noun phrase for the hint, and the width of the slot the pair takes in the
    // row.
    struct Kind {
        const char* check;
        const char* column;
        const char* label;
        const char* caption;
        const char* hint;
        int width;
    } const kinds[] = {
        {"chIRA", "IRAInd", "lbIRA", "(IRA)", "an IRA", 56},
        {"chSEP", "SEPInd", "lbSEP", "(SEP)", "a SEP", 60},
        {"chSIMPLE", "SIMPLEInd", "lbSIMPLE", "(SIMPLE)", "a SIMPLE", 74},
        {"chRothIRA", "RothIRAInd", "lbRothIRA", "(Roth IRA)", "a Roth IRA", 84},
    };
    std::vector<Entry> entries;
    // The slots are laid left to right from x 6. IRA starts at 6, SEP at 62, SIMPLE at 122 and
    // Roth IRA at 196, so the row ends at 280.
    int left = 6;
    for (const Kind& kind : kinds) {
        const QString hint = KindHint(kind.hint);
        // Only the check box is bound to a column. The label beside it has no column and shows the
        // caption. Both carry the same hint, so hovering over either explains the box.
        entries.push_back(WithHint(Edit(S(kind.check), S(kind.column), entry::Kind::Check, 0, QRect(left, 18, 18, 18)), hint));
        // The label starts 18 to the right of its check box, just past the box's width, and is 20
        // narrower than its slot. It sits 2 lower and is 14 high, against the check box's 18.
        Entry label = WithHint(Edit(S(kind.label), {}, entry::Kind::Static, 0, QRect(left + 18, 20, kind.width - 20, 14)), hint);
        label.checkCaption = S(kind.caption);
        entries.push_back(label);
        left += kind.width;
    }
    // All four pairs go into one box, which the caller makes two columns wide.
    return MakeBox(S("pnBox7"), S("7 Indicates the kind of IRA reported, if applicable"), place, entries);
}

}  // namespace

const entry::FormDesc& Desc5498()
{
    // The description is a function-local static built by this lambda once. Both RegisterWindows
    // and any other caller share it.
    static const entry::FormDesc desc = [] {
        entry::FormDesc d;
        d.row = 23;
        d.className = S("Tql5498");
        d.designCaption = S("5498");
        d.formName = S("5498");
        d.typeOfReturn = S("L");
        d.passwordColumn = S("PasswordL");
        d.recipientNoun = S("participant");
        d.titleLines = {S("IRA"), S("Contribution"), S("Information")};
        d.ombCaption = S("OMB No. 1545-0747");
        d.formLabel = S("5498");
        d.clientSize = QSize(770, 424);
        d.firstBox = S("edIRA");
        d.records = &Rules5498();
        d.controlReport = F5498Reports::ControlReport();
        d.registers = F5498Reports::Register();
        d.frameData = Frame(kParticipant);
        // The RMD date: its calendar lists the years from the prior tax year
        // to the tax year after next, the last of which ends its dates; a
        // year typed with two digits stands in the hundred years from 1950.
        const int taxYear = QString::fromLatin1(Main::kYearTag).right(4).toInt();
        const int priorYear = QString::fromLatin1(Main::kPriorYearTag).right(4).toInt();
        // QDate() leaves the start of the range open; only the end, December 31 two years after
        // the tax year, is bounded.
        d.frameData.dateRanges = {{S("ed12a"), QDate(), QDate(taxYear + 2, 12, 31)}};
        d.frameData.dateFormats = {{S("ed12a"), S("mm/dd/yyyy"), 1950, priorYear, taxYear + 2}};

        // The participant in the left column; boxes 1 to 12b in two columns
        // right of it; 13a to 15b under the title.
        const int c1 = kFirstColumn, c2 = kSecondColumn, w = kBoxWidth, h = kBoxHeight;
        // The right-hand column starts at x 584 and is 182 wide. Each pair of boxes in it takes
        // the second width as rw minus the first, so every row fills exactly 182: 91 and 91, 120
        // and 62, 128 and 54.
        const int right = 584, rw = 182;
        // The identity boxes come first; the form's own boxes are appended after them further
        // down.
        d.boxes = IdentityBoxes(kParticipant, true);

        // Box 13b is not filled in automatically, and its picture limits what can be typed to a
        // year.
        Entry year = WithHint(Edit(S("ed13b"), S("Box13b"), entry::Kind::Text, entry::NoAutoFill),
                              S("Year to which the postponed contribution was credited|"));
        year.picture = S("199#,20{0,1}#");
        // The three code boxes, 13c, 14b and 15b, share this setup: upper-case text with
        // what's-this help.
        const auto code = [](const char* control, const char* column) {
            return Edit(S(control), S(column), entry::Kind::Text, entry::UpperCase | entry::WhatsThis);
        };
        Entry rmdDate = Edit(S("ed12a"), S("Box12a"), entry::Kind::Date);
        // The picture lets the year take two or four digits; a two-digit year is then placed by
        // the 1950 setting on the date format above.
        rmdDate.picture = S("##/##/##[##]");
        // Box 11's single check box, bound to RMDInd, is placed inside its box.
        Entry rmd = Edit(S("chRMDIndicator"), S("RMDInd"), entry::Kind::Check, entry::WhatsThis, QRect(12, 17, 18, 18));

        // Box 7 spans both columns at y 214, between the box 5/6 row and the box 8/9 row.
        const std::vector<Box> boxes = {
            Amount(S("pnBox1"), S("1 IRA contributions (other\nthan amounts in boxes\n2-4, 8-10, 13a, and 14a)"),
                   QRect(c1, 26, w, 56), S("edIRA"), S("IRA")),
            Amount(S("pnBox2"), S("2 Rollover contributions"), QRect(c1, 82, w, h), S("edRollover"), S("Rollover")),
            Amount(S("pnBox3"), S("3 Roth IRA conversion amt."), QRect(c1, 122, w, h), S("edRothIRAConversion"),
                   S("RothIRAConversion")),
            Amount(S("pnBox4"), S("4 Recharacterized contrib."), QRect(c2, 122, w, h), S("edRechar"), S("Rechar")),
            Amount(S("pnBox5"), S("5 Fair market value\nof account"), QRect(c1, 162, w, 52), S("edFairMarket"),
                   S("FairMarket")),
            Amount(S("pnBox6"), S("6 Life insurance cost\nincluded in box 1"), QRect(c2, 162, w, 52),
                   S("edLifeInsurance"), S("LifeInsurance")),
            KindsOfIRA(QRect(c1, 214, 2 * w, h)),
            Amount(S("pnBox8"), S("8 SEP contributions"), QRect(c1, 254, w, h), S("edSEP"), S("SEP")),
            Amount(S("pnBox9"), S("9 SIMPLE contributions"), QRect(c2, 254, w, h), S("edSIMPLE"), S("SIMPLE")),
            Amount(S("pnBox10"), S("10 Roth IRA contributions"), QRect(c1, 294, w, h), S("edRothIRA"), S("RothIRA")),
            MakeBox(S("pnBox11"), S("11 Check if RMD for 2015"), QRect(c2, 294, w, h), {rmd},
                    entry::Releasable | entry::FocusFill),
            MakeBox(S("pnBox12a"), S("12a RMD Date"), QRect(c1, 334, w, h), {rmdDate}),
            Amount(S("pnBox12b"), S("12b RMD Amount"), QRect(c2, 334, w, h), S("ed12b"), S("Box12b")),
            Amount(S("pnBox13a"), S("13a Postponed contribution"), QRect(right, 254, rw, h), S("ed13a"), S("Box13a")),
            MakeBox(S("pnBox13b"), S("13b Year"), QRect(right, 294, rw / 2, h), {year}),
            MakeBox(S("pnBox13c"), S("13c Code"), QRect(right + rw / 2, 294, rw - rw / 2, h), {code("ed13c", "Box13c")}),
            Amount(S("pnBox14a"), S("14a Repayments"), QRect(right, 334, 120, h), S("ed14a"), S("Box14a")),
            MakeBox(S("pnBox14b"), S("14b Code"), QRect(right + 120, 334, rw - 120, h), {code("ed14b", "Box14b")}),
            Amount(S("pnBox15a"), S("15a FMV certain spec assets"), QRect(right, 374, 128, h), S("ed15a"), S("Box15a")),
            MakeBox(S("pnBox15b"), S("15b Code(s)"), QRect(right + 128, 374, rw - 128, h), {code("ed15b", "Box15b")}),
        };
        // Appending keeps the identity boxes ahead of the form's boxes in d.boxes.
        d.boxes.insert(d.boxes.end(), boxes.begin(), boxes.end());

        // The trustee frame takes the top of the second column, beside box 1 and above box 4, over
        // 96 units of height.
        d.frame = FramePlaces({S("TRUSTEE'S or ISSUER'S name, street address, city, state, and ZIP code "),
                               S("Click here to edit TRUSTEE information|"), S("TRUSTEE'S or ISSUER'S ID No.")},
                              QRect(c2, 26, w, 96), 3);
        d.menus = Menus(kParticipant);
        // Clicking the client memo or the telephone label opens the client's General page.
        d.clientClicks = {{S("memoClientInformation"), entry::ClientPage::General},
                          {S("lbTelephone"), entry::ClientPage::General}};

        // The 1096 reports every amount but the life insurance cost (part of
        // box 1) and the specified assets' value.
        d.amountColumns = {S("IRA"),     S("Rollover"), S("RothIRAConversion"), S("Rechar"),
                           S("FairMarket"), S("SEP"),   S("SIMPLE"),            S("RothIRA"),
                           S("Box12b"),  S("Box13a"),   S("Box14a")};
        // Printing and filing add their parts to the description already built here, just before
        // it is stored.
        F5498Printing::Describe(d);
        F5498Filing::Describe(d);
        return d;
    }();
    return desc;
}

void RegisterWindows()
{
    // Calling each Desc function here builds its static description if it is not built yet. Each
    // registration pairs a description with a lambda that creates a new window of the matching
    // class.
    EntryWindowRegistry::Instance().Register(Desc5498(), [] { return new Tql5498; });
    EntryWindowRegistry::Instance().Register(Desc5498ESA(), [] { return new Tql5498ESA; });
    EntryWindowRegistry::Instance().Register(Desc5498SA(), [] { return new Tql5498MSA; });
}

}  // namespace F5498Forms
