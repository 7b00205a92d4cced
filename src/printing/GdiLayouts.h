#pragma once
// What a form tells the driver print path: which box tokens its images carry
// and what each one reads of the return, and where a copy without images puts
// each item on the preprinted form (where the images go is the form's print
// geometry, printing/PrintGeometry.h). The engine (EntryPrintGdi.cpp) walks these tables; a form's unit only
// fills them.
//
// The types live in the namespace of the form description, whose member
// names them before this header is seen.
#include <QString>
#include <optional>
#include <utility>
#include <vector>

class TEntryWindow;
namespace db {
class Table;
}

namespace entry {

// A place on a preprinted form: column in tenths of an inch, line in sixths.
struct GdiPosition {
    double column = 0;
    double line = 0;
};

enum class GdiTokenKind {
    Amount,     // the amount by the mask (the ordinary mask when none is named)
    Mark,       // "+" when the flag is set, else ","
    Text,       // the text as stored, cut to `cut` characters when cut > 0
    StatePair,  // state + "/" + number cut to `cut`; empty when the state is blank
    ClientText, // a column of the client on line
    Date,       // "mm/dd/yyyy"; empty when the date is empty or zero
    ClientMark, // "+" when the client's flag `field` (or `field2`, when named) is set, else ","
    Shares,     // a floating-point count by the amount rule: the mask `field2` when it is a
                // whole number, `mask` when it has a fraction
};

struct GdiToken {
    QString token;        // upper case: "~1", "~15A", "~12.A"
    QString field;
    GdiTokenKind kind = GdiTokenKind::Amount;
    QString mask;         // Amount: empty for the ordinary mask
    int cut = 0;
    QString field2;       // StatePair: the column of the state's number; ClientMark: the other flag;
                          // Shares: the mask of a whole number
    // Amount: whether the return shows this box's zero whatever the
    // zero-suppression setting says (which then plays no part); nullptr: as it says.
    bool (*showZero)(const db::Table& record) = nullptr;
};

enum class GdiItemKind {
    Amount,      // by the mask (the wide data-only mask when none is named)
    Text,        // the text of the return's column
    ClientText,  // the text of the client's column
    Mark,        // "X" when the flag is set
    StatePair,   // state + "/" + number (cut to `limit` when > 0), only when the state is not blank
    StateNumber, // a state's number, smaller when longer than `limit`
    Date,        // "mm/dd/yyyy", only when the date is neither empty nor zero
    Computed,    // the form's own text of the return (`compute`)
    ClientMark,  // "X" when the client's flag `field` (or `field2`, when named) is set
    Shares,      // a floating-point count by the amount rule: `field2` the mask of a whole number, `mask` of a fraction
};

// Which data-only copies print an item: a box that the preprinted federal
// Copy A shows elsewhere, or not at all, is two items.
enum class GdiCopies { Any, FedCopyA, NotFedCopyA };

struct GdiItem {
    QString field;
    GdiPosition at;
    GdiItemKind kind = GdiItemKind::Amount;
    QString mask;
    QString field2;       // StatePair: the number's column; ClientMark: the other flag; Shares: the whole mask
    int limit = 0;        // StateNumber: the longest number at the ordinary size
    int smallSize = 0;    // StatePair, StateNumber: the point size of the smaller print; 0: the ordinary size
    double longColumn = 0;  // StatePair: the column for a number of exactly 15 characters; 0: the same column
    GdiCopies copies = GdiCopies::Any;
    QString (*compute)(const db::Table& record) = nullptr;  // Computed
    // Computed: the form's own text of the return and the client on line; used when compute is not given.
    QString (*computeClient)(const db::Table& record, const db::Table& client) = nullptr;
    bool (*showZero)(const db::Table& record) = nullptr;     // Amount: as the token's
    QString token;        // the token of the form images that shows this box; empty: none
};

// The items every data-only form prints besides its boxes.
struct GdiCommonItems {
    GdiPosition correctedMark;
    GdiPosition payerFirstLine;     // payer lines 1 to 5, payerLineStep apart
    double payerLineStep = 1;
    // The payer block holds four lines (a second name line gives way when
    // all five are used), so that the telephone line fits under it; the
    // tokens of a later copy see the whole block again.
    bool fourLinePayer = false;
    GdiPosition payerPhone;
    GdiPosition payerTIN;
    GdiPosition recipientTIN;
    double nonFederalTINLine = 0;   // the TINs' line off the federal Copy A; 0: the same line
    GdiPosition recipientFirstLine; // six lines one apart, off the federal Copy A
    // On the federal Copy A, the return's own fields at their own lines.
    GdiPosition name1;
    GdiPosition name2;              // line 0: a form that prints no second name line there
    GdiPosition streetLine;
    GdiPosition street2;            // line 0: a form that prints no second street line
    GdiPosition cityLine;
    GdiPosition account;            // line 0: a form without an account number
    GdiPosition secondTINMark;      // line 0: a form without the second TIN notice
    // The first line of the recipient block that the data-only form prints
    // (a form whose name box stands lower leaves line 1 out); the images
    // show the whole block.
    int firstRecipientLine = 1;
    // The payer block is the short one of three lines (name, street and city
    // line); the tokens of a later copy see the whole block again.
    bool shortPayer = false;
    // The telephone line shows only when the client prints its telephone.
    bool phoneAsked = false;
    // The form's images box the recipient's name, street and city apart, as
    // the federal Copy A does: their tokens ("~RN.1", "~RN.2", "~RS.1",
    // "~RS.2", "~RC") stand at Copy A's lines in place of the six-line block.
    bool recipientBoxes = false;
};

struct GdiLayout {
    // The form's box tokens, in the order they are compared.
    std::vector<GdiToken> tokens;
    // A form whose tokens need more than a column each answers them itself,
    // before the table above; nullopt: not its token.
    std::optional<QString> (*fillToken)(TEntryWindow& window, const QString& token) = nullptr;
    GdiCommonItems common;
    // The data-only boxes in print order.
    std::vector<GdiItem> boxes;
    // Shared tokens the form's images do not answer: drawn as the image
    // writes them (the 1098-C's "~OA" and "~VANTROSE").
    std::vector<QString> unansweredTokens;
};

}  // namespace entry

namespace GdiLayouts {

// The masks of the amounts: the images' ordinary boxes and the data-only forms'.
inline const QString kImageMask = QStringLiteral("00000000.00;(0000000.00)");
inline const QString kDataOnlyMask = QStringLiteral("000000000.00;(00000000.00)");

// Where each token of a form's images stands when the images take their
// places from the data-only layout: the shared items of the information
// returns and the boxes that name their token, in the layout's units.
std::vector<std::pair<QString, entry::GdiPosition>> TokenPlaces(const entry::GdiLayout& layout);

// A data-only box that the form images show by `token`, at its place; an
// amount takes the wide data-only mask.
entry::GdiItem TokenBox(const char* token, const char* field, double column, double line, entry::GdiItemKind kind,
                        const char* mask = "");

// The text of a state pair: state + "/" + number, cut to `cut` characters
// when cut > 0; empty when the state is blank.
QString StatePair(const QString& state, const QString& number, int cut);

}  // namespace GdiLayouts
