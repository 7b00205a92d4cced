#include "forms/f5498/F5498EForms.h"

#include "forms/f5498/F5498EFiling.h"
#include "forms/f5498/F5498EPrinting.h"
#include "forms/f5498/F5498EReports.h"
#include "forms/f5498/F5498Parts.h"

namespace F5498Forms {

using namespace FormParts;
using namespace F5498Parts;

namespace {

const Recipient kBeneficiary{S("BENEFICIARY'S SS No."), S("BENEFICIARY'S name"), S("muMainOrderByBeneficiaryName"),
                             S("Beneficiary Name"),     S("Beneficiary's Name"), 20, false};

const Trustee kTrustee{S("TRUSTEE'S or ISSUER'S name, street address, city, state, and ZIP code "),
                       S("Click here to edit TRUSTEE/ISSUER information|"), S("TRUSTEE'S/ISSUER'S ID No.")};

// A box of the paper form that holds nothing to enter.
Box Blank(const char* panel, QRect place) { return MakeBox(S(panel), {}, place, {}, 0); }

}  // namespace

const entry::FormDesc& Desc5498ESA()
{
    static const entry::FormDesc desc = [] {
        entry::FormDesc d;
        d.row = 24;
        d.className = S("Tql5498ESA");
        d.designCaption = S("5498-ESA");
        d.formName = S("5498-ESA");
        d.typeOfReturn = S("V");
        d.passwordColumn = S("PasswordV");
        d.recipientNoun = S("beneficiary");
        d.titleLines = {S("Coverdell ESA"), S("Contribution"), S("Information")};
        d.ombCaption = S("OMB No. 1545-1815");
        d.formLabel = S("5498-ESA");
        d.clientSize = QSize(770, 400);

        // The beneficiary in the left column; the OMB box beside the
        // trustee, boxes 1 and 2 beside the ids and the name, and the
        // empty boxes of the paper form below them.
        const int c1 = kFirstColumn, c2 = kSecondColumn, w = kBoxWidth;
        ContributionForm(d, kBeneficiary, kTrustee, QRect(c1, 26, w, 104), 3);
        const std::vector<Box> boxes = {
            Blank("pnBlankBox1", QRect(c2, 26, w, 104)),
            Amount(S("pnBox1"), S("1 Coverdell ESA contributions"), QRect(c1, 130, w, 96), S("edBox1"), S("Box1")),
            Amount(S("pnBox2"), S("2 Rollover contributions"), QRect(c2, 130, w, 96), S("edBox2"), S("Box2")),
            Blank("pnBlankBox2", QRect(c1, 226, w, 96)),
            Blank("pnBlankBox3", QRect(c2, 226, w, 96)),
            Blank("pnBlankBox4", QRect(c1, 322, w, 66)),
            Blank("pnBlankBox5", QRect(c2, 322, w, 66)),
        };
        d.boxes.insert(d.boxes.end(), boxes.begin(), boxes.end());

        // Both boxes are reported on the 1096.
        d.amountColumns = {S("Box1"), S("Box2")};
        d.controlReport = F5498EReports::ControlReport();
        d.registers = F5498EReports::Register();
        F5498EPrinting::Describe(d);
        F5498EFiling::Describe(d);
        return d;
    }();
    return desc;
}

}  // namespace F5498Forms
