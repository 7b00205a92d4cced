#include "forms/retirement/RetirementForms.h"

#include "forms/retirement/FmR.h"
#include "forms/retirement/RFiling.h"
#include "forms/shared/FormParts.h"
#include "framework/entry/EntryWindowRegistry.h"

namespace RetirementForms {

using namespace FormParts;

const entry::RecordRulesDesc& RRules()
{
    static const entry::RecordRulesDesc rules = entry::RecipientRules();
    return rules;
}

const entry::FormDesc& RDesc()
{
    static const entry::FormDesc desc = [] {
        entry::FormDesc d;
        d.row = 13;
        d.className = S("TqlR");
        d.designCaption = S("1099 R");
        d.formName = S("1099-R");
        d.typeOfReturn = S("9");
        d.passwordColumn = S("Password9");
        d.titleLines = {S("Distributions From"), S("Pensions, Annuities"), S("Retirement or"),
                        S("Profit-Sharing Plans"), S("IRAs, Insurance"), S("Contracts, etc.")};
        d.ombCaption = S("OMB No. 1545-0119");
        d.formLabel = S("1099-R");
        d.clientSize = QSize(770, 520);
        d.firstBox = S("edGross");
        d.records = &RRules();
        d.boxes = {
            MakeBox("pnTIN", S("RECIPIENT'S identification number"), QRect(kLeft, 26, kLeftWidth, 40),
                    {Edit("edTIN", "TIN", Kind::Text)}),
            MakeBox("pnName1", S("RECIPIENT'S name"), QRect(kLeft, 66, kLeftWidth, 56),
                    {Upper("edName1", "Name1"), Upper("edName2", "Name2")}),
            Amount("pnGross", "1 Gross distribution", QRect(300, 26, 140, 40), "edGross", "Gross"),
            Amount("pnFederal", "4 Federal income tax withheld", QRect(440, 26, 140, 40), "edFederal", "Federal"),
        };
        d.amountColumns = {S("Gross")};
        d.federalColumn = S("Federal");
        RFiling::Describe(d);
        return d;
    }();
    return desc;
}

void RegisterWindows()
{
    EntryWindowRegistry::Instance().Register(RDesc(), [] { return new TqlR; });
}

}  // namespace RetirementForms
