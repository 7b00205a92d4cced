/*
 * Builds the 3921 and 3922 control report and register descriptions, each once, as function-local
 * statics handed out by pointer or reference. Common supplies the shared title, sort, header and
 * share-total settings; each report then adds its column captions, a detail band of employee cells
 * from EmployeeCells plus its own option cells, a thin child band and a Summary row. The cell
 * helpers read the return row and ignore the second table. Each description's create builds the
 * matching Trpt class, whose constructor asks for the same description again.
 */
#include "forms/stockoptions/StockOptionReports.h"

#include "forms/core/CoreControlReport.h"
#include "forms/core/CoreRegisters.h"
#include "forms/stockoptions/R3921.h"
#include "forms/stockoptions/R3922.h"
#include "forms/retirement/ReportCells.h"
#include "reports/ReportVariables.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Format.h"

namespace StockOptionReports {

namespace {

using namespace ReportCells;

// Three decimals kept for the shares total, with one more digit group than ReportShares allows for
// a single return.
constexpr const char* kTotalMask = "###,###,###,###.000";
// Row step of a detail band: on the 3921 the six tops are 0, 0.20, 0.40, 0.60, 0.80 and 1.00, and
// the band is 6 × 0.20 = 1.20 in tall.
constexpr double kLine = 0.20;

// The rows of a return's lines, 0.20 in apart on the 3921 and after the
// first line 0.18 in apart on the 3922.
PlacedCell Cell(double left, double right, double top, ControlCell cell, Align align = Align::Left)
{
    // The width comes from the two edges: Cell(3.44, 4.08, ...) is 0.64 in wide.
    return {cell, left, top, right - left, align};
}

// The column is a template argument so each instance is a plain function pointer for Computed; a
// pointer template argument must name an object with static storage, hence kGranted and its
// neighbours rather than string literals.
template <const char* column>
QString DateOf(const db::Table& r, const db::Table&)
{
    return ReportDate(r, column);
}

QString Shares(const db::Table& r, const db::Table&)
{
    return ReportShares(r.FieldByName(QStringLiteral("SharesTransferred")).AsFloat());
}

// The amount's currency text, "$" and all; nothing when it is zero.
template <const char* column>
QString DisplayIfAny(const db::Table& r, const db::Table&)
{
    // The 3922 uses this for its share price and determined price, so a zero there leaves the cell
    // blank; the 3921's prices go through Display cells instead.
    const db::Field& field = r.FieldByName(QLatin1String(column));
    return field.AsCurrency().IsZero() ? QString() : ReportVariables::TotalText(field.AsCurrency());
}

constexpr ControlCell Display(const char* column) { return {I::Display, nullptr, column}; }

constexpr char kSharePrice[] = "SharePrice";
constexpr char kDetermined[] = "SharePriceDetermined";
constexpr char kGranted[] = "OptionGranted";
constexpr char kExercised[] = "OptionExercised";
constexpr char kTransferred[] = "TransferDate";

// The employee's marks and block down the left, the account and the e-mail
// on the sixth line.
std::vector<PlacedCell> EmployeeCells(const std::array<double, 6>& tops)
{
    // Both reports use the same columns: marks from 0.00 to 0.57, the address from 0.59 to 2.56
    // and the TIN at 2.58 to 3.42 on the first row; only the row tops differ, and tops must hold
    // all six.
    const auto flag = [&tops](int line, ControlCell cell) { return Cell(0.00, 0.57, tops[line], cell); };
    const auto address = [&tops](int line, ControlCell cell) { return Cell(0.59, 2.56, tops[line], cell); };
    return {
        flag(0, {I::NameControl}), address(0, Line("1")), Cell(2.58, 3.42, tops[0], {I::RecipientTIN}),
        flag(1, {I::Void}), address(1, Line("2")),
        flag(2, {I::Corrected}), address(2, Line("3")),
        flag(3, {I::Foreign}), address(3, Line("4")),
        flag(4, {I::DeliveryPoint}), address(4, Line("5")),
        address(5, {I::Prefixed, "ACCT: ", "Account"}), Cell(2.58, 5.50, tops[5], {I::Prefixed, "EMAIL: ", "Email"}),
    };
}

PlacedCell Plain(double left, double right, const char* text, double top, Align align = Align::Left)
{
    return {{I::Caption, text, nullptr, 10}, left, top, right - left, align};
}

// Same caption as Plain with the underline set, used for each report's last caption row.
PlacedCell Underlined(double left, double right, const char* text, double top, Align align = Align::Left)
{
    PlacedCell cell = Plain(left, right, text, top, align);
    cell.underline = true;
    return cell;
}

// Two rows at 0.03 and 0.21 in; the share total is 1.60 in wide and right-aligned to end at
// sharesRight, so 7.44 places it at 5.84 to 7.44 and 5.99 at 4.39 to 5.99, under each report's
// Shares column.
std::vector<PlacedCell> Summary(double sharesRight)
{
    return {
        Placed(0.59, 2.18, 0.03, Caption("Total employees recorded:")),
        Placed(2.20, 3.60, 0.03, {I::Count}),
        Placed(sharesRight - 1.60, sharesRight, 0.03, {I::TotalFloat, kTotalMask, "SharesTransferred"}, Align::Right),
        Placed(0.59, 2.18, 0.21, Caption("Hash of Taxpayer ID:")),
        Placed(2.20, 3.60, 0.21, {I::Hash}),
    };
}

entry::ControlReportDesc Common(const char* title)
{
    entry::ControlReportDesc d;
    d.title = QLatin1String(title);
    d.clientTINCaption = QStringLiteral("TIN ");
    // The core sort lines are copied, then only the IX_NAME1 entry has its string replaced; the
    // rest stay as the core defines them.
    d.sortLines = CoreControlReport::SortLines();
    // The employees' order by name reads as the window names it.
    for (ReportVariables::SortLine& line : d.sortLines)
        if (QLatin1String(line.index) == QLatin1String("IX_NAME1"))
            line.string = 552;
    d.header.sortDefault = QStringLiteral("Sorting Preference");
    d.header.centreLeft = 1.50;
    // Written as right edge minus left edge: 6.02 - 1.50 = 4.52 in.
    d.header.centreWidth = 6.02 - 1.50;
    d.trimAddress = true;
    // Address lines closed up in one pass; a foreign return's last line trimmed too.
    d.squeezeOnce = true;
    d.trimForeignLine = true;
    // Shares are counted as such, not as money: no ten-thousandth is lost.
    d.measures = {{"SharesTransferred", [](const db::Table& returns) {
                       return returns.FieldByName(QStringLiteral("SharesTransferred")).AsFloat();
                   }}};
    return d;
}

}  // namespace

// A null field and a date that DateToStrNonZero renders empty both give an empty string; any other
// date prints as two-digit month, day and year.
QString ReportDate(const db::Table& returns, const char* column)
{
    const db::Field& field = returns.FieldByName(QLatin1String(column));
    if (field.IsNull())
        return {};
    return rtl::DateToStrNonZero(field.AsDate()).isEmpty() ? QString()
                                                            : field.AsDate().toString(QStringLiteral("MM/dd/yy"));
}

QString ReportShares(double shares) { return rtl::FormatFloat(QStringLiteral("###,###,###.000"), shares); }

const entry::ControlReportDesc* ControlReport3921()
{
    // The lambda runs once, on the first call; every caller then gets the same address, which the
    // report built by create also uses.
    static const entry::ControlReportDesc desc = [] {
        entry::ControlReportDesc d = Common("3921 Control Report");
        // The caption rows sit at 0 and 0.19 in, inside this 0.40 in header.
        d.columnHeaderHeight = 0.40;
        d.columnCaptions = {
            Plain(0.00, 0.57, "Name", 0), Plain(3.44, 4.08, "Option", 0), Plain(4.10, 4.86, "Option", 0),
            Plain(6.77, 7.43, "Shares", 0),
            Underlined(0.00, 0.57, "CTRL", 0.19), Underlined(0.59, 2.56, "         Name and Address         ", 0.19),
            Underlined(2.58, 3.42, "Taxpayer ID", 0.19), Underlined(3.44, 4.08, "Granted", 0.19),
            Underlined(4.10, 4.86, "Exercised", 0.19), Underlined(4.88, 5.63, "Price / Share", 0.19),
            Underlined(5.83, 6.57, "FMV / Share", 0.19),
            Underlined(6.77, 7.43, "Transferred", 0.19),
        };
        constexpr std::array<double, 6> tops = {0, kLine, 2 * kLine, 3 * kLine, 4 * kLine, 5 * kLine};
        std::vector<PlacedCell> cells = EmployeeCells(tops);
        // The return's own cells all sit on the first row except Other1 to Other4, which fill rows
        // two to five between 3.44 and 5.72, beside the address.
        const std::vector<PlacedCell> own = {
            Cell(3.44, 4.08, 0, Computed(&DateOf<kGranted>)),
            Cell(4.15, 4.86, 0, Computed(&DateOf<kExercised>)),
            Cell(4.88, 5.63, 0, Display("SharePrice"), Align::Right),
            Cell(5.65, 6.57, 0, Display("FMV"), Align::Right),
            Cell(6.59, 7.43, 0, Computed(&Shares), Align::Right),
            Cell(3.44, 5.72, tops[1], {I::Text, nullptr, "Other1"}),
            Cell(3.44, 5.72, tops[2], {I::Text, nullptr, "Other2"}),
            Cell(3.44, 5.72, tops[3], {I::Text, nullptr, "Other3"}),
            Cell(3.44, 5.72, tops[4], {I::Text, nullptr, "Other4"}),
        };
        // Appended after the employee cells, so they come later in the band's cell list.
        cells.insert(cells.end(), own.begin(), own.end());
        // The child band adds 0.04 in after each 1.20 in detail band.
        d.bands = {
            {"DetailBand1", 6 * kLine, 0, {}, cells},
            {"ChildBand6", 0.04, 0, {}},
        };
        d.summary.height = 0.45;
        d.summary.cells = Summary(7.44);
        d.instance = &rpt3921;
        // create is only used after desc exists; Trpt3921's constructor fetches this description
        // again and gets the finished static.
        d.create = [](db::Table& returns, db::Table& client) -> std::unique_ptr<TrptControlReport> {
            return std::make_unique<Trpt3921>(returns, client);
        };
        return d;
    }();
    return &desc;
}

const entry::ControlReportDesc* ControlReport3922()
{
    static const entry::ControlReportDesc desc = [] {
        entry::ControlReportDesc d = Common("3922 Control Report");
        // Three caption rows at 0, 0.18 and 0.36 in fit this 0.58 in header.
        d.columnHeaderHeight = 0.58;
        d.columnCaptions = {
            Plain(3.44, 4.06, "Option", 0), Plain(4.06, 4.57, "FMV/Sh", 0), Plain(6.16, 6.78, "Legal", 0),
            Plain(6.78, 7.42, "Exercise", 0),
            Plain(0.00, 0.57, "Name", 0.18), Plain(3.44, 4.06, "Granted", 0.18), Plain(4.06, 4.57, "on Grant", 0.18, Align::Right),
            Plain(4.73, 5.24, "Exercise", 0.18), Plain(5.35, 5.99, "Shares", 0.18), Plain(6.16, 6.78, "Title", 0.18),
            Plain(6.78, 7.42, "Price/Sh", 0.18, Align::Right),
            Underlined(0.00, 0.57, "CTRL", 0.36), Underlined(0.59, 2.56, "         Name and Address         ", 0.36),
            Underlined(2.58, 3.42, "Taxpayer ID", 0.36), Underlined(3.44, 4.04, "Exercise", 0.36),
            Underlined(4.06, 4.57, "Exercise", 0.36, Align::Right),
            Underlined(4.59, 5.24, "Price/Sh", 0.36, Align::Right),
            Underlined(5.26, 5.99, "Transferred", 0.36, Align::Right), Underlined(6.16, 6.76, "Transfer", 0.36),
            Underlined(6.78, 7.42, "Determined", 0.36, Align::Right),
        };
        constexpr double kChild = 0.18;
        // After a 0.20 in first row the rows are 0.18 in apart: tops 0, 0.20, 0.38, 0.56, 0.74 and
        // 0.92, and the band height is 0.20 + 5 × 0.18 = 1.10 in.
        constexpr std::array<double, 6> tops = {0, kLine, kLine + kChild, kLine + 2 * kChild, kLine + 3 * kChild,
                                                kLine + 4 * kChild};
        std::vector<PlacedCell> cells = EmployeeCells(tops);
        // The granted and exercised dates share one column, as do FMVG and FMVE, the first of each
        // pair on row one and the second on row two.
        const std::vector<PlacedCell> own = {
            Cell(3.44, 4.04, 0, Computed(&DateOf<kGranted>)),
            Cell(3.44, 4.04, tops[1], Computed(&DateOf<kExercised>)),
            Cell(4.06, 4.57, 0, Display("FMVG"), Align::Right),
            Cell(4.06, 4.57, tops[1], Display("FMVE"), Align::Right),
            Cell(4.59, 5.24, 0, Computed(&DisplayIfAny<kSharePrice>), Align::Right),
            Cell(5.26, 5.99, 0, Computed(&Shares), Align::Right),
            Cell(6.16, 6.76, 0, Computed(&DateOf<kTransferred>)),
            Cell(6.78, 7.42, 0, Computed(&DisplayIfAny<kDetermined>), Align::Right),
        };
        cells.insert(cells.end(), own.begin(), own.end());
        d.bands = {
            {"DetailBand1", kLine + 5 * kChild, 0, {}, cells},
            {"ChildBand6", 0.07, 0, {}},
        };
        d.summary.height = 0.45;
        d.summary.cells = Summary(5.99);
        d.instance = &rpt3922;
        d.create = [](db::Table& returns, db::Table& client) -> std::unique_ptr<TrptControlReport> {
            return std::make_unique<Trpt3922>(returns, client);
        };
        return d;
    }();
    return &desc;
}

namespace {

// The employees' register: their name column, sorted by employee name when
// the window is; the count keeps the payers' caption of the listing.
CoreRegisters::Layout EmployeeLayout(const char* title)
{
    // Built anew on each call; each register keeps its own static copy, which differs only in its
    // title.
    CoreRegisters::Layout l{title, 14, 20, 5.81, 6.16, {0.03, 0.22, 0.42, 0.61}, false};
    l.nameCaption = "Employee's Name";
    l.countCaption = "Total payers recorded:";
    l.name1SortLine = 552;
    l.summaryValue = 1.76;
    return l;
}

}  // namespace

const CoreRegisters::Layout& RegisterLayout3921()
{
    static const CoreRegisters::Layout layout = EmployeeLayout("3921 Register Listing");
    return layout;
}

const CoreRegisters::Layout& RegisterLayout3922()
{
    static const CoreRegisters::Layout layout = EmployeeLayout("3922 Register Listing");
    return layout;
}

}  // namespace StockOptionReports

// The control reports' constructors live beside their layouts: each report
// needs its layout, and each layout makes its report.
Trpt3921::Trpt3921(db::Table& returns, db::Table& client)
    : TrptControlReport(*StockOptionReports::ControlReport3921(), returns, client)
{
}

// Like Trpt3921, it passes the shared 3922 description, which is built on this call if no earlier
// call built it.
Trpt3922::Trpt3922(db::Table& returns, db::Table& client)
    : TrptControlReport(*StockOptionReports::ControlReport3922(), returns, client)
{
}
