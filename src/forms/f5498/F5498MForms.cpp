/*
 * Builds the 5498-SA window's description once, on the first call of Desc5498SA, in the same
 * namespace as the 5498's. ContributionForm first lays down the participant and trustee parts.
 * Boxes 1 to 6 and two captionless filler panels are then appended, and the 1096 columns, the
 * reports, and the printing and filing pieces are attached last. The description goes to
 * RegisterWindows in F5498Forms.cpp.
 */
#include "forms/f5498/F5498MForms.h"

#include "forms/f5498/F5498MFiling.h"
#include "forms/f5498/F5498MPrinting.h"
#include "forms/f5498/F5498MReports.h"
#include "forms/f5498/F5498Parts.h"

namespace F5498Forms {

using namespace FormParts;
using namespace F5498Parts;

namespace {

// This matches the 5498's participant except for the last field, which is false here and true
// there.
const Recipient kMParticipant{S("PARTICIPANT'S ID Number"), S("PARTICIPANT'S name"), S("muMainOrderByParticipantName"),
                             S("Participant Name"),        S("Participant's Name"), 15, false};

const Trustee kMTrustee{S("TRUSTEE'S name, street address, city, state, and ZIP code "),
                       S("Click here to edit TRUSTEE information|"), S("TRUSTEE'S Federal ID Number")};

// Box 6: the kind of account, any of the three; each check box is its own.
Box KindsOfAccount(QRect place)
{
    // Each check box carries its own caption and column. The three stack at x 20, at tops 12, 34
    // and 56, 22 apart, inside box 6's 84-unit height.
    const auto check = [](const char* control, const char* column, const char* caption, int top) {
        Entry e = Edit(S(control), S(column), Kind::Check, 0, QRect(20, top, 110, 16));
        e.checkCaption = S(caption);
        return e;
    };
    return MakeBox(S("pnBox6"), S("6"), place,
                   {check("chHSA", "Box6HSA", "HSA . . . . . . . . ", 12),
                    check("chArcher", "Box6Archer", "Archer MSA . . .", 34),
                    check("chMSA", "Box6MSA", "MA MSA  . . . . .", 56)});
}

}  // namespace

const entry::FormDesc& Desc5498SA()
{
    static const entry::FormDesc desc = [] {
        entry::FormDesc d;
        d.row = 25;
        d.className = S("Tql5498MSA");
        d.designCaption = S("5498-SA");
        d.formName = S("5498-SA");
        d.typeOfReturn = S("K");
        d.passwordColumn = S("PasswordK");
        d.recipientNoun = S("participant");
        d.titleLines = {S("HSA,"), S("Archer MSA, or"), S("Medicare"), S("Advantage"), S("MSA Information")};
        d.ombCaption = S("OMB No. 1545-1518");
        d.formLabel = S("5498-SA");
        d.clientSize = QSize(770, 400);

        // The participant in the left column; box 1 and the OMB box beside
        // the trustee, boxes 2 to 6 below them, box 3 across both columns.
        const int c1 = kFirstColumn, c2 = kSecondColumn, w = kBoxWidth, h = kBoxHeight;
        // The trustee area is given the same top and height as box 1, 26 and 104, so the two sit
        // side by side.
        ContributionForm(d, kMParticipant, kMTrustee, QRect(c2, 26, w, 104), 5);
        // This captionless panel, which ignores caption clicks, fills the second column beside box
        // 2 (top 130, height 56), leaving no gap above box 3.
        Box unused = MakeBox(S("TaxPanel2"), {}, QRect(c2, 130, w, 56), {}, entry::NoCaptionClick);
        const std::vector<Box> boxes = {
            Amount(S("pnBox1"), S("1 Employee or self-employed\nperson's Archer MSA contrib.\nmade in 2014, 2015 for 2014"),
                   QRect(c1, 26, w, 104), S("edBox1"), S("Box1")),
            Amount(S("pnBox2"), S("2 Total contributions made in\n2014"), QRect(c1, 130, w, 56), S("edBox2"), S("Box2")),
            unused,
            Amount(S("pnBox3"), S("3 Total HSA or Archer MSA contrib. made in 2015 for 2014"),
                   QRect(c1, 186, 2 * w, h), S("edBox3"), S("Box3")),
            Amount(S("pnBox4"), S("4 Rollover contributions"), QRect(c1, 226, w, 56), S("edBox4"), S("Box4")),
            Amount(S("pnBox5"), S("5 Fair market value of HSA,\nArcher MSA, or MA MSA"), QRect(c2, 226, w, 56),
                   S("edBox5"), S("Box5")),
            KindsOfAccount(QRect(c1, 282, w, 84)),
            MakeBox(S("pnNotUsed1"), {}, QRect(c2, 282, w, 84), {}, 0),
        };
        d.boxes.insert(d.boxes.end(), boxes.begin(), boxes.end());

        // The 1096 reports box 1 alone.
        d.amountColumns = {S("Box1")};
        // The control report and register come from F5498MReports; printing and filing follow and
        // add their parts to the same description.
        d.controlReport = F5498MReports::ControlReport();
        d.registers = F5498MReports::Register();
        F5498MPrinting::Describe(d);
        F5498MFiling::Describe(d);
        return d;
    }();
    return desc;
}

}  // namespace F5498Forms
