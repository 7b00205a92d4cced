#pragma once
// The parts of a description that the information-return families share: the
// makers of boxes and entries, the recipient's identity boxes of the left
// column, the places of the common frame, the payer's block, the menus and
// the frame data (Order By, Locate, required fields, foreign address). A
// family builds its description from them and adds its own boxes.
#include "framework/entry/EntryForm.h"
#include "platform/rtl/Text.h"

#include <QDate>

namespace FormParts {

using entry::Box;
using entry::Entry;
using entry::Kind;
using entry::MenuItem;
using entry::Place;

using ::S;

// ---- entries and boxes ----
Entry Edit(const QString& control, const QString& column, Kind kind = Kind::Money, unsigned flags = 0, QRect place = {});
Entry Upper(const QString& control, const QString& column, QRect place = {});
Entry WithHelp(Entry e, int help);
Entry WithHint(Entry e, const QString& hint);
// A lookup combo on the shared States table: two upper-case letters.
Entry StateCombo(const QString& control, const QString& column);
Box MakeBox(const QString& panel, const QString& caption, QRect place, std::vector<Entry> entries,
            unsigned flags = entry::Releasable, const QString& hint = {});
// An amount box of the form: releasable, one money edit.
Box Amount(const QString& panel, const QString& caption, QRect place, const QString& control, const QString& column,
           const QString& hint = {});
Box Shaded(const QString& panel, const QString& caption, QRect place);

// The payer's state row k (1 or 2) at top, from left on: the state, the
// payer's id in it and the state tax withheld, captioned with the form's
// box numbers for them; the state's list takes stateFlags besides its own.
std::vector<Box> PayerStateRow(int k, int left, int top, int height, int stateBox, int idBox, int taxBox,
                               unsigned stateFlags = 0);

// ---- the recipient's identity in the left column ----
// Where the identity boxes of the left column stand: the tops of their rows.
struct LeftColumn {
    int payerTop, idTop, nameTop, streetTop, cityTop, accountTop, emailTop;
    int rowHeight;   // the one-line rows
    int twoLines;    // the rows of name and street
};

inline constexpr int kLeft = 4;
inline constexpr int kLeftWidth = 296;

// The identity boxes in their tab order: TIN type, recipient's id, name,
// name control, street, apartment, city, state, ZIP, account, foreign and
// CFSP (in either order), delivery point, second TIN notice, e-mail (a box,
// or a label beside the edit).
std::vector<Box> IdentityBoxes(const LeftColumn& c, bool foreignBeforeCFSP, bool emailBox, const QString& namePicture);

// The identity boxes of a winner (W-2G): the id and name boxes captioned for
// the winner, and no account row (account, CFSP, delivery point, second TIN
// notice) and no e-mail: the Foreign box alone stands where that row begins.
struct WinnerCaptions {
    QString id;    // "WINNER'S identification number"
    QString name;  // "WINNER'S name"
};
std::vector<Box> IdentityBoxes(const LeftColumn& c, const WinnerCaptions& winner);

// The places of the common frame: the payer's block and id over the left
// column, the top row, the OMB box and the right column with the title and
// the window's own state; the payer's captions and hints.
std::vector<Place> FramePlaces(const LeftColumn& c, QRect omb, int right, int rightWidth);

// The places of the common frame on a payee's form: the payer's block, its
// hint and its id box named for the payer ("CREDITOR'S ..."), no B-notices
// (these forms send none), and a title of more lines taking titleDrop pixels
// more, its rule and what stands under it moving down as far.
struct PayerNames {
    QString block, hint, federalId;
};
std::vector<Place> PayeeFramePlaces(const LeftColumn& c, QRect omb, const PayerNames& payer, int titleDrop);

// A title of four lines in the right column (from right on): the title
// grows by a line and what stands below it moves down by one.
void FourLineTitle(std::vector<Place>& frame, int right);

// The common frame with a title of titleLines lines in the right column
// (from 584 on): the title grows by a line's height for each past the second
// and the right column below it moves down as far; the payer's block is
// captioned payerCaption. The B-Notices pane stands below the title only
// in a window whose returns take B-notices.
std::vector<Place> TitledPlaces(const LeftColumn& c, QRect omb, int titleLines, const QString& payerCaption,
                                bool bNotices = false);

// The payer's block opens the client editor: the memo and the telephone
// line where the editor starts, the payer's state ids on their own page.
std::vector<entry::ClientClick> PayerClicks();

// The window's menus; a form's own items come in through the two hooks.
std::vector<MenuItem> Menus(const char* anotherClients, const char* irstax, bool customize);

// ---- frame data ----
// The drop-downs of the shared tables of states and of combined federal/state
// filing states.
entry::LookupTable StatesLookup();
entry::LookupTable CfspLookup();

// The frame of a window whose returns carry the recipient's identity, two
// payer states and the combined federal/state box: the seven Order By items,
// the Locate grid (its name and account columns nameWidth and accountWidth
// characters wide), the state and CFSP drop-downs, the name, street and
// domestic state required, the payer's block at 10 points, the
// foreign address of the city box.
entry::FrameDesc RecipientFrame(int nameWidth, int accountWidth = 15);

// ---- a payee without the combined federal/state box ----

// The payee's boxes: the recipient's, without the combined federal/state box
// and the second TIN notice, with the delivery point before Foreign; the id
// and name boxes captioned for the form ("BORROWER'S ID Number").
std::vector<Box> PayeeBoxes(const LeftColumn& c, const QString& idCaption, const QString& nameCaption);

// The shared menus without the combined federal/state report, the name item
// of the Order By menu named for the payee ("muMainOrderByDebtorName",
// "Debtor Name"), the Order By items in the order of their captions.
std::vector<MenuItem> PayeeMenus(const QString& nameItem, const QString& nameCaption);

// The recipient's frame with the payee's name item, a Locate grid without the
// CF/SF column (its name column titled nameTitle, its account accountWidth
// wide), the states' drop-down alone and no payer state ids.
entry::FrameDesc PayeeFrame(const QString& nameItem, const QString& nameTitle, int accountWidth);

// January 1 of the tax year: the first date of a new return's date box,
// and of a return rolled into a new year.
QDate FirstDayOfYear();

}  // namespace FormParts
