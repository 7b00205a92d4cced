#include "forms/f1098/T98EForms.h"

#include "forms/f1098/T98EFiling.h"
#include "forms/f1098/T98EReports.h"
#include "forms/f1098/T98EPrinting.h"
#include "forms/f1098/T98Parts.h"

namespace T98Forms {

using namespace FormParts;

const entry::RecordRulesDesc& T98ERules()
{
    static const entry::RecordRulesDesc rules = [] {
        entry::RecordRulesDesc r = entry::RecipientRules();
        // Every new return starts with "SSN", whatever type the last one saved had;
        // box 1 at zero and box 2 clear are what every new return starts with.
        r.identity = entry::Identity::Winner;
        return r;
    }();
    return rules;
}

const entry::FormDesc& T98EDesc()
{
    static const entry::FormDesc desc = [] {
        // The borrower in the left column; box 1 and the OMB box beside the
        // lender, box 2 across both below them, the title at the right.
        const LeftColumn c{26, 122, 162, 218, 274, 314, 354, 40, 56};
        const int c1 = 300, c2 = 440, right = 584;
        entry::FormDesc d = T98Parts::Frame(T98Parts::Form::F1098E, c, QRect(c2, 26, right - c2, 80), right, 150,
                                            {S("Student Loan"), S("Interest"), S("Statement")});
        d.records = &T98ERules();

        Entry box2 = Edit(S("chBox2"), S("Box2"), Kind::Check, 0, QRect(258, 44, 18, 18));
        const std::vector<Box> boxes = {
            Amount("pnBox1", "1 Student loan interest\nreceived by lender", QRect(c1, 26, c2 - c1, 80), "edBox1", "Box1"),
            MakeBox("pnBox2",
                    S("2 Check if box 1 does NOT include loan origination\n"
                      "fees and/or capitalized interest, and the loan was\n"
                      "made before September 1, 2004 .  .  .  .  .  .  .  ."),
                    QRect(c1, 106, right - c1, 68), {box2}, entry::Releasable | entry::FocusFill),
        };
        d.boxes.insert(d.boxes.end(), boxes.begin(), boxes.end());

        d.amountColumns = {S("Box1")};
        // Verify: the account number, then box 1 below zero.
        d.verify.rules = {{entry::VerifyRule::Account}, {entry::VerifyRule::Negative, {S("Box1")}}};
        T98EFiling::Describe(d);
        d.controlReport = T98EReports::ControlReport();
        d.registers = T98EReports::Register();
        T98EPrinting::Describe(d);
        return d;
    }();
    return desc;
}

}  // namespace T98Forms
