#pragma once
// The dot-matrix and PCL layouts of a form, as data: where each item of a
// return lands on the preprinted form (or on the overlay) and what it prints,
// and the few columns in which the forms' 1096 pages differ. One engine here
// prints them; a form's unit holds only its tables.
//
// Dot-matrix items are placed by print line and character column, PCL items
// by row (print lines, fractions allowed; a form in a later slot of the page
// is the form's lines lower per slot) and column in tenths of an inch.
#include "platform/rtl/Currency.h"

#include <QString>
#include <QStringList>
#include <span>

class TDotMatrixDlg;
class TEntryWindow;
class TGenericPrinter;
class TLaserPrinter;
namespace db {
class Table;
}

namespace rawlayout {

enum class What {
    Text,          // the return's column `field`, cut to `width` when given
    Mark,          // `text` when the return's boolean column `field` is set
    Amount,        // the return's money column `field` with the mask `text`
    Count,         // the return's whole-number column `field` with the mask `text`; a zero that prints shows 0
    Date,          // the return's date column `field` as "mm/dd/yyyy"; nothing when empty or zero
    DateDigits,    // the same as "mmddyyyy"
    RightAligned,  // the return's column `field`, right-justified in `width` characters
    ClientText,    // the client's column `field`
    PayerName1,    // the payer lines of the data module's payer address, cut to `width` when given
    PayerName2,
    PayerStreet1,
    PayerStreet2,
    PayerCityLine,
    PayerPhone,    // the payer's telephone line
    PayerPhoneAsked,  // the payer's telephone line when the client prints its telephone
    PayerPhoneInRoom, // that line where the payer block left its fifth line blank; nothing else
    PayerTIN,      // the client's TIN, formatted
    RecipientTIN,  // the return's TIN, formatted (masked when the copy truncates SSNs)
    SSN,           // the return's column `field` formatted as an SSN (masked when the copy truncates SSNs)
    StreetLine,    // Street, with " #" and the apartment when there is one, cut to `width`
    CityLine32,    // Street3 of a foreign return (cut to `width`), else city, state and ZIP in 32 characters
    CityLineWide,  // Street3 of a foreign return, else city, state and ZIP at full width
    StatePair,     // state `field` + "/" + its payer number `number`, cut to `width`; nothing without a state
    StateNumber,   // the payer's state number `field`, condensed when longer than `width` characters
    RecipientLine, // line `width` (1 to 6) of the recipient address block
    Computed,      // the form's own text of the return (`compute`), cut to `width` when given
    ComputedIfAny, // as Computed, but an empty text prints nothing at all: no blanks, no move
    ClientMark,    // `text` when the client's boolean column `field` (or `number`, when given) is set
    Shares,        // the return's floating-point column `field` by the amount rule: with the mask
                   // `text` when it is a whole number, `number` when it has a fraction
};

struct Item {
    What what;
    const char* field = nullptr;
    int width = 0;
    const char* text = nullptr;    // Mark: what it prints; Amount: the mask
    const char* number = nullptr;  // StatePair: the column of the payer's state number
    QString (*compute)(const db::Table& record) = nullptr;  // Computed
    // Amount: prints also when zero, whatever the zero setting, when this says so.
    bool (*forced)(const db::Table& record) = nullptr;
    // Computed: the form's own text of the return that reads the client too; used when compute is not given.
    QString (*computeClient)(const db::Table& record, const db::Table& client) = nullptr;
};

constexpr Item Text(const char* field, int cut = 0) { return {What::Text, field, cut}; }
constexpr Item Mark(const char* field, const char* mark = "X") { return {What::Mark, field, 0, mark}; }
constexpr Item Amount(const char* field, const char* mask) { return {What::Amount, field, 0, mask}; }
constexpr Item Count(const char* field, const char* mask) { return {What::Count, field, 0, mask}; }
constexpr Item Date(const char* field) { return {What::Date, field}; }
constexpr Item DateDigits(const char* field) { return {What::DateDigits, field}; }
constexpr Item SSN(const char* field) { return {What::SSN, field}; }
constexpr Item Of(What what, int width = 0) { return {what, nullptr, width}; }
constexpr Item Computed(QString (*compute)(const db::Table&), int cut = 0)
{
    return {What::Computed, nullptr, cut, nullptr, nullptr, compute};
}
// The form's own text of the return and the client on line (the 1098's box 4 lines).
constexpr Item ComputedWithClient(QString (*compute)(const db::Table&, const db::Table&), int cut = 0)
{
    return {What::Computed, nullptr, cut, nullptr, nullptr, nullptr, nullptr, compute};
}
// A text the return shows only at times ("(FMV)" beside a fair market value).
constexpr Item ComputedIfAny(QString (*compute)(const db::Table&), int cut = 0)
{
    return {What::ComputedIfAny, nullptr, cut, nullptr, nullptr, compute};
}
// A count of shares, whole ones without decimals.
constexpr Item Shares(const char* field, const char* wholeMask, const char* fractionMask)
{
    return {What::Shares, field, 0, wholeMask, fractionMask};
}
constexpr Item ClientMark(const char* field, const char* orField = nullptr)
{
    return {What::ClientMark, field, 0, "X", orField};
}
// A payer's state number in the condensed font when longer than `condensedAbove` characters.
constexpr Item StateNumber(const char* number, int condensedAbove) { return {What::StateNumber, number, condensedAbove}; }
constexpr Item StatePair(const char* state, const char* number, int cut)
{
    return {What::StatePair, state, cut, nullptr, number};
}

struct DotItem {
    int line;
    int column;
    Item item;
};

// What a PCL item depends on: the copy has an overlay (blank paper), is a
// preprinted copy other than the federal Copy A, or is the preprinted
// federal Copy A. An item prints on the pages its mask names.
enum Page : unsigned {
    Overlay = 1u << 0,
    Preprinted = 1u << 1,
    FedCopyA = 1u << 2,
    RecipientCopy = Overlay | Preprinted,  // the copies that print the recipient block
    NoOverlay = Preprinted | FedCopyA,
    AnyPage = Overlay | Preprinted | FedCopyA,
};

struct PclItem {
    unsigned pages;
    double column;
    double row;
    Item item;
};

// The columns of the 1096 that differ between the forms.
struct DotTransmittal {
    int tinColumnEIN;   // the client's TIN when its type is "EIN"
    int tinColumnOther;
    int federalColumn;  // federal income tax withheld; 0: a form whose 1096 carries none
    int finalColumn;    // the final-return mark
    int markColumn;     // the "X" in the form-type box
    int markLine = 18;
    int emailColumn = 6;  // the client's e-mail address
};

struct PclTransmittal {
    double federalColumn;  // 0: a form whose 1096 carries no federal income tax withheld
    double markColumn;
    bool amounts = true;  // false: a form whose 1096 carries no money boxes
    double markRow = 24.25;
    bool totalReported = true;  // false: a form whose PCL 1096 leaves the total amount reported blank
};

// A number column of the alignment return and what it shows.
struct Filled {
    const char* column;
    int value;
};

// A form's scratch return for the dot-matrix alignment: the texts filled
// with "X" and the marks set.
struct Alignment {
    std::span<const char* const> filled32;  // 32 "X" characters each
    std::span<const char* const> marks;
    const char* now = nullptr;  // a date column set to the current date and time; nullptr: none
    std::span<const Filled> numbers;
    // A form whose test return is more than "X" texts and marks fills the
    // whole row itself (the client row gives its own state); nullptr: the lists.
    void (*fill)(db::Table& row, db::Table& client) = nullptr;
};

// What the items of a return read besides the return itself.
struct Sources {
    const db::Table& record;
    db::Table& client;
    QStringList recipientBlock;  // the six lines of the recipient address block
    bool truncateTIN = false;
    // The street line leaves the apartment out (a client who does not report apartments).
    bool omitApartment = false;
};

// The 1096 totals: the Totals handler's, or the alignment values.
struct TransmittalTotals {
    int returnCount = 0;
    Currency federalWithheld;
    Currency totalReported;
};

// A dot-matrix form: the items in order of line and column, then line feeds
// to the first line of the next form slot (formLines in all).
void PrintDotForm(TGenericPrinter& printer, std::span<const DotItem> items, int formLines, const Sources& sources);
// The 1096 on continuous stock, fed out to the end of its 66-line form.
void PrintDotTransmittal(TGenericPrinter& printer, const DotTransmittal& columns, db::Table& client,
                         const TransmittalTotals& totals);
// A PCL form in a slot of the page, each slot formLines rows below the one before.
void PrintPclForm(TLaserPrinter& printer, std::span<const PclItem> items, Page page, int slot, int formLines,
                  const Sources& sources);

// A page of one return in identical panels, two across and two down: the
// items of the top left panel, each later panel the pitches further on.
struct FourUp {
    std::span<const PclItem> items;
    double rowPitch = 0;
    double columnPitch = 0;
};
void PrintPclFourUp(TLaserPrinter& printer, const FourUp& panels, Page page, const Sources& sources);
// The 1096 on preprinted stock, after the page set-up; ends with the release reset.
void PrintPclTransmittal(TLaserPrinter& printer, const PclTransmittal& columns, db::Table& client,
                         const TransmittalTotals& totals, bool autoRelease);

}  // namespace rawlayout

namespace entry {

// A form's dot-matrix and PCL layouts (the description points at them).
struct RawLayouts {
    std::span<const rawlayout::DotItem> dotForm;
    rawlayout::DotTransmittal dotTransmittal;
    std::span<const rawlayout::PclItem> pclForm;
    rawlayout::PclTransmittal pclTransmittal;
    rawlayout::Alignment alignment;
    // The PCL four-up copy's page; no items: the form offers no such copy.
    rawlayout::FourUp pclFourUp;

    // A form whose sheet the item tables cannot tell (a stub beside the form,
    // pictures that follow the stock, several panels of one return) prints
    // its forms itself; nullptr: the tables above. The dot-matrix form goes
    // at the job's current line and ends at the first line of the next slot;
    // the PCL form goes into its slot of the page the run has begun.
    void (*printDotForm)(TEntryWindow& window, const db::Table& row) = nullptr;
    void (*printPclForm)(TEntryWindow& window, int slot) = nullptr;
    // The dot-matrix command's own set-up of the printer and the dialog once
    // both exist (column offset, general information); raising refuses the
    // command before the dialog shows. nullptr: none.
    void (*setupDot)(TEntryWindow& window, TGenericPrinter& printer, TDotMatrixDlg& dialog) = nullptr;
    // Who a return is, in the dialog's "Printing ..." line; nullptr: its Name1.
    QString (*printingName)(const db::Table& row) = nullptr;
    // The payer block of the dot-matrix and PCL forms holds four lines (a
    // second name line gives way when all five are used), so that the
    // telephone line fits under it.
    bool fourLinePayer = false;
    // The dot-matrix payer block is built as the PCL one (its city line at
    // full width), for a form that prints a line of it whole.
    bool widePayerOnDot = false;
    // The payer block holds the name, the first street line and the city line
    // only, on its first three lines, for a form whose payer box is short, on
    // the path named.
    bool shortPayerOnDot = false;
    bool shortPayerOnPcl = false;
    // A PCL page holds this many forms, each the driver sheet's form lines
    // below the one before, while the other paths fill the sheet with the
    // geometry's forms; 0: as many as the geometry says.
    int pclFormsPerPage = 0;
    // The PCL rows from one form's slot to the next; 0: the sheet's form lines.
    int pclSlotRows = 0;
    // The PCL dialog's INSTRUCTIONS box goes with Copy C instead of Copy B.
    bool pclInstructionsOnCopyC = false;
    // A preprinted copy (one without an overlay) holds this many forms a
    // page, each starting its own page set-up when 1; 0: as the overlay copies.
    int pclPreprintedFormsPerPage = 0;
};

}  // namespace entry
