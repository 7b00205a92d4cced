// The W-2G control report: six lines a winner in five columns (the winner,
// the wager, the federal amounts, the payer's references, the state and
// local amounts), then the count, the hash of the TINs and the totals.
#include "forms/w2g/W2GReports.h"

#include "forms/w2g/RW2G.h"
#include "forms/w2g/RW2GReg.h"
#include "forms/w2g/uW2GDateRange.h"
#include "platform/db/Table.h"
#include "platform/rtl/DateFormat.h"

namespace W2GReports {

namespace {

using entry::ControlCell;
using entry::PlacedCell;
using I = entry::ControlItem;
using report::Align;

constexpr double kPitch = 0.18;
constexpr double kFirstLine = 0.03;

// The columns, in inches from the left margin: A the winner, B the wager, C
// the federal amounts (right-aligned), D the payer's references, E the state
// and local amounts (right-aligned).
struct Column {
    double left, width;
    Align align;
};
// The right edges are A 2.65, B 4.07, C 5.13, D 6.32 and E 7.41 inches, each short of the next
// column's left edge. This keeps neighbouring columns from touching.
constexpr Column kA{0, 2.65, Align::Left};
constexpr Column kB{2.71, 1.36, Align::Left};
constexpr Column kC{4.11, 1.02, Align::Right};
constexpr Column kD{5.40, 0.92, Align::Left};
constexpr Column kE{6.35, 1.06, Align::Right};

// Places a detail cell on one of the six lines of its column, offset by kFirstLine. Only the TIN
// line passes bold, and nothing here passes underline.
PlacedCell At(const Column& c, int line, ControlCell cell, bool bold = false, bool underline = false)
{
    return {cell, c.left, kFirstLine + kPitch * line, c.width, c.align, bold, underline};
}

PlacedCell Caption(const Column& c, int line, const char* text)
{
    return {{I::Caption, text}, c.left, kPitch * line, c.width, c.align, false, true};
}

// These helpers only build cell descriptions: a numbered address line, or a money, text or total
// cell bound to a column name. The report framework fills them in.
constexpr ControlCell Line(const char* number) { return {I::AddressLine, number}; }
constexpr ControlCell Amount(const char* column) { return {I::Amount, nullptr, column}; }
constexpr ControlCell Text(const char* column) { return {I::Text, nullptr, column}; }
constexpr ControlCell Total(const char* column) { return {I::TotalMoney, nullptr, column}; }
// A computed cell calls the given function with the return row and the client row each time the
// band prints.
ControlCell Computed(QString (*compute)(const db::Table&, const db::Table&))
{
    ControlCell cell{I::Computed};
    cell.compute = compute;
    return cell;
}

// Reads a column by name as text. The helpers below use it to build their lines from several
// columns.
QString Value(const db::Table& r, const char* name) { return r.FieldByName(QLatin1String(name)).AsString(); }

QString DateWon(const db::Table& r, const db::Table&)
{
    const db::Field& won = r.FieldByName(QStringLiteral("Box2"));
    // A null date won prints as nothing; any other date prints as 06/30/2024-style text.
    return won.IsNull() ? QString() : rtl::FormatDateTime(QStringLiteral("mm/dd/yyyy"), won.AsDateTime());
}

QString NameControl(const db::Table& r, const db::Table&) { return QStringLiteral("Name Ctrl: ") + Value(r, "NameControl"); }

// Joins the state of box 13 and the payer's state ID: "NJ / 123456" when both are present, just
// "NJ" when the ID is blank.
QString StateAndId(const db::Table& r, const db::Table&)
{
    const QString id = Value(r, "PayerStateID");
    return Value(r, "Box13") + (id.trimmed().isEmpty() ? QString() : QStringLiteral(" / ") + id);
}

// The last that applies of CORR (G), CORR (C) and void.
QString CorrectionFlag(const db::Table& r, const db::Table&)
{
    // The checks run void, then CORR-C, then CORR-G. A return flagged both void and corrected
    // prints only "[ VOID ]".
    const auto flag = [&r](const char* name) { return r.FieldByName(QLatin1String(name)).AsBoolean(); };
    if (flag("Void"))
        return QStringLiteral("[ VOID ]");
    if (flag("CorrectedC"))
        return QStringLiteral("[CORR-C]");
    if (flag("CorrectedG"))
        return QStringLiteral("[CORR-G]");
    return {};
}

}  // namespace

const entry::ControlReportDesc* ControlReport()
{
    // The description is built once, on the first call, and the same pointer is returned on every
    // later call.
    static const entry::ControlReportDesc desc = [] {
        entry::ControlReportDesc d;
        d.title = QStringLiteral("W-2G Control Report");
        // The date-won sort has no number beside it. It carries its own caption instead.
        d.sortLines = {{"IX_DEFAULT", 529}, {"IX_NAMECONTROL", 531}, {"IX_TIN", 530}, {"IX_APARTMENT", 532},
                       {"IX_NAME1", 574},   {"IX_TRX", 575},         {"IX_DATEWON", 0, "Sorted by Date Won"}};
        d.trimAddress = true;
        d.apartmentMark = QStringLiteral(" #");
        // Limited to a period, a type of wager or one winner by the date-of-winnings filter.
        d.askRange = &uW2GDateRange::AskRange;
        // These are the money boxes the framework adds up for the summary's totals, the same seven
        // that the summary cells below show.
        d.summed = {"Box1", "Box4", "Box7", "Box14", "Box15", "Box16", "Box17"};
        // Five caption lines plus a small margin: 5 × 0.18 + 0.04 = 0.94 inch.
        d.columnHeaderHeight = 5 * kPitch + 0.04;
        d.columnCaptions = {
            Caption(kA, 0, "Name and Address"), Caption(kA, 1, "Taxpayer Identification Number"),
            Caption(kB, 0, "Date Won"),         Caption(kB, 1, "Transaction No."),
            Caption(kB, 2, "Wager Information"), Caption(kB, 3, "First ID Number"),
            Caption(kB, 4, "Second ID Number"), Caption(kC, 0, "Gross Winnings"),
            Caption(kC, 1, "Fed. Income Tax"),  Caption(kC, 2, "Identical Wagers"),
            Caption(kD, 0, "Race"),             Caption(kD, 1, "Cashier"),
            Caption(kD, 2, "Window"),           Caption(kD, 3, "Locality"),
            Caption(kD, 4, "State / ID"),       Caption(kE, 0, "State Winnings"),
            Caption(kE, 1, "State Income Tax"), Caption(kE, 2, "Local Winnings"),
            Caption(kE, 3, "Local Income Tax"),
        };
        d.bands = {
            {"DetailBand1", kFirstLine + 6 * kPitch + 0.02, 0, {},
             {
                 At(kA, 0, Line("1")), At(kB, 0, Computed(&DateWon)), At(kC, 0, Amount("Box1")),
                 At(kD, 0, Text("Box6")), At(kE, 0, Amount("Box14")),
                 At(kA, 1, Line("2")), At(kB, 1, Text("Box5")), At(kC, 1, Amount("Box4")),
                 At(kD, 1, Text("Box8")), At(kE, 1, Amount("Box15")),
                 At(kA, 2, Line("3")), At(kB, 2, Text("WagerDescription")), At(kC, 2, Amount("Box7")),
                 At(kD, 2, Text("Box10")), At(kE, 2, Amount("Box16")),
                 At(kA, 3, Line("4")), At(kB, 3, Text("Box11")), At(kE, 3, Amount("Box17")),
                 At(kA, 4, Line("5")), At(kB, 4, Text("Box12")), At(kD, 4, Text("Box18")),
                 At(kA, 5, {I::RecipientTIN, "MISSING TIN"}, true), At(kB, 5, Computed(&NameControl)),
                 At(kD, 5, Computed(&StateAndId)), At(kE, 5, Computed(&CorrectionFlag)),
             }},
            {"ChildBand1", 0.03, 0, {}},
        };
        const auto summary = [](const Column& c, int line, ControlCell cell) {
            return PlacedCell{cell, c.left, 0.10 + kPitch * line, c.width, c.align};
        };
        // Four total lines of column E with a margin above and below: 0.10 + 0.72 + 0.1 = 0.92
        // inch.
        d.summary.height = 0.10 + 4 * kPitch + 0.1;
        d.summary.cells = {
            {{I::Caption, "Total winners recorded:"}, 0, 0.10, 1.6},
            {{I::Count}, 1.6, 0.10, 1.0},
            {{I::Caption, "Hash of Taxpayer ID:"}, 0, 0.28, 1.6},
            {{I::Hash}, 1.6, 0.28, 1.0},
            summary(kC, 0, Total("Box1")),  summary(kC, 1, Total("Box4")),  summary(kC, 2, Total("Box7")),
            summary(kE, 0, Total("Box14")), summary(kE, 1, Total("Box15")), summary(kE, 2, Total("Box16")),
            summary(kE, 3, Total("Box17")),
        };
        d.instance = &rptW2G;
        // The report object is made for the returns and client tables it is given. Its ownership
        // passes to the caller through the unique_ptr.
        d.create = [](db::Table& returns, db::Table& client) -> std::unique_ptr<TrptControlReport> {
            return std::make_unique<TrptW2G>(returns, client);
        };
        return d;
    }();
    return &desc;
}

const entry::RegisterDesc* Register() { return entry::RegisterOf<TrptW2GRegister, rptW2GRegister>(); }

}  // namespace W2GReports
