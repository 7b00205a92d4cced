#include "forms/wage/W2Forms.h"

#include "forms/shared/FormParts.h"
#include "forms/wage/FmW2.h"
#include "forms/wage/W2Efile.h"
#include "forms/wage/W2ReportImport.h"
#include "framework/entry/EntryWindowRegistry.h"
#include "framework/entry/RecordRules.h"

namespace WageForms {

using namespace FormParts;

const entry::RecordRulesDesc& W2Rules()
{
    static const entry::RecordRulesDesc rules = [] {
        entry::RecordRulesDesc r;
        r.identity = entry::Identity::Employee;
        r.lookup = entry::IdentityLookup::Employee;
        return r;
    }();
    return rules;
}

const entry::FormDesc& W2Desc()
{
    static const entry::FormDesc desc = [] {
        entry::FormDesc d;
        d.row = 26;
        d.className = S("TqlW2");
        d.designCaption = S("W-2");
        d.formName = S("W-2");
        d.typeOfReturn = S("W2");
        d.passwordColumn = S("PasswordW2");
        d.titleLines = {S("Wage and Tax"), S("Statement")};
        d.ombCaption = S("OMB No. 1545-0008");
        d.formLabel = S("W-2");
        d.clientSize = QSize(770, 520);
        d.firstBox = S("edWages");
        d.recipientNoun = S("employee");
        d.records = &W2Rules();

        d.boxes = {
            MakeBox("pnTIN", S("a Employee's social security number"), QRect(kLeft, 26, kLeftWidth, 40),
                    {Edit("edTIN", "TIN", Kind::Text)}),
            MakeBox("pnName", S("e Employee's first name and initial, last name"), QRect(kLeft, 66, kLeftWidth, 40),
                    {Edit("edFirstName", "FirstName", Kind::Text), Edit("edLastName", "LastName", Kind::Text)}),
            Amount("pnWages", "1 Wages, tips, other compensation", QRect(300, 26, 150, 40), "edWages", "Wages"),
            Amount("pnFederal", "2 Federal income tax withheld", QRect(450, 26, 150, 40), "edFederal", "Federal"),
        };
        d.amountColumns = {S("Wages")};
        d.federalColumn = S("Federal");
        d.wageEfile = &W2WageEfile();
        d.wageImport = &W2ReportImport();
        return d;
    }();
    return desc;
}

void RegisterWindows()
{
    EntryWindowRegistry::Instance().Register(W2Desc(), [] { return new TqlW2; });
}

}  // namespace WageForms
