#include "forms/f1098/T98TForms.h"

#include "forms/f1098/T98Parts.h"
#include "forms/f1098/T98TFiling.h"
#include "forms/f1098/T98TPrinting.h"
#include "forms/f1098/T98TReports.h"
#include "forms/f1098/T98TRecordRules.h"

namespace T98Forms {

using namespace FormParts;

namespace {

// A box the filer ticks: its caption, the check box at its lower right.
Box Check(const char* panel, const char* caption, QRect place, const char* control, const char* column)
{
    const QRect check(place.width() - 24, place.height() - 22, 18, 18);
    return MakeBox(S(panel), S(caption), place, {Edit(S(control), S(column), Kind::Check, 0, check)},
                   entry::Releasable | entry::FocusFill);
}

}  // namespace

const entry::RecordRulesDesc& T98TRules()
{
    static const entry::RecordRulesDesc rules = [] {
        entry::RecordRulesDesc r = entry::RecipientRules();
        // Every new return starts with "SSN", whatever type the last one saved had.
        r.identity = entry::Identity::Winner;
        // A school reports its students alike: the next student starts with
        // the reporting method and the half-time and graduate boxes of the last.
        r.afterPost = &T98TRecordRules::Remembered;
        return r;
    }();
    return rules;
}

const entry::FormDesc& T98TDesc()
{
    static const entry::FormDesc desc = [] {
        // The student in the left column; boxes 1 to 10 in two columns beside
        // the filer, the OMB box beside box 1, the title at the right.
        const LeftColumn c{26, 122, 162, 218, 274, 314, 354, 40, 56};
        const int c1 = 300, c2 = 450, right = 600, w = 150;
        entry::FormDesc d = T98Parts::Frame(T98Parts::Form::F1098T, c, QRect(c2, 26, w, 64), right, 149,
                                            {S("Tuition"), S("Statement")});
        d.records = &T98TRules();

        for (Box& box : d.boxes)
            if (box.panel == QLatin1String("pnAccount"))
                box.caption = S("Service Provider / Acct. No. (see instr.)");

        const std::vector<Box> boxes = {
            Amount("pnBox1", "1 Payments received for\nqualified tuition and\nrelated expenses", QRect(c1, 26, w, 64),
                   "edBox1", "Box1"),
            Amount("pnBox2", "2 Amounts billed for qualified\ntuition and related expenses", QRect(c1, 90, w, 56),
                   "edBox2", "Box2"),
            Check("pnBox3", "3 Check this box if you have\nchanged your reporting\nmethod for 2014 . . . . .",
                  QRect(c2, 90, w, 56), "chBox3", "Box3"),
            Amount("pnBox4", "4 Adjustments made for a\nprior year", QRect(c1, 146, w, 48), "edBox4", "Box4"),
            Amount("pnBox5", "5 Scholarships or grants", QRect(c2, 146, w, 48), "edBox5", "Box5"),
            Amount("pnBox6", "6 Adjustments to\nscholarships or grants\nfor a prior year", QRect(c1, 194, w, 80),
                   "edBox6", "Box6"),
            Check("pnBox7",
                  "7 Check this box if the \namount in box 1 or 2 \nincludes amounts for\nan academic period\n"
                  "beginning January-\nMarch 2015 . . . . .",
                  QRect(c2, 194, w, 80), "chBox7", "Box7"),
            Check("pnBox8", "8 Half-time student", QRect(c1, 274, w, 40), "chBox8", "Halftime"),
            Check("pnBox9", "9 Graduate student", QRect(c2, 274, w, 40), "chBox9", "Graduate"),
            Amount("pnBox10", "10 Reimbursements/Refunds", QRect(c1, 314, w, 40), "edBox10", "Box10",
                   "If you are an insurer, enter the total amount of reimbursements or refunds of qualified tuition "
                   "and related expenses that you made for the student during 2014.|"),
        };
        d.boxes.insert(d.boxes.end(), boxes.begin(), boxes.end());

        d.totalsPanel = S("pnRecipientName");
        d.totalsColumns = {S("Box1"), S("Box2"), S("Box4"), S("Box5"), S("Box6"), S("Box10")};
        // The 1096 of the 1098-T reports no amount.
        d.amountColumns = {};
        // Verify: the account number, the 1098-T's own lines, then the amounts below zero.
        d.verify.rules = {{entry::VerifyRule::Account}};
        d.verify.lines = &T98TRecordRules::VerifyLines;
        d.controlReport = T98TReports::ControlReport();
        d.registers = T98TReports::Register();
        T98TPrinting::Describe(d);
        T98TFiling::Describe(d);
        return d;
    }();
    return desc;
}

}  // namespace T98Forms
