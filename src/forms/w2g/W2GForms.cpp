#include "forms/w2g/W2GForms.h"

#include "forms/shared/FormParts.h"
#include "forms/w2g/FmW2G.h"
#include "forms/w2g/W2GFiling.h"
#include "framework/entry/EntryWindowRegistry.h"

namespace W2GForms {

using namespace FormParts;

const entry::RecordRulesDesc& W2GRules()
{
    static const entry::RecordRulesDesc rules = [] {
        entry::RecordRulesDesc r = entry::RecipientRules();
        return r;
    }();
    return rules;
}

const entry::FormDesc& W2GDesc()
{
    static const entry::FormDesc desc = [] {
        entry::FormDesc d;
        d.row = 28;
        d.className = S("TqlW2G");
        d.designCaption = S("W-2G");
        d.formName = S("W-2G");
        d.typeOfReturn = S("W");
        d.passwordColumn = S("PasswordW");
        d.titleLines = {S("Certain"), S("Gambling"), S("Winnings")};
        d.ombCaption = S("OMB No. 1545-0238");
        d.formLabel = S("W-2G");
        d.clientSize = QSize(748, 487);
        d.firstBox = S("edBox1");
        d.recipientNoun = S("winner");
        d.records = &W2GRules();

        d.boxes = {
            MakeBox("pnTIN", S("WINNER'S identification number"), QRect(kLeft, 26, kLeftWidth, 40),
                    {Edit("edTIN", "TIN", Kind::Text)}),
            MakeBox("pnName1", S("WINNER'S name"), QRect(kLeft, 66, kLeftWidth, 56),
                    {Upper("edName1", "Name1"), Upper("edName2", "Name2")}),
            Amount("pnBox1", "1 Gross winnings", QRect(300, 26, 140, 40), "edBox1", "Box1"),
            Amount("pnBox4", "4 Federal income tax withheld", QRect(440, 26, 140, 40), "edBox4", "Box4"),
        };
        d.amountColumns = {S("Box1")};
        d.federalColumn = S("Box4");
        W2GFiling::Describe(d);
        return d;
    }();
    return desc;
}

void RegisterWindows()
{
    EntryWindowRegistry::Instance().Register(W2GDesc(), [] { return new TqlW2G; });
}

}  // namespace W2GForms
