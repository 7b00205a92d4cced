#pragma once
// What the three 5498 windows (5498, 5498-ESA, 5498-SA) share beyond the
// parts every information return has: the trustee's block above the
// participant's (or beneficiary's) identity in the left column, a title of
// several lines, the menus with the name item of the Order By menu named for
// the form's recipient, and the frame data. A window of the family adds its
// own boxes and texts.
#include "forms/shared/FormParts.h"

class QLabel;
class TEntryWindow;

namespace F5498Parts {

// The rows of the left column: the trustee's block, the ids, the name, the
// street, the city and the account rows.
inline constexpr FormParts::LeftColumn kColumn{26, 130, 170, 226, 282, 322, 366, 40, 56};
// Where the amount boxes begin, right of the left column, and their size.
inline constexpr int kFirstColumn = 300;
inline constexpr int kSecondColumn = 440;
inline constexpr int kBoxWidth = 140;
inline constexpr int kBoxHeight = 40;

// Who the returns are for: the captions of the id and name boxes, the
// Order By item that orders by name, and whether the return names the state
// of the combined federal/state program (only the 5498 does).
struct Recipient {
    QString idCaption;    // "PARTICIPANT'S ID Number"
    QString nameCaption;  // "PARTICIPANT'S name"
    QString nameItem;     // "muMainOrderByParticipantName"
    QString nameMenu;     // "Participant Name"
    QString locateTitle;  // "Participant's Name"
    int locateAccountWidth = 15;
    bool cfsp = false;
};

// The identity boxes of the left column in their tab order: no second TIN
// notice; with the combined federal/state box beside Foreign only when the
// form has it, and the e-mail in a box of its own ("Email") or as a label
// beside its edit.
std::vector<entry::Box> IdentityBoxes(const Recipient& recipient, bool emailBox);

// The frame: the trustee's block and id captioned for the form, the OMB box
// at omb, a title of titleLines lines, no B-notices pane.
struct Trustee {
    QString blockCaption;  // "TRUSTEE'S or ISSUER'S name, street address, city, state, and ZIP code "
    QString blockHint;     // "Click here to edit TRUSTEE information|"
    QString idCaption;     // "TRUSTEE'S or ISSUER'S ID No."
};
std::vector<entry::Place> FramePlaces(const Trustee& trustee, QRect omb, int titleLines);

// The shared menus, the name item of Order By named for the recipient; the
// CFSP Exception Report only for a form in the combined federal/state program.
std::vector<entry::MenuItem> Menus(const Recipient& recipient);

// The frame data: the Order By items, the Locate grid (its CFSP column only
// with the program), the drop-downs, the fields a post requires, the payer's
// telephone line when the client prints it, the foreign address; no payer's
// state ids.
entry::FrameDesc Frame(const Recipient& recipient);

// What the 5498-ESA and 5498-SA windows share beyond the family's parts: the
// recipient's boxes with the e-mail as a label beside its edit and no CF/SF
// box, the trustee's frame with a title of titleLines lines, the payer's
// block at 10 points for three or four lines and at 8 for more (its design
// size; fewer lines keep the size it has), the menus, the clicks of the payer's block,
// the returns' rules of every information return and box 1 as the first box.
// The form adds its identity and its own boxes after the identity boxes.
void ContributionForm(entry::FormDesc& d, const Recipient& recipient, const Trustee& trustee, QRect omb,
                      int titleLines);

// The 5498-ESA's and 5498-SA's payer's block stands at its design's 8
// points until its lines set it; fewer than three lines keep the size it has.
void PayerBlockAtDesignSize(TEntryWindow& window);

// While the check box holds the focus its caption label is black and
// underlined; leaving it gives the label back its own look.
void HighlightCaptionWhileFocused(QWidget* check, QLabel* label);

}  // namespace F5498Parts
