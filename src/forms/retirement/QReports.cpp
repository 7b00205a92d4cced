// The 1099-Q control report: six lines a return (the recipient and its
// marks on the left, the four amounts across, the indicator codes stacked
// at the right edge), then the totals beside the count and the hash, and
// the legend of the codes.
#include "forms/retirement/QReports.h"

#include "forms/core/CoreControlReport.h"
#include "forms/retirement/RQ.h"
#include "forms/retirement/RQReg.h"
#include "forms/retirement/ReportCells.h"

namespace QReports {

namespace {

using namespace ReportCells;

// The code column runs from 7.10 to 7.48 across, in the same units as every other cell here. Its
// codes are set right-aligned at 8 points, so a two-letter code ends flush at the right edge.
constexpr double kCodeLeft = 7.10;
constexpr double kCodeEdge = 7.48;
constexpr double kCodePoints = 8;

// Each box field is paired with the two-letter code printed for it. They are named char arrays
// rather than literals because IfSet takes them as template arguments, and a string literal cannot
// be one. The legend in Summary spells out these same five codes.
constexpr char kBox4[] = "Box4", kTT[] = "TT";
constexpr char kBox5P[] = "Box5P", kPP[] = "PP";
constexpr char kBox5S[] = "Box5S", kSP[] = "SP";
constexpr char kBox5C[] = "Box5C", kCE[] = "CE";
constexpr char kBox6[] = "Box6", kDB[] = "DB";

// A blank or all-space code prints nothing. Any other code is prefixed as it is stored, without
// trimming: a code of "1" gives "DIST CODE 1". The second table is unused; it is there only so the
// function fits the compute pointer that Computed expects.
QString DistCode(const db::Table& r, const db::Table&)
{
    const QString code = Value(r, "DistCode");
    return code.trimmed().isEmpty() ? QString() : QStringLiteral("DIST CODE ") + code;
}

std::vector<PlacedCell> Detail()
{
    const auto flag = [](int line, ControlCell cell) { return At(0.00, 0.56, line, cell); };
    const auto address = [](int line, ControlCell cell) { return At(0.57, 3.04, line, cell); };
    const auto tin = [](int line, ControlCell cell) { return At(3.06, 3.98, line, cell); };
    // Takes the same two-table compute signature as DistCode.
    const auto code = [](int line, QString (*compute)(const db::Table&, const db::Table&)) {
        return At(kCodeLeft, kCodeEdge, line, Computed(compute, kCodePoints), Align::Right);
    };
    return {
        flag(0, {I::NameControl}), address(0, Line("1")), tin(0, {I::RecipientTIN}),
        At(4.00, 4.65, 0, Amount("Box1"), Align::Right), At(5.56, 6.24, 0, Amount("Box3"), Align::Right),
        code(0, &IfSet<kBox4, kTT>),
        flag(1, {I::Void}), address(1, Line("2")), tin(1, {I::W9}),
        At(4.78, 5.45, 1, Amount("Box2"), Align::Right), At(6.30, 6.97, 1, {I::AmountNonZero, nullptr, "FMV"}, Align::Right),
        code(1, &IfSet<kBox5P, kPP>),
        flag(2, {I::Corrected}), address(2, Line("3")), tin(2, Computed(&DistCode)),
        code(2, &IfSet<kBox5S, kSP>),
        flag(3, {I::Foreign}), address(3, Line("4")), code(3, &IfSet<kBox5C, kCE>),
        flag(4, {I::DeliveryPoint}), address(4, Line("5")), code(4, &IfSet<kBox6, kDB>),
        address(5, {I::Prefixed, "ACCT: ", "Account"}), At(3.06, 7.00, 5, {I::Prefixed, "EMAIL: ", "Email"}),
    };
}

// Two rows of totals, at 0.04 and 0.22, staggered like the detail amounts. Then one caption per
// legend line, starting at 0.48 and stepping down by kPitch each time.
std::vector<PlacedCell> Summary()
{
    std::vector<PlacedCell> cells = {
        Placed(0.57, 2.06, 0.04, Caption("Total recipients recorded:")),
        Placed(2.08, 3.58, 0.04, {I::Count}),
        Placed(3.85, 4.65, 0.04, {I::TotalMoney, nullptr, "Box1"}, Align::Right),
        Placed(5.44, 6.24, 0.04, {I::TotalMoney, nullptr, "Box3"}, Align::Right),
        Placed(0.57, 2.06, 0.22, Caption("Hash of Taxpayer ID:")),
        Placed(2.08, 3.58, 0.22, {I::Hash}),
        Placed(4.64, 5.44, 0.22, {I::TotalMoney, nullptr, "Box2"}, Align::Right),
        Placed(6.16, 6.96, 0.22, {I::TotalMoneyNonZero, nullptr, "FMV"}, Align::Right),
    };
    // Adding or removing a legend line means changing the 5 * kPitch in the summary height in
    // ControlReport, or the last lines will not fit.
    const char* legend[] = {
        "TT = Trustee-to-Trustee Transfer",
        "PP = Gross Distribution was from a Private Program",
        "SP = Gross Distribution was from a State Program",
        "CE = Gross Distribution is a Coverdell ESA distribution",
        "DB = Recipient is not the Designated Beneficiary",
    };
    double top = 0.48;
    for (const char* line : legend) {
        cells.push_back(Placed(0.57, 6.00, top, Caption(line)));
        top += kPitch;
    }
    return cells;
}

}  // namespace

const entry::ControlReportDesc* ControlReport()
{
    static const entry::ControlReportDesc desc = [] {
        entry::ControlReportDesc d;
        d.title = QStringLiteral("1099-Q Control Report");
        d.clientTINCaption = QStringLiteral("TIN ");
        d.sortLines = CoreControlReport::SortLines(544);  // "Sorted by Participant Name"
        d.header.sortDefault = QStringLiteral("Sorting Preference");
        d.trimAddress = true;
        // These are the four amount fields that the detail and summary cells show.
        d.summed = {"Box1", "Box2", "Box3", "FMV"};
        d.columnHeaderHeight = 0.22;
        d.columnCaptions = {
            Header(0.01, 0.55, "Name"),      Header(0.57, 3.04, "Name and Address"),
            Header(3.06, 3.98, "Taxpayer ID"), Header(4.11, 4.80, "Box 1"),
            Header(4.91, 5.60, "Box 2"),     Header(5.70, 6.40, "Box 3"),
            Header(6.51, 7.20, "FMV"),
        };
        // The detail band holds the six lines built by Detail. It is followed by a child band 0.12
        // high.
        d.bands = {
            {"DetailBand1", 6 * kPitch, 0, {}, Detail()},
            {"ChildBand1", 0.12, 0, {}},
        };
        // 0.48 is where the legend starts. Five pitches hold the five legend lines, and 0.05 is
        // left below them.
        d.summary.height = 0.48 + 5 * kPitch + 0.05;
        d.summary.cells = Summary();
        d.instance = &rptQ;
        // Each call builds a new TrptQ over the given returns and client tables, and the caller
        // owns it.
        d.create = [](db::Table& returns, db::Table& client) -> std::unique_ptr<TrptControlReport> {
            return std::make_unique<TrptQ>(returns, client);
        };
        return d;
    }();
    return &desc;
}

const entry::RegisterDesc* Register() { return entry::RegisterOf<TrptQRegister, rptQRegister>(); }

}  // namespace QReports
