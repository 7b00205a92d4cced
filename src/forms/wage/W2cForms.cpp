#include "forms/wage/W2cForms.h"

#include "forms/shared/FormParts.h"
#include "forms/wage/RW2c.h"
#include "forms/wage/W2cPrinting.h"
#include "forms/wage/W2cEfile.h"

namespace WageForms {

using namespace FormParts;

const entry::RecordRulesDesc& W2cRules()
{
    static const entry::RecordRulesDesc rules = [] {
        entry::RecordRulesDesc r;
        r.identity = entry::Identity::W2cEmployee;
        r.lookup = entry::IdentityLookup::Employee;
        r.duplicateTINColumn = S("SSN");
        return r;
    }();
    return rules;
}

const entry::FormDesc& W2cDesc()
{
    static const entry::FormDesc desc = [] {
        entry::FormDesc d;
        d.row = 27;
        d.className = S("TqlW2C");
        d.designCaption = S("W-2C");
        d.formName = S("W-2C");
        d.typeOfReturn = S("W2C");
        d.passwordColumn = S("PasswordW2C");
        d.titleLines = {S("Corrected Wage and"), S("Tax Statement")};
        d.ombCaption = S("OMB No. 1545-0008");
        d.formLabel = S("W-2c");
        d.clientSize = QSize(770, 520);
        d.firstBox = S("edPWages");
        d.recipientNoun = S("employee");
        d.records = &W2cRules();
        d.nameColumn = S("LastName");

        d.boxes = {
            MakeBox("pnSSN", S("d Employee's correct SSN"), QRect(kLeft, 26, kLeftWidth, 40),
                    {Edit("edSSN", "SSN", Kind::Text)}),
            MakeBox("pnName", S("e Employee's first name and initial, last name"), QRect(kLeft, 66, kLeftWidth, 40),
                    {Edit("edFirstName", "FirstName", Kind::Text), Edit("edLastName", "LastName", Kind::Text)}),
            MakeBox("pnWages", S("1 Wages, tips, other comp."), QRect(300, 26, 300, 40),
                    {Edit("edPWages", "PWages"), Edit("edCWages", "CWages")}),
        };
        d.amountColumns = {S("CWages")};
        d.printFormType = S("W-2C");
        d.printDriverOnly = true;
        d.printGeometry = &W2cPrinting::Geometry();
        d.gdiLayout = &W2cPrinting::Layout();
        d.controlReport = W2cReports::ControlReport();
        d.wageEfile = &W2cWageEfile();
        return d;
    }();
    return desc;
}

}  // namespace WageForms
