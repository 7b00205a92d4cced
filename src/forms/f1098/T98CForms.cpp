/*
 * Builds the 1098-C window's description and its record rules, once each. T98CDesc starts from the
 * shared 1098 frame and drops the account and e-mail boxes. It moves delivery point and Foreign
 * into the freed row, then appends the vehicle, sale, certification and goods boxes. It then sets
 * totals and verification and passes the description to the filing, report and printing modules to
 * fill their own members. Label and Certification build the fixed caption lines and the check-box
 * boxes.
 */
#include "forms/f1098/T98CForms.h"

#include "forms/f1098/T98CFiling.h"
#include "forms/f1098/T98CPrinting.h"
#include "forms/f1098/T98CRecordRules.h"
#include "forms/f1098/T98CReports.h"
#include "forms/f1098/T98Parts.h"

namespace T98Forms {

using namespace FormParts;

namespace {

// A fixed text within a box: one line of its caption's words.
Entry Label(const char* control, const char* text, QRect place)
{
    // This is a Static edit with an empty column; its words are carried in checkCaption.
    Entry e = Edit(S(control), {}, Kind::Static, 0, place);
    e.checkCaption = S(text);
    return e;
}

// A certification of the donee: the box's caption, its check box below the
// caption and the rest of the words beside it, one line a label.
Box Certification(const char* panel, const char* caption, QRect place, const char* check, const char* column,
                  std::vector<Entry> labels, unsigned flags = entry::Releasable | entry::FocusFill)
{
    // The check box sits first at (4, 18), under the caption, and ends at x 22. Labels placed at x
    // 24 therefore sit just right of it. Unless flags are given, a certification is Releasable and
    // FocusFill.
    std::vector<Entry> entries = {Edit(S(check), S(column), Kind::Check, 0, QRect(4, 18, 18, 18))};
    entries.insert(entries.end(), labels.begin(), labels.end());
    return MakeBox(panel, S(caption), place, entries, flags);
}

}  // namespace

const entry::RecordRulesDesc& T98CRules()
{
    // These are the generic recipient rules with AfterInsert from T98CRecordRules; they are built
    // once, so every caller shares one instance.
    static const entry::RecordRulesDesc rules = [] {
        entry::RecordRulesDesc r = entry::RecipientRules();
        r.afterInsert = &T98CRecordRules::AfterInsert;
        return r;
    }();
    return rules;
}

const entry::FormDesc& T98CDesc()
{
    static const entry::FormDesc desc = [] {
        // The donor in the left column, the vehicle's boxes and the sale beside
        // the donee, the donee's certifications below them across the window;
        // the title at the right.
        const LeftColumn c{26, 122, 162, 218, 274, 314, 354, 40, 56};
        // Columns start at x 300 and 450. full is 449, so a box from c1 ends at 749, the same
        // right edge as boxes 6b and 7 (525 + 224).
        const int c1 = 300, c2 = 450, right = 600, full = 449;
        // The title panel starts at x 450 and is 150 wide (right - c2), level with box 1.
        entry::FormDesc d = T98Parts::Frame(T98Parts::Form::F1098C, c, QRect(c2, 26, right - c2, 64), right, 150,
                                            {S("Contributions of"), S("Motor Vehicles,"), S("Boats, and"),
                                             S("Airplanes")});
        d.records = &T98CRules();

        // No account number and no e-mail on this window; the delivery point
        // and the Foreign box take the account's row.
        std::erase_if(d.boxes, [](const Box& box) {
            return box.panel == QLatin1String("pnAccount") || box.panel == QLatin1String("pnEmail");
        });
        for (Box& box : d.boxes) {
            // Delivery point and Foreign share the account's old row at accountTop, each 60 wide,
            // side by side from kLeft.
            if (box.panel == QLatin1String("pnDP"))
                box.place = QRect(kLeft, c.accountTop, 60, c.rowHeight);
            else if (box.panel == QLatin1String("pnForeign")) {
                box.place = QRect(kLeft + 60, c.accountTop, 60, c.rowHeight);
                box.entries.front().flags &= ~entry::WhatsThis;
            }
        }

        const auto date = [](const char* control, const char* column) {
            return Edit(S(control), S(column), Kind::Date, 0);
        };
        Entry make = Upper(S("edBox2c"), S("Box2c"));
        Entry model = Upper(S("edBox2d"), S("Box2d"));
        Entry description5c = Upper(S("edBox5c"), S("Box5c"));
        Entry description6c = Upper(S("edBox6cDesc"), S("Box6cDesc"));

        // Each row's top is the row above's top plus its height: box 2 at 90 is 26 + 64, box 3 at
        // 130 is 90 + 40, and the note at 250 plus its 32 puts box 5a at 282. Boxes 2a to 2d tile
        // x 300 to 600: 300 + 80 = 380, then + 50 = 430, then + 85 = 515, then + 85 = 600.
        const std::vector<Box> boxes = {
            MakeBox("pnBox1", S("1 Date of contribution"), QRect(c1, 26, c2 - c1, 64), {date("edBox1", "Box1")}),
            MakeBox("pnBox2a", S("2a Odometer mileage"), QRect(c1, 90, 80, 40), {Upper(S("edBox2a"), S("Box2a"))}),
            MakeBox("pnBox2b", S("2b Year"), QRect(380, 90, 50, 40), {Upper(S("edBox2b"), S("Box2b"))}),
            MakeBox("pnBox2c", S("2c Make"), QRect(430, 90, 85, 40), {make}),
            MakeBox("pnBox2d", S("2d Model"), QRect(515, 90, 85, 40), {model}),
            MakeBox("pnBox3", S("3 Vehicle or other identification number"), QRect(c1, 130, right - c1, 40),
                    {Upper(S("edBox3"), S("Box3"))}),
            Certification("pnBox4a", "4a Donee certifies that vehicle was sold in", QRect(c1, 170, right - c1, 40),
                          "chBox4a", "Box4a",
                          {Label("Label1", "arm's length transaction to unrelated party", QRect(24, 21, 270, 14))}),
            MakeBox("pnBox4b", S("4b Date of sale"), QRect(c1, 210, c2 - c1, 40), {date("edBox4b", "Box4b")}),
            Amount("pnBox4c", "4c Gross proceeds from sale", QRect(c2, 210, right - c2, 40), "edBox4c", "Box4c"),
            MakeBox("pnDeductionNote", {}, QRect(c1, 250, full, 32),
                    {Label("Label11", "Unless box 5a or 5b is checked, the donor's", QRect(4, 2, 220, 14)),
                     Label("Label12", "deduction cannot exceed the amount in box 4c.", QRect(4, 16, 220, 14)),
                     Label("Label13", "Box 7 checked: do not file Copy A with the IRS", QRect(226, 2, 220, 14)),
                     Label("Label14", "nor furnish Copy B; Copy C may be furnished.", QRect(226, 16, 220, 14))},
                    entry::NoCaptionClick),
            Certification("pnBox5a", "5a Donee certifies that vehicle will not be transferred for",
                          QRect(c1, 282, full, 40), "chBox5a", "Box5a",
                          {Label("Label4", "money, other property, or services before completion", QRect(24, 14, 420, 13)),
                           Label("Label5", "of material improvements or significant intervening use",
                                 QRect(24, 26, 420, 13))}),
            Certification("pnBox5b", "5b Donee certifies that vehicle is to be transferred to a",
                          QRect(c1, 322, full, 40), "chBox5b", "Box5b",
                          {Label("Label7", "needy individual for significantly below fair market", QRect(24, 14, 420, 13)),
                           Label("Label8", "value in furtherance of donee's charitable purpose", QRect(24, 26, 420, 13))}),
            MakeBox("pnBox5c",
                    S("5c Detailed description of material improvements\nor significant intervening use and duration of use"),
                    QRect(kLeft, 354, kLeftWidth, 52), {description5c}),
            Certification("pnBox6a", "6a Did you provide goods", QRect(c1, 362, 225, 40), "chBox6a", "Box6a",
                          {Label("Label3", "or services in exchange for the vehicle", QRect(24, 21, 198, 14))}),
            Amount("pnBox6b", "6b Value of goods and services provided", QRect(525, 362, 224, 40), "edBox6b", "Box6b"),
            Certification("pnBox6c", "6c If this box is checked, donee certifies", QRect(c1, 402, 225, 58), "chBox6c",
                          "Box6c",
                          {Label("Label9", "that the goods and services consisted", QRect(24, 21, 198, 14)),
                           Label("Label15", "solely of intangible religious benefits ", QRect(24, 37, 198, 14))}),
            MakeBox("pnBox6cDesc",
                    S("6c (continued) Describe the goods and services,\nif any, that were provided"),
                    QRect(kLeft, 406, kLeftWidth, 54), {description6c}),
            Certification("pnBox7", "7 Under the law, the donor may not claim a", QRect(525, 402, 224, 58), "chBox7",
                          "Box7",
                          {Label("Label6", "deduction of more than", QRect(24, 21, 196, 14)),
                           Label("Label10", "$500 for this vehicle", QRect(24, 37, 196, 14))},
                          // Its colour is the window's: the warning outlasts the focus.
                          entry::Releasable),
        };
        d.boxes.insert(d.boxes.end(), boxes.begin(), boxes.end());
        // Both amounts are totalled, but only box 4c is listed in amountColumns; box 6b still
        // reaches the payee record through the Efile description's slot 6.
        d.totalsColumns = {S("Box4c"), S("Box6b")};
        d.amountColumns = {S("Box4c")};
        // Verify: the amounts below zero, then the dates and the sale; the
        // window has no account number.
        d.verify.account = false;
        d.verify.rules = {{entry::VerifyRule::Negative, {S("Box4c"), S("Box6b")}}};
        d.verify.lines = &T98CRecordRules::VerifyLines;
        // Adds the payee record, the two imports, roll forward and the file column lists.
        T98CFiling::Describe(d);
        d.controlReport = T98CReports::ControlReport();
        d.registers = T98CReports::Register();
        // Sets the print form type, the raw and GDI layouts and the page geometry, all of them
        // statics of T98CPrinting.
        T98CPrinting::Describe(d);
        return d;
    }();
    return desc;
}

}  // namespace T98Forms
