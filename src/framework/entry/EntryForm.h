#pragma once
// The description of an entry window: what one engine reads to build the
// window, bind its controls to the returns table and drive the shared
// commands. A form's unit holds its description and only the rules that are
// truly its own.
//
// The boxes are listed in tab order. A box is a frame of the paper form with
// its caption; it holds the entries (data-aware controls) of the box: none
// for a shaded box, one for most, two for an original and corrected pair
// (W-2c), several for a box with lines or a code and an amount (W-2 box 12).
// Places are pixels at 96 dpi: a box on the window's client area (or on its
// parent box), an entry within its box (an empty place fills the box below
// its caption). A box may stand on another box: W-2c keeps its federal and
// its state boxes on two containers that take turns in one place.
#include "framework/entry/EfileDesc.h"
#include "framework/entry/EntryFrame.h"

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace db {
class Table;
}

namespace entry {

enum class Kind {
    Money,     // currency column: amount in the program's currency format, typed as a plain number
    Text,      // text edit
    Integer,   // whole-number edit
    Date,      // date edit, mm/dd/yyyy
    Check,     // data-aware check box
    List,      // drop-down list of fixed items (TIN type: "SSN,EIN,N/A")
    Lookup,    // lookup combo on a shared table (States, CFSPPS, a code table)
    Label,     // read-only display of a calculated or lookup column (payer state ids)
    ClientText,  // read-only display of a column of the client on line (payer's RTN)
    Memo,      // memo edit
    Static,    // a fixed text within a box (W-2 box 13's "(STA)", a column heading)
    Button,    // a tool button that the form's own rules bind ("(F6) Compute FICA")
};

enum EntryFlag : unsigned {
    UpperCase = 1u << 0,
    AutoAdvance = 1u << 1,     // moves on by itself when filled (Tag 65535)
    NoTabStop = 1u << 2,
    TabStopOnInsert = 1u << 3,  // a tab stop only while a new return is added (e-mail)
    ReadOnly = 1u << 4,
    SmallFont = 1u << 5,        // lookup combos: 9 point
    WhatsThis = 1u << 6,        // its right-click menu offers "What's this?" for its help
    CombinedFilingStop = 1u << 7,  // a tab stop only for a client in the combined federal/state program
    HomeOnExit = 1u << 8,       // left while editing, its text scrolls back to its start (a long name)
    PlainAmount = 1u << 9,      // a money edit read as typed: the implied-decimal setting does not apply
    ClearKey = 1u << 10,        // a drop-down list that the Delete key empties
    DropOnDoubleClick = 1u << 11,  // a drop-down list whose list a double click drops (lookup combos do unless NoDrop)
    FocusOnHover = 1u << 12,    // the pointer coming over it gives it the focus (the 1099-C event code)
    NoDropOnDoubleClick = 1u << 13,  // a lookup combo that a double click leaves closed (the 1099-B payer states)
    NoAutoFill = 1u << 14,      // its picture puts in no literal by itself: what is typed stands (the 5498's year)
    PaperCaption = 1u << 15,    // a check box captioned as small as the paper form's (8 point sans), not typed
};

struct Entry {
    QString control;          // object name, "edRents"
    QString column;           // column of the returns table (or of the client for ClientText)
    Kind kind = Kind::Money;
    unsigned flags = 0;
    QString picture;          // picture mask, "{*9#}"
    int help = 0;             // help context
    QString hint;             // "State #1 withholding|"
    QString items;            // List: comma-separated items; Lookup: the table ("States", "CFSPPS")
    int maxLength = 0;        // Lookup and Text: characters typed at most (0: the column's size)
    QString checkCaption;     // Check, Static and Button: the control's own caption
    QRect place;              // within the box; empty: fills the box below its caption
};

enum BoxFlag : unsigned {
    Releasable = 1u << 0,     // its tab stop may be released by the operator
    Shaded = 1u << 1,         // an area of the paper form without entry
    Cream = 1u << 2,          // shows a payer's state id
    FocusFill = 1u << 3,      // button-face colour while its check box holds the focus
    NoCaptionClick = 1u << 4,
    Plain = 1u << 5,          // no frame: the caption is a label left of the entry ("E-&Mail:")
    AddressLookup = 1u << 6,  // a double-click on it or its entry runs Address Verification (the ZIP code)
    HintCaption = 1u << 7,    // while an entry holds the focus, the caption is the entry's hint in red
                              // (a check box without a hint turns its own caption red)
    HoverFocus = 1u << 8,     // the pointer moving over it gives its entry the focus (the W-2G's TIN type)
};

struct Box {
    QString panel;            // object name of the box, "pnRents"
    QString caption;          // "1 Rents"; lines of a long caption separated by "\n"
    QRect place;
    std::vector<Entry> entries;
    unsigned flags = 0;
    QString hint;             // the box's own hint
    QColor color;             // invalid: white (Shaded and Cream have their own)
    QString parent;           // the box it stands on; empty: the window's client area
    // A box without an entry of its own to enter (W-2G box 9 shows the
    // winner's TIN): a click on it or on its text gives the focus to this control.
    QString clickFocus;
    // Added to the caption while the focus is in the box (" (F1 for Codes)").
    QString focusSuffix;
    // The caption while the focus is in the box, and the one it takes when
    // the focus leaves ("F1 for Distribution Codes", "Distribution Code").
    // Empty: the caption stays.
    QString focusCaption;
    QString exitCaption;
};

// Where a control of the common frame stands: the payer box (pnPayer, with
// memoClientInformation and lbTelephone), the payer's id box
// (pnPayerFederalId), the OMB box (pnOMB), the top row (bLocateFilers,
// lbRecNo, chVoid, chCorrectedG, chCorrectedC, chMag, chSummary, chPrinted),
// the corrections Locator, the title (lbTitle, its lines one below the
// other, and the red line shpTitleLine), PaintBox, pnBNotices, sbLock,
// sbNotes, sbW9 and RzDBStateStatus1. A control without a place is hidden:
// a form whose paper has no such thing leaves it out. The caption and the
// hint are the form's own ("c Employer's name, address, and ZIP code"), and
// so is a help context other than the frame's own (a CORR (G) box whose
// topic is 216 rather than 211).
struct Place {
    QString control;
    QRect place;
    QString caption;
    QString hint;
    int help = 0;  // 0: the frame's own topic
};

// A control of the payer's block that opens the client editor when clicked,
// and the page the editor opens on: the state ids beside a state-id box, the
// routing number beside the payer's RTN, the 1098 setup or the 1098-T
// instructions beside what they fill, else where the editor starts.
enum class ClientPage { General, StateID, RTN, Setup1098, Instructions1098T };
struct ClientClick {
    QString control;
    ClientPage page = ClientPage::General;
};

// A menu item of the window's main menu. Level 0 is a menu of the bar, 1 its
// item, 2 an item of a submenu. The engine binds the shared commands by name;
// the form binds its own.
enum MenuFlag : unsigned {
    SeparatorAfter = 1u << 0,
    Radio = 1u << 1,
    DefaultItem = 1u << 2,
    Hidden = 1u << 3,
};

struct MenuItem {
    QString name;             // "muMainFileNew"
    QString caption;          // "New"
    QString shortcut;         // "Ins", "Ctrl+Del", "F5"
    int level = 1;
    int image = -1;
    unsigned flags = 0;
};

// A box that must not exceed another (1099-DIV: qualified dividends and the
// total ordinary dividends); `message` is the string-table number of the complaint.
struct BoxLimit {
    QString column;
    QString limit;
    int message = 0;
};

// A check of Verify after those every return gets (its marks, TIN, name and
// address), for a form whose checks are not the 1099 core forms'.
struct VerifyRule {
    enum Kind {
        CombinedFiling,  // the client files in the combined federal/state program, the return names no state
        Account,         // no account number
        Negative,        // an amount below zero: of the fields named, or of every amount column
        NegativeOrWhole, // an amount or a whole number below zero, every one in the table's order
        DateRequired,    // the date field named is empty
        Description,     // every one of the fields named is blank
        Blank,           // the field named is blank (while the amount named second, if any, is
                         // not zero): the rule's text
        Balance,         // the first field named differs from the sum of the others by more than half a cent
    };
    Kind kind;
    QStringList fields = {};
    QString text = {};
};

// What Verify asks of a return beyond what it asks of every return.
struct VerifyDesc {
    // Whether a return without an account number is noted (W-2G: its
    // account is its first ID, which the form's own lines ask for).
    bool account = true;
    // The form's own lines about a return, after the shared ones; each
    // begins with the return's "ID # n: ".
    QStringList (*lines)(const db::Table& returns, const QString& id) = nullptr;
    // The form's own checks in their order after the box limits, in place
    // of the core forms' account, combined filing and every-amount checks.
    std::vector<VerifyRule> rules = {};
};

// What the shared commands need of a form.
struct FormDesc {
    int row = -1;                 // form-type row (the window's Tag)
    QString className;            // "TqlMISC": the names of its settings values
    QString designCaption;        // "1099 MISC"
    QString formName;             // "1099-MISC"
    QString typeOfReturn;         // IRS type-of-return code: "A"
    QString passwordColumn;       // client column of the form password: "PasswordA"
    QStringList titleLines;       // "Miscellaneous", "Income"
    QString ombCaption;           // "OMB No. 1545-0115"
    // A form whose OMB box is its year panel instead (W-2): the box is
    // captioned with the client's tax year followed by this (" - Form W-2").
    QString yearCaption;
    QString formLabel;            // "1099-MISC"
    QSize clientSize;             // 748 x 487
    QString firstBox;             // focused by the Locate dialog's Edit button: "edRents"
    // Where a return being added, saved or cancelled puts the focus, while
    // the table holds returns and while it holds none; empty: the TIN.
    QString startBox;             // W-2c: "edFirstName"
    QString firstReturnBox;       // W-2c: "edYear"
    QString recipientNoun = QStringLiteral("recipient");
    // The name of the help pop-up's one item, "What's this?" ("popupHelpCodes"
    // on the windows whose codes it explains); the command behind it is one.
    QString whatsThisItem = QStringLiteral("popupHelpWhatsThis");
    QString nameColumn = QStringLiteral("Name1");  // names a return in the progress of a run
    // The rules of the returns table (identity, lookup, the form's own
    // hooks); none: a recipient's, as the 1099 forms have them.
    const struct RecordRulesDesc* records = nullptr;  // framework/RecordRules.h
    std::vector<Box> boxes;       // in tab order, the identity boxes first
    std::vector<MenuItem> menus;
    std::vector<Place> frame;     // the common controls' places
    std::vector<ClientClick> clientClicks;
    FrameDesc frameData;          // Order By, Locate, required fields, payer block: framework/EntryFrame.h
    // The columns a new return takes from the current one (TEntryWindow::NewReturnCarrying).
    QStringList carriedColumns;

    // Totals and the 1096.
    QString totalsPanel = QStringLiteral("pnRecipientName");  // the summary box opens beside it
    QStringList amountColumns;    // summed into the total amount reported
    QString federalColumn;        // federal income tax withheld ("Federal")
    // The boxes Totals sums and shows; empty: every money box the boxes bind
    // (W-2G leaves its wager out).
    QStringList totalsColumns;
    // Texts the totals' return shows beside the sums (1099-PATR: box 10's
    // type of credit reads "= TOTAL CREDITS"): the column and its text.
    std::vector<std::pair<QString, QString>> totalsTexts;
    double column1096 = 0;        // tenths of an inch: the "X" in the 1096 form-type box

    // Verify.
    std::vector<BoxLimit> boxLimits;
    VerifyDesc verify;

    // Pairs of check boxes of which the operator ticks at most one (1099-B
    // short-term or long-term): ticking one while editing clears the other.
    // Either may stay clear. Each names a check entry's control.
    std::vector<std::pair<QString, QString>> exclusiveChecks;

    // Tools > Kill This File ends with a new return cancelled at once, so
    // that what the window shows beside the boxes starts afresh (1099-K's
    // monthly total).
    bool killEndsWithInsert = false;

    // Whether the client on line may report this form: the refusal's text,
    // or empty. Print Forms, Print and Mail, Electronic Reporting and the
    // control report end with it (1099-K: the filer must be a PSE, EPF or TPP).
    QString (*filerRefusal)(const db::Table& client) = nullptr;

    // Whether the B-Notices pane opens its dialog only while the window
    // browses its returns: it is disabled while a return is edited or added
    // and on an empty table.
    bool bNoticesWhileBrowsing = false;

    // Whether the notes button's hint tells, as the pointer comes over it,
    // if the return has notes ("See Notes..."); else it stays "Notes|".
    bool notesHint = true;

    // Controls hidden while the window's own picture prints (Print Window and
    // the totals' screen print): a button that is no part of the paper form.
    QStringList hiddenInPrint;

    // ---- printing: Print Forms command ----
    QString printFormType;        // the form type name the print dialogs are set to ("1099-MISC")
    bool printDriverOnly = false; // prints through the driver dialog whatever the printer-type letter
    bool laserByDriver = false;   // has no PCL layout: the laser letter "L" opens the driver dialog too
    int printOffsetRow = -1;      // the row of the print offset tables for the forms
    QString printInstructionsColumn;  // the client column passed to the driver dialog's SetSuppressInstructions; empty: not passed
    const struct PrintGeometry* printGeometry = nullptr;  // printing/PrintGeometry.h: the sheet, image places, tokens, transmittal

    // ---- printing: dot-matrix and PCL layouts ----
    const struct RawLayouts* rawLayouts = nullptr;  // printing/RawLayouts.h

    // ---- printing: Windows-driver tokens and data-only layouts ----
    // Named here by its elaborated name (entry::GdiLayout, printing/GdiLayouts.h)
    // so that the description does not pull in the print tables.
    const struct GdiLayout* gdiLayout = nullptr;

    // ---- electronic filing: Electronic Reporting command ----
    const EfileDesc* efile = nullptr;
    // A form filed with the SSA instead: its wage file (framework/entry/WageEfileDesc.h).
    const struct WageEfileDesc* wageEfile = nullptr;

    // ---- imports, exports and the form's own files ----
    // Each is defined by the unit that runs it; a form without one does not offer the command.
    const struct TextImportDesc* textImport = nullptr;      // framework/TextImport.h
    const struct IrstaxImportDesc* irstaxImport = nullptr;  // framework/IrstaxImport.h
    const struct WageFileImportDesc* wageImport = nullptr;  // framework/entry/WageImportDesc.h: an SSA wage file
    const struct RollForwardDesc* rollForward = nullptr;    // framework/RollForward.h
    const struct ReturnFilesDesc* returnFiles = nullptr;    // framework/ReturnFiles.h: export offer, print-and-mail columns
    // ---- reports: the control report and the register listings ----
    const struct ControlReportDesc* controlReport = nullptr;  // framework/ControlReport.h
    const struct RegisterDesc* registers = nullptr;           // framework/RegisterListing.h
    // A report over a work table built from the returns for each run (the
    // state and local wage report): its menu item runs it.
    const struct WorkTableReportDesc* workTableReport = nullptr;  // framework/WorkTableReport.h
    // One statement per recipient listing all of its returns (3921, 3922):
    // the Print Aggregate Forms command prints them (framework/entry/AggregateDesc.h).
    const struct AggregateDesc* aggregate = nullptr;
};

// The boxes and entries of a description by object name; nullptr when absent.
const Box* FindBox(const FormDesc& desc, const QString& panel);
const Entry* FindEntry(const FormDesc& desc, const QString& control);
const Place* FindPlace(const FormDesc& desc, const QString& control);
// Every column the description binds, in tab order.
QStringList BoundColumns(const FormDesc& desc);
// The entry that edits a column of the returns table; nullptr when no box holds it.
const Entry* FindEntryOfColumn(const FormDesc& desc, const QString& column);
// Whether the current row of a returns table breaks a limit: its box holds
// more than the box it belongs to (the two may be equal).
bool Breaks(const db::Table& returns, const BoxLimit& limit);

}  // namespace entry
