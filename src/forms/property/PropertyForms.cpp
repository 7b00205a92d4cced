#include "forms/property/PropertyForms.h"

#include "forms/property/APrinting.h"
#include "forms/property/FmA.h"
#include "forms/property/FmB.h"
#include "forms/shared/FormParts.h"
#include "framework/entry/EntryWindowRegistry.h"

namespace PropertyForms {

using namespace FormParts;

const entry::RecordRulesDesc& ARules()
{
    static const entry::RecordRulesDesc rules = entry::RecipientRules();
    return rules;
}

const entry::FormDesc& ADesc()
{
    static const entry::FormDesc desc = [] {
        entry::FormDesc d;
        d.row = 6;
        d.className = S("TqlA");
        d.designCaption = S("1099-A");
        d.formName = S("1099-A");
        d.typeOfReturn = S("4");
        d.passwordColumn = S("Password4");
        d.titleLines = {S("Acquisition or"), S("Abandonment of"), S("Secured Property")};
        d.ombCaption = S("OMB No. 1545-0877");
        d.formLabel = S("1099-A");
        d.clientSize = QSize(742, 375);
        d.firstBox = S("edTIN");
        d.recipientNoun = S("borrower");
        d.records = &ARules();
        d.boxes = {
            MakeBox("pnTIN", S("BORROWER'S identification number"), QRect(kLeft, 26, kLeftWidth, 40),
                    {Edit("edTIN", "TIN", Kind::Text)}),
            MakeBox("pnName1", S("BORROWER'S name"), QRect(kLeft, 66, kLeftWidth, 56),
                    {Upper("edName1", "Name1"), Upper("edName2", "Name2")}),
        };
        APrinting::Describe(d);
        return d;
    }();
    return desc;
}

const entry::RecordRulesDesc& BRules()
{
    static const entry::RecordRulesDesc rules = entry::RecipientRules();
    return rules;
}

const entry::FormDesc& BDesc()
{
    static const entry::FormDesc desc = [] {
        entry::FormDesc d;
        d.row = 7;
        d.className = S("TqlB");
        d.designCaption = S("1099-B");
        d.formName = S("1099-B");
        d.typeOfReturn = S("B");
        d.passwordColumn = S("PasswordB");
        d.titleLines = {S("Proceeds From"), S("Broker and"), S("Barter Exchange"), S("Transactions")};
        d.ombCaption = S("OMB No. 1545-0715");
        d.formLabel = S("1099-B");
        d.clientSize = QSize(770, 520);
        d.firstBox = S("edTIN");
        d.records = &BRules();
        d.boxes = {
            MakeBox("pnTIN", S("RECIPIENT'S ID Number"), QRect(kLeft, 26, kLeftWidth, 40),
                    {Edit("edTIN", "TIN", Kind::Text)}),
            MakeBox("pnName1", S("RECIPIENT'S name"), QRect(kLeft, 66, kLeftWidth, 56),
                    {Upper("edName1", "Name1"), Upper("edName2", "Name2")}),
        };
        return d;
    }();
    return desc;
}

void RegisterWindows()
{
    EntryWindowRegistry& registry = EntryWindowRegistry::Instance();
    registry.Register(ADesc(), [] { return new TqlA; });
    registry.Register(BDesc(), [] { return new TqlB; });
}

}  // namespace PropertyForms
