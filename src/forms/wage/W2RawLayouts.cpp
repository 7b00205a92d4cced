// Where the dot-matrix and PCL runs put each item of a W-2 and of the W-3.
//
// The dot-matrix W-2 stock comes one form across or two-wide, with a stub
// copy at the left and the form 54 columns further right; the amount
// pictures and the locality width shrink with the printer's column offset
// on two-wide stock so that the right edge still fits. Lines of the
// dot-matrix forms count from 0 at the top of the form.
#include "forms/wage/W2RawLayouts.h"

#include "forms/wage/W2RecordRules.h"
#include "forms/wage/WageRow.h"
#include "foundation/MainSettings.h"
#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "platform/db/Table.h"
#include "platform/rtl/Cp1252.h"
#include "printing/VexaPrt.h"

#include <span>

namespace WageForms {

namespace {

// ---- the row, the client ----

using WageRow::Flag;
using WageRow::Money;
using WageRow::Text;

// A calculated column of the W-2: the window's when the row has it; a row
// without it (the alignment form's test W-2) has it worked out by the W-2's
// own rules for the client on line.
QString CalculatedColumn(const db::Table& row, const QString& name)
{
    // A row that already has the column wins, so a window-built W-2 prints its own calculated
    // value. The W-2's rules are run only when FindField finds no such column, as on the alignment
    // form's test row.
    if (const db::Field* field = row.FindField(name))
        return field->AsString();
    // When QLDM is not set, a null client is passed rather than dereferencing QLDM.
    const db::Table* client = QLDM ? &QLDM->Client : nullptr;
    // Calculated yields column and value pairs. The first pair whose column equals name gives the
    // result, so a later pair with the same name is never read.
    for (const auto& [column, value] : W2RecordRules::Calculated(row, client))
        if (column == name)
            return value.toString();
    // A name found neither on the row nor among the calculated pairs prints as an empty string.
    return {};
}

// The employee's number on every W-2 layout. It is formatted from the row's TIN type and TIN,
// together with its third-party sick pay and applied-for flags and the dash setting.
QString EmployeeNumber(const db::Table& row)
{
    return Vexa::FormatW2SSN(Text(row, "TINType"), Text(row, "TIN"), Flag(row, "ThirdPartySickPay"),
                             Flag(row, "AppliedFor"), Main::SuppressDashes);
}

// The employer's number uses the same formatter on the client row. The applied-for argument is
// always false, and the sick pay flag is the client's W-3 payer flag rather than a row flag.
QString EmployerNumber(const db::Table& client)
{
    return Vexa::FormatW2SSN(Text(client, "TINType"), Text(client, "TIN"), Flag(client, "W3ThirdPartySickPayPayer"),
                             false, Main::SuppressDashes);
}

// Corrected is tested first, so a row flagged both corrected and reissued prints only the
// corrected note. The reissue wording comes from the caller because the layouts differ: the
// dot-matrix and two-up PCL forms pass "** REISSUED **", and the four-up passes "REISSUED
// STATEMENT".
QString CorrectionNote(const db::Table& row, const char* reissued)
{
    if (Flag(row, "Corrected"))
        return QStringLiteral("- CORRECTED -");
    if (Flag(row, "Reissue"))
        return QLatin1String(reissued);
    return {};
}

// ---- the dot-matrix W-2 ----

enum class ItemKind {
    Text,            // the row's column, cut to `cut` when given
    ClientText,      // the client's column, cut
    Amount,          // the row's money column with the item's picture; zero as the setting says
    NonqualSum,      // Nonqual + NonqualNot457
    Box12Amount,     // printed only when not zero
    Box12Code,       // right-justified in 2 on the stub
    Mark,            // "X" when the row's flag is set
    EmployeeNumber,
    EmployerNumber,
    EmployerLine,    // line `group` (1 to 5) of the employer's address
    AddressLine,     // line `group` (1 to 4) of the employee's address, cut
    FirstAndInitial, // Trim(FirstName + " " + MiddleInitial), cut
    LastName,        // Trim(LastName), cut
    FullName,        // the employee's full name, cut
    Note,            // "- CORRECTED -" or "** REISSUED **"
    StateToPrint,    // of state group `group`
    PayerNumber,     // the employer's number for state group `group`
    Locality,        // the row's column, cut to the stock's locality width
    EmployerCity,    // the client's city line of the stub
    Box14Stub,       // at 39 when exactly 15 characters long, else at 40
};

// Large and Small pictures are looked up from the stock's shift and offset when the item prints.
// Any other value makes Picture use the item's own mask.
enum class Pic { None, Large, Small, Mask };

// One item of the dot-matrix W-2: the line it prints on, whether it belongs to the stub copy
// (column used as is) or the main form (column moved right by the context's shift), and what it
// prints. Members a kind does not read keep their defaults.
struct DotItem {
    int line;
    bool stub;
    int column;
    ItemKind kind;
    // The column read by Text, Amount, Mark, Box12 and Locality items. It is null for kinds that
    // build their own text, such as the names, the numbers and the grouped kinds.
    const char* field = nullptr;
    // The widest the text may print; 0 leaves it whole, as Cut shows.
    int cut = 0;
    Pic pic = Pic::None;
    const char* mask = nullptr;
    // The 1-based address line or state group for the grouped kinds, and 0 for every other kind.
    int group = 0;
};

// Each fixed amount picture is a positive form and a parenthesized negative form, separated by
// ';'. The number in the name counts the zeros before the point in the positive form.
constexpr const char* kMask11 = "00000000000.00;(0000000000.00)";
constexpr const char* kMask10 = "0000000000.00;(000000000.00)";
constexpr const char* kMask9 = "000000000.00;(00000000.00)";
constexpr const char* kMask8 = "00000000.00;(0000000.00)";
constexpr const char* kMask7 = "0000000.00;(000000.00)";

// These builders fill kDot. MainItem and StubItem place text, Large and Small take the
// stock-dependent pictures, Amt takes a fixed mask on either part, and Group sets a group number
// instead of a field.
constexpr DotItem MainItem(int line, int column, ItemKind kind, const char* field = nullptr, int cut = 0)
{
    return {line, false, column, kind, field, cut};
}
constexpr DotItem StubItem(int line, int column, ItemKind kind, const char* field = nullptr, int cut = 0)
{
    return {line, true, column, kind, field, cut};
}
constexpr DotItem Large(int line, int column, const char* field, ItemKind kind = ItemKind::Amount)
{
    return {line, false, column, kind, field, 0, Pic::Large};
}
// Small always makes a Box12Amount item, so PrintDotItem sends it through PrintAmountAt rather
// than the non-zero call used for Large amounts.
constexpr DotItem Small(int line, int column, const char* field)
{
    return {line, false, column, ItemKind::Box12Amount, field, 0, Pic::Small};
}
// Amt defaults to a plain Amount. The stub's box 12 amounts and the nonqualified sum pass their
// own kind.
constexpr DotItem Amt(int line, bool stub, int column, const char* field, const char* mask,
                        ItemKind kind = ItemKind::Amount)
{
    return {line, stub, column, kind, field, 0, Pic::Mask, mask};
}
// Group items have no field, so their text comes from the kind and group number alone.
constexpr DotItem Group(int line, bool stub, int column, ItemKind kind, int group, int cut = 0)
{
    return {line, stub, column, kind, nullptr, cut, Pic::None, nullptr, group};
}

// In order of line; on each line the stub's items and the main part's in order of column.
constexpr DotItem kDot[] = {
    StubItem(0, 12, ItemKind::EmployeeNumber),
    Amt(0, true, 24, "Wages", kMask11),
    Amt(0, true, 39, "Federal", kMask11),
    MainItem(0, 26, ItemKind::EmployeeNumber),

    StubItem(2, 7, ItemKind::EmployerNumber),
    Amt(2, true, 24, "SSWages", kMask11),
    Amt(2, true, 39, "SSTax", kMask11),
    MainItem(2, 20, ItemKind::EmployerNumber),
    Large(2, 47, "Wages"),
    Large(2, 64, "Federal"),

    StubItem(4, 5, ItemKind::Mark, "StatutoryEmployee"),
    Amt(4, true, 24, "MDWages", kMask11),
    Amt(4, true, 39, "MDTax", kMask11),
    Group(4, false, 7, ItemKind::EmployerLine, 1),
    Large(4, 47, "SSWages"),
    Large(4, 64, "SSTax"),

    Group(5, false, 7, ItemKind::EmployerLine, 2),

    StubItem(6, 4, ItemKind::Mark, "RetirementPlan"),
    StubItem(6, 7, ItemKind::Mark, "ThirdPartySickPay"),
    Amt(6, true, 9, nullptr, kMask11, ItemKind::NonqualSum),
    Amt(6, true, 24, "SSTips", kMask11),
    Amt(6, true, 39, "AllTips", kMask11),
    Group(6, false, 7, ItemKind::EmployerLine, 3),
    Large(6, 47, "MDWages"),
    Large(6, 64, "MDTax"),

    Group(7, false, 7, ItemKind::EmployerLine, 4),

    StubItem(8, 4, ItemKind::ClientText, "Name1", 35),
    Amt(8, true, 39, "DepCare", kMask11),
    Group(8, false, 7, ItemKind::EmployerLine, 5),
    Large(8, 47, "SSTips"),
    Large(8, 64, "AllTips"),

    StubItem(9, 4, ItemKind::ClientText, "Street1", 35),

    StubItem(10, 4, ItemKind::EmployerCity),
    StubItem(10, 40, ItemKind::Box12Code, "B12Code1"),
    Amt(10, true, 42, "B12Amt1", kMask8, ItemKind::Box12Amount),
    MainItem(10, 20, ItemKind::Text, "Control"),
    Large(10, 64, "DepCare"),

    StubItem(12, 15, ItemKind::Text, "Control"),
    StubItem(12, 40, ItemKind::Box12Code, "B12Code2"),
    Amt(12, true, 42, "B12Amt2", kMask8, ItemKind::Box12Amount),
    MainItem(12, 7, ItemKind::FirstAndInitial, nullptr, 17),
    MainItem(12, 26, ItemKind::LastName, nullptr, 17),
    MainItem(12, 44, ItemKind::Text, "Suffix"),
    Large(12, 47, nullptr, ItemKind::NonqualSum),
    MainItem(12, 66, ItemKind::Text, "B12Code1"),
    Small(12, 69, "B12Amt1"),

    StubItem(14, 4, ItemKind::FullName, nullptr, 34),
    StubItem(14, 40, ItemKind::Box12Code, "B12Code3"),
    Amt(14, true, 42, "B12Amt3", kMask8, ItemKind::Box12Amount),
    Group(14, false, 7, ItemKind::AddressLine, 1),
    MainItem(14, 49, ItemKind::Mark, "StatutoryEmployee"),
    MainItem(14, 54, ItemKind::Mark, "RetirementPlan"),
    MainItem(14, 59, ItemKind::Mark, "ThirdPartySickPay"),
    MainItem(14, 66, ItemKind::Text, "B12Code2"),
    Small(14, 69, "B12Amt2"),

    Group(15, true, 4, ItemKind::AddressLine, 1, 34),
    Group(15, false, 7, ItemKind::AddressLine, 2),

    Group(16, true, 4, ItemKind::AddressLine, 2, 34),
    StubItem(16, 40, ItemKind::Box12Code, "B12Code4"),
    Amt(16, true, 42, "B12Amt4", kMask8, ItemKind::Box12Amount),
    Group(16, false, 7, ItemKind::AddressLine, 3),
    MainItem(16, 48, ItemKind::Text, "B14Line1"),
    MainItem(16, 66, ItemKind::Text, "B12Code3"),
    Small(16, 69, "B12Amt3"),

    Group(17, true, 4, ItemKind::AddressLine, 3),
    Group(17, false, 7, ItemKind::AddressLine, 4),
    MainItem(17, 48, ItemKind::Text, "B14Line2"),

    StubItem(18, 39, ItemKind::Box14Stub, "B14Line1"),
    MainItem(18, 48, ItemKind::Text, "B14Line3"),
    MainItem(18, 66, ItemKind::Text, "B12Code4"),
    Small(18, 69, "B12Amt4"),

    Group(19, true, 4, ItemKind::StateToPrint, 1),
    Group(19, true, 9, ItemKind::PayerNumber, 1),
    Amt(19, true, 25, "State1Wages", kMask10),
    StubItem(19, 39, ItemKind::Box14Stub, "B14Line2"),
    MainItem(19, 49, ItemKind::Note),

    StubItem(20, 39, ItemKind::Box14Stub, "B14Line3"),

    Group(21, true, 4, ItemKind::StateToPrint, 2),
    Group(21, true, 9, ItemKind::PayerNumber, 2),
    Amt(21, true, 25, "State2Wages", kMask10),
    StubItem(21, 40, ItemKind::Note),
    Group(21, false, 7, ItemKind::StateToPrint, 1),
    Group(21, false, 12, ItemKind::PayerNumber, 1),
    Amt(21, false, 28, "State1Wages", kMask8),
    Amt(21, false, 40, "State1Tax", kMask7),
    Amt(21, false, 51, "Local1Wages", kMask8),
    Amt(21, false, 63, "Local1Tax", kMask7),
    MainItem(21, 74, ItemKind::Locality, "Local1"),

    Amt(23, true, 4, "State1Tax", kMask7),
    Amt(23, true, 15, "Local1Wages", kMask11),
    Amt(23, true, 30, "Local1Tax", kMask9),
    StubItem(23, 45, ItemKind::Text, "Local1"),
    Group(23, false, 7, ItemKind::StateToPrint, 2),
    Group(23, false, 12, ItemKind::PayerNumber, 2),
    Amt(23, false, 28, "State2Wages", kMask8),
    Amt(23, false, 40, "State2Tax", kMask7),
    Amt(23, false, 51, "Local2Wages", kMask8),
    Amt(23, false, 63, "Local2Tax", kMask7),
    MainItem(23, 74, ItemKind::Locality, "Local2"),

    Amt(25, true, 4, "State2Tax", kMask7),
    Amt(25, true, 15, "Local2Wages", kMask11),
    Amt(25, true, 30, "Local2Tax", kMask9),
    StubItem(25, 45, ItemKind::Text, "Local2"),
};

constexpr int kDotLines = 26;   // lines 0 to 25 carry items
// After the 26 item lines, 33 - 26 = 7 blank lines are skipped. Each form therefore takes 33 lines
// and the next one starts at its top.
constexpr int kFormLines = 33;  // the rest of the form is fed blank

// Offsets outside 0 to 3 read as 0, the same rule SetupDot applies. The result indexes kTwoWide,
// whose four entries this range covers.
int StockOffset(int offset) { return offset >= 0 && offset <= 3 ? offset : 0; }

// The stub's city line for the client. A foreign client prints Street3 in the city's place, with
// the MMREF state and postal code and no ZIP extension. In both cases the city part is first cut
// to 20 characters.
QString StubCityLine(const db::Table& client)
{
    if (Flag(client, "Foreign"))
        return Vexa::CityStateZipWide(Vexa::LeftStr(Text(client, "Street3"), 20), Text(client, "MMREFForeignState"),
                                      Text(client, "MMREFPostalCode"), QString());
    return Vexa::CityStateZipWide(Vexa::LeftStr(Text(client, "City"), 20), Text(client, "State"),
                                  Text(client, "Zip"), Text(client, "ZipExt"));
}

// A width of 0 or below means the text prints uncut.
QString Cut(const QString& text, int width) { return width > 0 ? Vexa::LeftStr(text, width) : text; }

// The text of an item that is a text; nullopt for what prints nothing.
std::optional<QString> DotText(const DotItem& item, const W2PrintContext& c)
{
    // Only text kinds produce a value here. The three amount kinds return nullopt because
    // PrintDotItem and PrintPclItems print them before they ever call DotText.
    switch (item.kind) {
    case ItemKind::Text:
        return Cut(Text(c.row, item.field), item.cut);
    case ItemKind::ClientText:
        return Cut(Text(c.client, item.field), item.cut);
    case ItemKind::Box12Code:
        return Vexa::PadLeftSpaces(2, Text(c.row, item.field));
    case ItemKind::Mark:
        // An unset flag yields nullopt rather than a blank, so PrintAt is not called at all.
        if (!Flag(c.row, item.field))
            return std::nullopt;
        return QStringLiteral("X");
    case ItemKind::EmployeeNumber:
        return EmployeeNumber(c.row);
    case ItemKind::EmployerNumber:
        return EmployerNumber(c.client);
    case ItemKind::EmployerLine:
        // group is 1-based. QStringList::value returns an empty string for an index outside the
        // list, so a group of 0 or above five prints nothing visible.
        return c.employer.value(item.group - 1);
    case ItemKind::AddressLine:
        // The same 1-based rule applies to the context's six address lines, which are then cut to
        // the item's width.
        return Cut(c.address.value(item.group - 1), item.cut);
    case ItemKind::FirstAndInitial:
        // The trim after joining drops the trailing space when MiddleInitial is empty. For
        // example, "ANN" + " " + "" prints "ANN".
        return Cut((Text(c.row, "FirstName") + QLatin1Char(' ') + Text(c.row, "MiddleInitial")).trimmed(), item.cut);
    case ItemKind::LastName:
        return Cut(Text(c.row, "LastName").trimmed(), item.cut);
    case ItemKind::FullName:
        return Cut(EmployeeFullName(c.row), item.cut);
    case ItemKind::Note: {
        // The dot-matrix note always uses the "** REISSUED **" wording.
        const QString note = CorrectionNote(c.row, "** REISSUED **");
        if (note.isEmpty())
            return std::nullopt;
        return note;
    }
    case ItemKind::StateToPrint:
        return StateToPrint(c.row, item.group);
    case ItemKind::PayerNumber:
        return PayerStateNumber(c.row, item.group);
    case ItemKind::Locality:
        // The width follows the stock. It is 7 on one-wide stock; on two-wide stock it is 4, 5, 6
        // or 7 for offsets 0 to 3. For example, with offset 1 on two-wide stock, a local name is
        // cut to 5 characters.
        return Cut(Text(c.row, item.field), LocalityWidth(c.shift, c.offset));
    case ItemKind::EmployerCity:
        return StubCityLine(c.client);
    case ItemKind::Box14Stub:
        // The box 14 stub text prints uncut; PrintDotItem adjusts its column.
        return Text(c.row, item.field);
    case ItemKind::Amount:
    case ItemKind::NonqualSum:
    case ItemKind::Box12Amount:
        return std::nullopt;
    }
    // Reached only when kind holds a value outside the enumerators.
    return std::nullopt;
}

QString Picture(const DotItem& item, const W2PrintContext& c)
{
    switch (item.pic) {
    // On one-wide stock these pictures ignore the offset; on two-wide stock they grow with it.
    case Pic::Large: return LargePicture(c.shift, c.offset);
    case Pic::Small: return SmallPicture(c.shift, c.offset);
    default: return QLatin1String(item.mask);
    }
}

// NonqualSum ignores field, which is null in its items, and adds Nonqual to NonqualNot457. For
// example, 1,000.00 + 250.00 prints 1,250.00. Every other kind reads its own column.
Currency AmountOf(ItemKind kind, const char* field, const db::Table& row)
{
    if (kind == ItemKind::NonqualSum)
        return Money(row, "Nonqual") + Money(row, "NonqualNot457");
    return Money(row, field);
}

void PrintDotItem(TGenericPrinter& printer, const DotItem& item, const W2PrintContext& c)
{
    // Stub items use their column as is. Main-form items move right by shift, which Context sets
    // to 54 * (W2Width - 1): 0 on one-wide stock and 54 on two-wide stock.
    int column = item.stub ? item.column : c.shift + item.column;
    switch (item.kind) {
    case ItemKind::Amount:
    case ItemKind::NonqualSum:
        // Plain amounts and the nonqualified sum use the non-zero call, so whether a zero amount
        // prints is the printer's choice.
        printer.PrintAmountNonZeroAt(column, Picture(item, c), AmountOf(item.kind, item.field, c.row));
        return;
    case ItemKind::Box12Amount:
        // Box 12 amounts read their own column with the looked-up or fixed picture and pass false
        // to PrintAmountAt.
        printer.PrintAmountAt(column, Picture(item, c), Money(c.row, item.field), false);
        return;
    case ItemKind::Box14Stub:
        // Box 14 stub items sit at column 39. A line of exactly 15 characters stays there, and any
        // other length moves one column right to 40. For example, "UNION DUES" (10 characters)
        // prints at 40.
        if (Text(c.row, item.field).size() != 15)
            ++column;
        break;
    default:
        break;
    }
    // Every non-amount kind reaches this call. A nullopt, such as an unset mark or an absent note,
    // prints nothing.
    if (const auto text = DotText(item, c))
        printer.PrintAt(column, *text);
}

// ---- the PCL W-2s ----

struct PclItem {
    // row and column are offsets within one copy. PrintPclItems adds the copy's bases before it
    // moves the printer there.
    double row;
    double column;
    ItemKind kind;
    const char* field = nullptr;
    const char* mask = nullptr;
    int group = 0;
};

// PclText builds a text item and PclAmount an amount item with a fixed mask. Neither carries a
// cut, unlike the dot-matrix items.
constexpr PclItem PclText(double row, double column, ItemKind kind, const char* field = nullptr, int group = 0)
{
    return {row, column, kind, field, nullptr, group};
}
constexpr PclItem PclAmount(double row, double column, const char* field, const char* mask,
                            ItemKind kind = ItemKind::Amount)
{
    return {row, column, kind, field, mask};
}

// Two W-2s to the page: rows of the upper one, the lower 33 lines further down.
constexpr PclItem kPcl[] = {
    PclText(3.65, 22, ItemKind::EmployeeNumber),
    PclText(5.65, 18, ItemKind::EmployerNumber),
    PclAmount(5.75, 45, "Wages", kMask11),
    PclAmount(5.75, 62, "Federal", kMask11),
    PclText(7.65, 5, ItemKind::EmployerLine, nullptr, 1),
    PclText(8.65, 5, ItemKind::EmployerLine, nullptr, 2),
    PclText(9.65, 5, ItemKind::EmployerLine, nullptr, 3),
    PclText(10.65, 5, ItemKind::EmployerLine, nullptr, 4),
    PclText(11.65, 5, ItemKind::EmployerLine, nullptr, 5),
    PclAmount(7.75, 45, "SSWages", kMask11),
    PclAmount(7.75, 62, "SSTax", kMask11),
    PclAmount(9.75, 45, "MDWages", kMask11),
    PclAmount(9.75, 62, "MDTax", kMask11),
    PclAmount(11.75, 45, "SSTips", kMask11),
    PclAmount(11.75, 62, "AllTips", kMask11),
    PclText(13.5, 18, ItemKind::Text, "Control"),
    PclAmount(13.75, 62, "DepCare", kMask11),
    PclText(15.65, 5, ItemKind::FirstAndInitial),
    PclText(15.65, 22, ItemKind::LastName),
    PclText(15.65, 40.5, ItemKind::Text, "Suffix"),
    PclAmount(15.75, 45, nullptr, kMask11, ItemKind::NonqualSum),
    PclText(15.75, 63, ItemKind::Text, "B12Code1"),
    PclText(17.75, 63, ItemKind::Text, "B12Code2"),
    PclText(19.75, 63, ItemKind::Text, "B12Code3"),
    PclText(21.75, 63, ItemKind::Text, "B12Code4"),
    PclAmount(15.75, 66, "B12Amt1", kMask8, ItemKind::Box12Amount),
    PclAmount(17.75, 66, "B12Amt2", kMask8, ItemKind::Box12Amount),
    PclAmount(19.75, 66, "B12Amt3", kMask8, ItemKind::Box12Amount),
    PclAmount(21.75, 66, "B12Amt4", kMask8, ItemKind::Box12Amount),
    PclText(17.75, 46, ItemKind::Mark, "StatutoryEmployee"),
    PclText(17.75, 51, ItemKind::Mark, "RetirementPlan"),
    PclText(17.75, 56, ItemKind::Mark, "ThirdPartySickPay"),
    PclText(17.9, 5, ItemKind::AddressLine, nullptr, 1),
    PclText(18.9, 5, ItemKind::AddressLine, nullptr, 2),
    PclText(19.9, 5, ItemKind::AddressLine, nullptr, 3),
    PclText(20.9, 5, ItemKind::AddressLine, nullptr, 4),
    PclText(19.75, 45, ItemKind::Text, "B14Line1"),
    PclText(20.75, 45, ItemKind::Text, "B14Line2"),
    PclText(21.75, 45, ItemKind::Text, "B14Line3"),
    PclText(22.75, 45, ItemKind::Note),
    PclText(24.65, 3.5, ItemKind::StateToPrint, nullptr, 1),
    PclText(24.65, 8, ItemKind::PayerNumber, nullptr, 1),
    PclAmount(24.65, 25, "State1Wages", kMask8),
    PclAmount(24.65, 48, "Local1Wages", kMask8),
    PclAmount(24.65, 37, "State1Tax", kMask7),
    PclAmount(24.65, 60, "Local1Tax", kMask7),
    PclText(24.65, 71, ItemKind::Text, "Local1"),
    PclText(26.55, 3.5, ItemKind::StateToPrint, nullptr, 2),
    PclText(26.55, 8, ItemKind::PayerNumber, nullptr, 2),
    PclAmount(26.55, 25, "State2Wages", kMask8),
    PclAmount(26.55, 37, "State2Tax", kMask7),
    PclAmount(26.55, 48, "Local2Wages", kMask8),
    PclAmount(26.55, 60, "Local2Tax", kMask7),
    PclText(26.55, 71, ItemKind::Text, "Local2"),
};

// One panel of the four-up sheet; the panels stand 44 lines and 41.9 tenths apart.
constexpr PclItem kFourUp[] = {
    PclText(5.25, 3, ItemKind::EmployeeNumber),
    PclAmount(4.9, 15, "Wages", kMask9),
    PclAmount(4.9, 28, "Federal", kMask9),
    PclAmount(6.9, 15, "SSWages", kMask9),
    PclAmount(6.9, 28, "SSTax", kMask9),
    PclText(8.25, 3, ItemKind::EmployerNumber),
    PclAmount(8.9, 15, "MDWages", kMask9),
    PclAmount(8.9, 28, "MDTax", kMask9),
    PclText(0, 3, ItemKind::EmployerCity),  // the client's own lines, placed by their count
    PclText(16.5, 17, ItemKind::Text, "Control"),
    PclText(18, 25, ItemKind::Note),
    PclText(19, 3, ItemKind::FullName),
    PclText(20, 3, ItemKind::AddressLine, nullptr, 1),
    PclText(21, 3, ItemKind::AddressLine, nullptr, 2),
    PclText(22, 3, ItemKind::AddressLine, nullptr, 3),
    PclText(23, 3, ItemKind::AddressLine, nullptr, 4),
    PclAmount(24.9, 2, "SSTips", kMask11),
    PclAmount(24.9, 14, "AllTips", kMask11),
    PclAmount(26.9, 2, "DepCare", kMask11),
    PclAmount(26.9, 14, nullptr, kMask11, ItemKind::NonqualSum),
    PclText(26.9, 28, ItemKind::Text, "B12Code1"),
    PclText(28.9, 28, ItemKind::Text, "B12Code2"),
    PclText(30.9, 28, ItemKind::Text, "B12Code3"),
    PclText(32.9, 28, ItemKind::Text, "B12Code4"),
    PclAmount(26.9, 29, "B12Amt1", kMask11, ItemKind::Box12Amount),
    PclAmount(28.9, 29, "B12Amt2", kMask11, ItemKind::Box12Amount),
    PclAmount(30.9, 29, "B12Amt3", kMask11, ItemKind::Box12Amount),
    PclAmount(32.9, 29, "B12Amt4", kMask11, ItemKind::Box12Amount),
    PclText(28.9, 5, ItemKind::Mark, "StatutoryEmployee"),
    PclText(30.9, 5, ItemKind::Mark, "RetirementPlan"),
    PclText(32.9, 5, ItemKind::Mark, "ThirdPartySickPay"),
    PclText(28.9, 14, ItemKind::Text, "B14Line1"),
    PclText(29.9, 14, ItemKind::Text, "B14Line2"),
    PclText(30.9, 14, ItemKind::Text, "B14Line3"),
    PclText(34.2, 1.4, ItemKind::StateToPrint, nullptr, 1),
    PclText(34.2, 4, ItemKind::PayerNumber, nullptr, 1),
    PclAmount(34.2, 17, "State1Wages", kMask11),
    PclAmount(34.2, 29, "State1Tax", kMask11),
    PclText(35.2, 1.4, ItemKind::StateToPrint, nullptr, 2),
    PclText(35.2, 4, ItemKind::PayerNumber, nullptr, 2),
    PclAmount(35.2, 17, "State2Wages", kMask11),
    PclAmount(35.2, 29, "State2Tax", kMask11),
    PclAmount(37.9, 2, "Local1Wages", kMask11),
    PclAmount(37.9, 15, "Local1Tax", kMask11),
    PclText(37.9, 30, ItemKind::Text, "Local1"),
    PclAmount(38.9, 2, "Local2Wages", kMask11),
    PclAmount(38.9, 15, "Local2Tax", kMask11),
    PclText(38.9, 30, ItemKind::Text, "Local2"),
};

// Text goes to the printer as raw bytes encoded in code page 1252.
void Send(TLaserPrinter& printer, const QString& text) { printer.SendRaw(cp1252::Encode(text)); }

// The client's own block of the four-up panel: the name and street lines that
// are filled, then the city line; five lines start a line higher.
QStringList FourUpClientLines(const db::Table& client)
{
    // Name1 and Street1 are always present. Name2 and Street2 are added only when not blank, so
    // the block has three to five lines, the city line included.
    QStringList lines{Text(client, "Name1")};
    if (Vexa::NotBlank(Text(client, "Name2")))
        lines << Text(client, "Name2");
    lines << Text(client, "Street1");
    if (Vexa::NotBlank(Text(client, "Street2")))
        lines << Text(client, "Street2");
    // A foreign client's city line is built from Street3 and the MMREF state and postal code, with
    // no ZIP extension. For other clients the city, state, ZIP and extension are printed uncut.
    if (Flag(client, "Foreign"))
        lines << Vexa::CityLine40(Text(client, "Street3"), Text(client, "MMREFForeignState"),
                                  Text(client, "MMREFPostalCode"), QString());
    else
        lines << Vexa::CityStateZipWide(Text(client, "City"), Text(client, "State"), Text(client, "Zip"),
                                        Text(client, "ZipExt"));
    return lines;
}

// Prints one copy's items with every position offset by rowBase and columnBase. PrintW2PclForm
// passes 33 * slot rows; the four-up passes 44 * i rows and 41.9 * j columns.
void PrintPclItems(TLaserPrinter& printer, std::span<const PclItem> items, double rowBase, double columnBase,
                   const W2PrintContext& c, const char* reissued)
{
    for (const PclItem& p : items) {
        // moveTo takes the row as an argument because the employer block places several lines from
        // a single item.
        const auto moveTo = [&](double row) { printer.MoveTo(float(rowBase + row), float(columnBase + p.column)); };
        switch (p.kind) {
        case ItemKind::Amount:
        case ItemKind::NonqualSum:
            moveTo(p.row);
            // Plain amounts and the nonqualified sum use PrintAmount with the item's mask.
            printer.PrintAmount(QLatin1String(p.mask), AmountOf(p.kind, p.field, c.row));
            continue;
        case ItemKind::Box12Amount:
            moveTo(p.row);
            // Box 12 amounts use the forced call with false, keeping them apart from the plain
            // amounts.
            printer.PrintAmountForced(QLatin1String(p.mask), Money(c.row, p.field), false);
            continue;
        case ItemKind::EmployeeNumber:
            // When the laser dialog chose to truncate the TIN, the employee number item is skipped
            // entirely on the PCL forms.
            if (c.truncateTIN)
                continue;
            break;
        case ItemKind::EmployerCity: {
            // The four-up panel's employer block.
            const QStringList lines = FourUpClientLines(c.client);
            // The block's first line goes at 10.9 when there are five lines and at 11.9 otherwise,
            // plus the panel's row base. For example, three lines print at 11.9, 12.9 and 13.9.
            // The item's own row is not used.
            const double first = lines.size() == 5 ? 10.9 : 11.9;
            for (qsizetype i = 0; i < lines.size(); ++i) {
                moveTo(first + double(i));
                Send(printer, lines[i]);
            }
            continue;
        }
        case ItemKind::Note: {
            // The reissue wording comes from the caller, so the two-up and four-up forms print
            // different texts.
            const QString note = CorrectionNote(c.row, reissued);
            if (!note.isEmpty()) {
                moveTo(p.row);
                Send(printer, note);
            }
            continue;
        }
        // PCL names are not trimmed and have fixed cuts: the first name is cut to 14 before the
        // space and initial, and the last name to 18. DotText would instead trim and use the
        // item's cut.
        case ItemKind::FirstAndInitial:
            moveTo(p.row);
            Send(printer, Vexa::LeftStr(Text(c.row, "FirstName"), 14) + QLatin1Char(' ') +
                              Text(c.row, "MiddleInitial"));
            continue;
        case ItemKind::LastName:
            moveTo(p.row);
            Send(printer, Vexa::LeftStr(Text(c.row, "LastName"), 18));
            continue;
        default:
            break;
        }
        // Every remaining kind reuses DotText through a DotItem with cut 0, so text, address lines
        // and names built there print without a width limit.
        const DotItem asDot{0, false, 0, p.kind, p.field, 0, Pic::None, nullptr, p.group};
        if (const auto text = DotText(asDot, c)) {
            moveTo(p.row);
            Send(printer, *text);
        }
    }
}

// ---- the W-3 ----

// The "X" boxes of the W-3: the kind of payer, the kind of employer and the
// third-party sick pay box, on both pages (in the PCL page's order; the
// dot-matrix page takes them line by line).
struct W3Mark {
    // The client column read for the box.
    const char* column;  // the client's column
    // With a code, the box is marked when the column's text equals the code; null reads the column
    // as a flag.
    const char* code;    // the value that marks the box; nullptr: the column is a flag
    // The dot-matrix page's line (2 or 4) and column.
    int dotLine;
    int dotColumn;
    // The PCL page's absolute row and column.
    double pclRow;
    double pclColumn;
};

// Within each shared column the codes are distinct, so at most one box per column is marked. The
// same code letter in both columns marks one box in each.
constexpr W3Mark kW3Marks[] = {
    {"W2TypeOfEmployer", "R", 2, 18, 5.9, 14.5},
    {"W2TypeOfEmployer", "M", 2, 23, 5.9, 19.5},
    {"W2TypeOfEmployer", "A", 2, 28, 5.9, 24.5},
    {"W2TypeOfEmployer", "F", 2, 33, 5.9, 29.5},
    {"W2TypeOfEmployer", "X", 4, 18, 7.9, 14.5},
    {"W2TypeOfEmployer", "H", 4, 23, 7.9, 19.5},
    {"W2TypeOfEmployer", "Q", 4, 28, 7.9, 24.5},
    {"W2KindOfEmployer", "N", 2, 52, 5.9, 48.5},
    {"W2KindOfEmployer", "T", 2, 59, 5.9, 55.5},
    {"W2KindOfEmployer", "S", 4, 52, 7.9, 48.5},
    {"W2KindOfEmployer", "Y", 4, 59, 7.9, 55.5},
    {"W2KindOfEmployer", "F", 4, 67, 7.9, 63.5},
    {"W3ThirdPartySickPayPayer", nullptr, 4, 76, 7.9, 72.5},
};

// The comparison is exact, with no trimming or case folding.
bool Marks(const W3Mark& mark, const db::Table& client)
{
    return mark.code ? Text(client, mark.column) == QLatin1String(mark.code) : Flag(client, mark.column);
}

}  // namespace

namespace {

// The stock's pictures: one form across, or two-wide at column offset 0 to 3.
struct StockPictures {
    // large and small are the pictures for the stock; locality is the cut width for the Locality
    // items.
    const char* large;
    const char* small;
    int locality;
};

// Used whenever shift is 0, whatever the offset.
constexpr StockPictures kSingleWide = {"000000000000.00;(00000000000.00)", "00000000.00;(0000000.00)", 7};
// Indexed by the offset, 0 to 3.
constexpr StockPictures kTwoWide[] = {
    {"00000000000.00;(0000000000.00)", "000000.00;(00000.00)", 4},
    {"000000000000.00;(00000000000.00)", "0000000.00;(000000.00)", 5},
    {"0000000000000.00;(000000000000.00)", "00000000.00;(0000000.00)", 6},
    {"0000000000000.00;(000000000000.00)", "00000000.00;(0000000.00)", 7},
};

// A shift of 0 means one-wide stock. Any other shift takes the two-wide entry for the offset, with
// the offset first reduced to 0 to 3.
const StockPictures& PicturesOf(int shift, int offset)
{
    return shift == 0 ? kSingleWide : kTwoWide[StockOffset(offset)];
}

}  // namespace

QString LargePicture(int shift, int offset) { return QLatin1String(PicturesOf(shift, offset).large); }

QString SmallPicture(int shift, int offset) { return QLatin1String(PicturesOf(shift, offset).small); }

int LocalityWidth(int shift, int offset) { return PicturesOf(shift, offset).locality; }

// Prints one line: the stub's items first, then the main form's, each in kDot order. On one-wide
// stock the stub pass is skipped, so stub items never print there.
void FormatW2DotMatrixLine(TGenericPrinter& printer, int line, const W2PrintContext& context)
{
    for (const bool stub : {true, false}) {
        if (stub && context.shift == 0)
            continue;
        for (const DotItem& item : kDot)
            if (item.line == line && item.stub == stub)
                PrintDotItem(printer, item, context);
    }
}

void PrintW2DotForm(TGenericPrinter& printer, const W2PrintContext& context)
{
    // A line feed follows every line, including lines without items, so the loop index always
    // equals the printer's line on the form.
    for (int line = 0; line < kDotLines; ++line) {
        FormatW2DotMatrixLine(printer, line, context);
        printer.LineFeed();
    }
    printer.SkipLines(kFormLines - kDotLines);
}

// Slot 0 prints the upper W-2 and slot 1 the lower, 33 rows further down.
void PrintW2PclForm(TLaserPrinter& printer, int slot, const W2PrintContext& context)
{
    PrintPclItems(printer, kPcl, 33.0 * slot, 0, context, "** REISSUED **");
}

// The same W-2 is printed in all four panels of the 2 by 2 sheet.
void PrintW2PclFourUp(TLaserPrinter& printer, const W2PrintContext& context)
{
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            PrintPclItems(printer, kFourUp, 44.0 * i, 41.9 * j, context, "REISSUED STATEMENT");
}

// Fixed totals for the W-3 alignment form. Every amount is set to FromCents(9999999999), which is
// 99,999,999.99; the count is 9999999 and the state and state ID are filled with X's.
W3Totals W3AlignmentTotals()
{
    W3Totals t;
    const Currency nines = Currency::FromCents(9999999999);
    t.Count = 9999999;
    for (Currency* amount : {&t.Wages, &t.Federal, &t.SSWages, &t.SSTax, &t.MDWages, &t.MDTax, &t.SSTips, &t.AllTips,
                             &t.DepCare, &t.NonqualPlans, &t.Deferrals, &t.StateWages, &t.StateTax, &t.LocalWages,
                             &t.LocalTax})
        *amount = nines;
    t.State = QStringLiteral("XX");
    t.StateId = QStringLiteral("XXXXXXXXXXXXXXX");
    return t;
}

void PrintW3Dot(TGenericPrinter& printer, const W3Totals& t, db::Table& client)
{
    // line tracks the printer's current line. Because to() only feeds forward, every at() and
    // amount() call must come in non-decreasing line order, as the body keeps them. A call for an
    // earlier line prints on the current line instead.
    int line = 0;
    const auto to = [&](int target) {
        for (; line < target; ++line)
            printer.LineFeed();
    };
    const auto at = [&](int target, int column, const QString& text) {
        to(target);
        printer.PrintAt(column, text);
    };
    const auto amount = [&](int target, int column, const Currency& value, const char* mask = kMask11) {
        to(target);
        printer.PrintAmountNonZeroAt(column, QLatin1String(mask), value);
    };
    // Set false as in the W-2's dot-matrix path, so zero amounts follow the setting alone.
    Main::CurrentReturnCorrectedG = false;
    for (const int line : {2, 4})
        for (const W3Mark& m : kW3Marks)
            if (m.dotLine == line && Marks(m, client))
                at(line, m.dotColumn, QStringLiteral("X"));
    at(6, 12, QString::number(t.Count));
    at(6, 27, Text(client, "W2EstablishmentNumber"));
    amount(6, 42, t.Wages);
    amount(6, 64, t.Federal);
    at(8, 15, EmployerNumber(client));
    amount(8, 42, t.SSWages);
    amount(8, 64, t.SSTax);
    at(10, 7, Vexa::LeftStr(Text(client, "Name1"), 30));
    amount(10, 42, t.MDWages);
    amount(10, 64, t.MDTax);
    at(12, 7, Vexa::LeftStr(Text(client, "Name2"), 30));
    amount(12, 42, t.SSTips);
    amount(12, 64, t.AllTips);
    at(13, 7, Vexa::LeftStr(Text(client, "Street1"), 30));
    at(14, 7, Vexa::LeftStr(Text(client, "Street2"), 30));
    amount(14, 64, t.DepCare);
    // A foreign client prints Street3 in the city's place with the MMREF state and postal code.
    // Both branches cut the city part to 20 and leave out the ZIP extension.
    if (Flag(client, "Foreign"))
        at(15, 7, Vexa::CityStateZip32(Vexa::LeftStr(Text(client, "Street3"), 20), Text(client, "MMREFForeignState"),
                                       Text(client, "MMREFPostalCode"), QString()));
    else
        at(15, 7, Vexa::CityStateZip32(Vexa::LeftStr(Text(client, "City"), 20), Text(client, "State"),
                                       Text(client, "Zip"), QString()));
    amount(16, 42, t.NonqualPlans);
    amount(16, 64, t.Deferrals);
    // The other EIN is always formatted as an EIN, whatever the client's own TIN type.
    at(18, 15, Vexa::FormatTIN(QStringLiteral("EIN"), Text(client, "W3OtherEIN"), Main::SuppressDashes));
    // The recap is cut to 20 characters here; the PCL page prints it whole.
    at(18, 39, Vexa::LeftStr(t.SickPayRecap, 20));
    at(20, 8, t.State);
    at(20, 15, t.StateId);
    // The third-party sick pay withholding comes from the client row, not from the totals.
    amount(20, 42, Money(client, "W3ThirdPartySickPayWH"));
    // State amounts use the narrower 10-digit mask; the other amounts use kMask11.
    amount(22, 7, t.StateWages, kMask10);
    amount(22, 23, t.StateTax, kMask10);
    amount(22, 42, t.LocalWages);
    amount(22, 64, t.LocalTax);
    at(24, 8, Text(client, "Contact"));
    at(24, 40, Text(client, "Telephone"));
    at(26, 8, Text(client, "Fax"));
    at(26, 40, Text(client, "EMail"));
    printer.NextForm();
}

// Every position is absolute, so the calls may come in any order. The employer block comes from
// the caller's list, while the dot-matrix page reads the client's columns.
void PrintW3Pcl(TLaserPrinter& printer, const W3Totals& t, db::Table& client, const QStringList& employer,
                bool autoRelease)
{
    // The page is set up, the printer is sent to the top left, and the font is selected before any
    // text is placed.
    printer.SetupPage(false);
    printer.MoveTo(0, 0);
    printer.SelectFont12();
    const auto at = [&](double row, double column, const QString& text) {
        printer.MoveTo(float(row), float(column));
        Send(printer, text);
    };
    const auto amount = [&](double row, double column, const Currency& value) {
        printer.MoveTo(float(row), float(column));
        printer.PrintAmount(QLatin1String(kMask11), value);
    };
    Main::CurrentReturnCorrectedG = false;
    // Marks print in table order because each one moves the printer to an absolute position.
    for (const W3Mark& m : kW3Marks)
        if (Marks(m, client))
            at(m.pclRow, m.pclColumn, QStringLiteral("X"));
    at(9.8, 8, QString::number(t.Count));
    at(9.8, 22, Text(client, "W2EstablishmentNumber"));
    amount(9.8, 40, t.Wages);
    amount(9.8, 61, t.Federal);
    at(11.8, 12, EmployerNumber(client));
    amount(11.8, 40, t.SSWages);
    amount(11.8, 61, t.SSTax);
    // An index past the caller's list prints an empty line; each line is cut to 37 characters.
    at(13.8, 3, Vexa::LeftStr(employer.value(0), 37));
    amount(13.8, 40, t.MDWages);
    amount(13.8, 61, t.MDTax);
    at(15.8, 3, Vexa::LeftStr(employer.value(1), 37));
    amount(15.8, 40, t.SSTips);
    amount(15.8, 61, t.AllTips);
    at(16.8, 3, Vexa::LeftStr(employer.value(2), 37));
    at(17.8, 3, Vexa::LeftStr(employer.value(3), 37));
    at(18.8, 3, Vexa::LeftStr(employer.value(4), 37));
    amount(17.8, 61, t.DepCare);
    amount(19.8, 40, t.NonqualPlans);
    amount(19.8, 61, t.Deferrals);
    at(21.8, 12, Vexa::FormatTIN(QStringLiteral("EIN"), Text(client, "W3OtherEIN"), Main::SuppressDashes));
    at(21.8, 35, t.SickPayRecap);
    at(23.8, 5, t.State);
    at(23.8, 12, t.StateId);
    amount(23.8, 40, Money(client, "W3ThirdPartySickPayWH"));
    amount(25.8, 3, t.StateWages);
    amount(25.8, 19, t.StateTax);
    amount(25.8, 40, t.LocalWages);
    amount(25.8, 61, t.LocalTax);
    at(27.8, 4, Text(client, "Contact"));
    at(27.8, 37.5, Text(client, "Telephone"));
    at(29.8, 4, Text(client, "Fax"));
    at(29.8, 37.5, Text(client, "EMail"));
    // The page ends with a reset that carries the auto-release setting.
    printer.Reset(autoRelease);
}

// Lists the row columns the three layouts read. Each non-null field is added once, in the order
// first seen. Items of kind ClientText are skipped because their fields name client columns.
QStringList W2LayoutColumns()
{
    QStringList columns;
    const auto add = [&columns](const char* field) {
        if (field && !columns.contains(QLatin1String(field)))
            columns << QLatin1String(field);
    };
    // The client's columns of the stub are not the row's.
    for (const DotItem& item : kDot)
        if (item.kind != ItemKind::ClientText)
            add(item.field);
    for (const PclItem& item : kPcl)
        add(item.field);
    for (const PclItem& item : kFourUp)
        add(item.field);
    return columns;
}

// The name, state and foreign values below are all read through CalculatedColumn, so each comes
// from the row when present and from the W-2's rules otherwise.
QString EmployeeFullName(const db::Table& row) { return CalculatedColumn(row, QStringLiteral("EmployeeFullName")); }

// For example, group 1 reads "State1ToPrint".
QString StateToPrint(const db::Table& row, int group)
{
    return CalculatedColumn(row, QStringLiteral("State%1ToPrint").arg(group));
}

// For example, group 2 reads "PayerState2Number".
QString PayerStateNumber(const db::Table& row, int group)
{
    return CalculatedColumn(row, QStringLiteral("PayerState%1Number").arg(group));
}

QString ForeignStatePostal(const db::Table& row) { return CalculatedColumn(row, QStringLiteral("ForeignStatePostalCC")); }

QString ForeignCountry(const db::Table& row) { return CalculatedColumn(row, QStringLiteral("ForeignCountry")); }

}  // namespace WageForms
