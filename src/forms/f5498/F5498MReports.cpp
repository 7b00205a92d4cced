// The 5498-SA control report: six lines a return (the participant and its
// marks on the left, boxes 1 to 5 with their labels one under the other, the
// types of account of box 6 in words at the right, the account and e-mail on
// the silver of the separator), then the count and the hash beside the box
// totals.
#include "forms/f5498/F5498MReports.h"

#include "forms/f5498/F5498Reports.h"
#include "forms/f5498/R5498m.h"
#include "forms/f5498/R5498mreg.h"
#include "forms/retirement/ReportCells.h"

namespace F5498MReports {

namespace {

using namespace ReportCells;

// These are the left edges of the report's columns. Each cell stops 0.02 short of the next
// column's edge, as the lambdas below show. Box labels and amounts share the span from kLabel to
// kEdge.
constexpr double kFlag = 0.00, kAddress = 0.57, kTin = 3.42, kLabel = 4.23, kEdge = 5.86, kType = 5.95;

// Each pair gives a column and the words shown when it is set. The arrays are constexpr at
// namespace scope so they can be passed to IfSet as template arguments.
constexpr char kHSA[] = "Box6HSA", kHSAText[] = "HEALTH SAVINGS (HSA)";
constexpr char kArcher[] = "Box6Archer", kArcherText[] = "ARCHER MSA";
constexpr char kMA[] = "Box6MSA", kMAText[] = "MA MSA";

// Row i holds box i+1's caption and column. Detail and Summary both use the row index as the line
// number.
constexpr const char* kBoxes[][2] = {
    {"Box 1", "Box1"}, {"Box 2", "Box2"}, {"Box 3", "Box3"}, {"Box 4", "Box4"}, {"Box 5", "Box5"},
};

std::vector<PlacedCell> Detail()
{
    // Each lambda places a cell on a given line, from its column's left edge to 0.02 before the
    // next column's edge.
    const auto flag = [](int line, ControlCell cell) { return At(kFlag, kAddress - 0.02, line, cell); };
    const auto address = [](int line, ControlCell cell) { return At(kAddress, kTin - 0.02, line, cell); };
    const auto tin = [](int line, ControlCell cell) { return At(kTin, kLabel - 0.02, line, cell); };
    const auto type = [](int line, QString (*text)(const db::Table&, const db::Table&)) {
        return At(kType, 7.50, line, Computed(text));
    };
    std::vector<PlacedCell> cells = {
        flag(0, {I::NameControl}),   address(0, Line("1")), tin(0, {I::RecipientTIN}),
        type(0, &IfSet<kHSA, kHSAText>),
        flag(1, {I::Void}),          address(1, Line("2")), tin(1, Computed(&F5498Reports::W9)),
        type(1, &IfSet<kArcher, kArcherText>),
        flag(2, {I::Corrected}),     address(2, Line("3")), type(2, &IfSet<kMA, kMAText>),
        flag(3, {I::Foreign}),       address(3, Line("4")),
        flag(4, {I::DeliveryPoint}), address(4, Line("5")),
    };
    for (int line = 0; line < 5; ++line) {
        cells.push_back(At(kLabel, kEdge, line, Caption(kBoxes[line][0])));
        cells.push_back(At(kLabel, kEdge, line, Amount(kBoxes[line][1]), Align::Right));
    }
    return cells;
}

std::vector<PlacedCell> Summary()
{
    // The count and the hash sit 0.03 down in the address column, one pitch apart.
    std::vector<PlacedCell> cells = {
        Placed(kAddress, 2.14, 0.03, Caption("Total participants recorded:")),
        Placed(2.16, 3.66, 0.03, {I::Count}),
        Placed(kAddress, 2.14, 0.03 + kPitch, Caption("Hash of Taxpayer ID:")),
        Placed(2.16, 3.66, 0.03 + kPitch, {I::Hash}),
    };
    for (int line = 0; line < 5; ++line) {
        // Each total is placed 0.03 lower than its detail line, in the same label column, so the
        // totals line up under the boxes.
        const double top = 0.03 + Top(line);
        cells.push_back(Placed(kLabel, kEdge, top, Caption(kBoxes[line][0])));
        cells.push_back(Placed(kLabel, kEdge, top, {I::TotalMoney, nullptr, kBoxes[line][1]}, Align::Right));
    }
    return cells;
}

}  // namespace

const entry::ControlReportDesc* ControlReport()
{
    static const entry::ControlReportDesc desc = [] {
        entry::ControlReportDesc d;
        d.title = QStringLiteral("5498-SA Control Report");
        d.clientTINCaption = QStringLiteral("TIN ");
        d.sortLines = F5498Reports::SortLines(544);
        d.header.sortDefault = QStringLiteral("Sorting Preference");
        d.trimAddress = true;
        d.squeezeOnce = true;
        // These are the five columns whose totals Summary prints.
        d.summed = {"Box1", "Box2", "Box3", "Box4", "Box5"};
        d.columnHeaderHeight = 0.22;
        d.columnCaptions = {
            Header(kFlag, kAddress - 0.02, "Name"),
            Header(kAddress, kTin - 0.02, "               Name and Address               "),
            Header(kTin, kLabel - 0.02, "Taxpayer ID"),
            Header(4.22, kType - 0.02, "           Boxes 1 - 5            "),
            Header(kType, 7.50, "      Type of Account      "),
        };
        // The detail band is five pitches high, one per line. The child band adds one pitch for
        // the account and the e-mail.
        d.bands = {
            {"DetailBand1", 5 * kPitch, 0, {}, Detail()},
            {"ChildBand5",
             kPitch,
             0,
             {},
             {At(kAddress, kTin - 0.02, 0, {I::Prefixed, "ACCT: ", "Account"}),
              At(3.39, 7.50, 0, {I::Prefixed, "EMAIL: ", "Email"})},
             true},
        };
        // The height gives the 0.03 top offset, five lines of totals, and a margin of 0.05 below.
        d.summary.height = 0.03 + 5 * kPitch + 0.05;
        d.summary.cells = Summary();
        d.instance = &rpt5498msa;
        // The report object is created over the given returns and client tables and is handed back
        // to the caller in a unique_ptr.
        d.create = [](db::Table& returns, db::Table& client) -> std::unique_ptr<TrptControlReport> {
            return std::make_unique<Trpt5498msa>(returns, client);
        };
        return d;
    }();
    return &desc;
}

// The register description comes from the shared template, instantiated with the 5498-SA
// register's class and instance.
const entry::RegisterDesc* Register() { return entry::RegisterOf<Trpt5498mRegister, rpt5498mRegister>(); }

}  // namespace F5498MReports
