// The 1098-C control report: seven lines a return (the donor and its marks
// on the left, the dates of contribution and sale beside the TIN, the
// vehicle and the donee's notes in the middle, the gross proceeds and the
// goods and services at the right, the marks of boxes 5 and 6 under the
// address), then the count, the hash and the two totals.
#include "forms/f1098/T98CReports.h"

#include "forms/f1098/Rt98c.h"
#include "forms/f1098/T98Reports.h"
#include "forms/f1098/uT98CDateRange.h"
#include "forms/retirement/ReportCells.h"
#include "platform/db/Table.h"
#include "platform/rtl/DateFormat.h"

namespace T98CReports {

namespace {

using namespace ReportCells;
using T98Reports::PlainTitle;

// The point size that Typed gives to every mark and marked line.
constexpr double kMarkPoints = 9;

QString LongDate(const db::Table& r, const char* column)
{
    const db::Field& date = r.FieldByName(QLatin1String(column));
    // A null date gives an empty cell; any other date is written as mm/dd/yyyy.
    return date.IsNull() ? QString() : rtl::FormatDateTime(QStringLiteral("mm/dd/yyyy"), date.AsDateTime());
}

QString Contributed(const db::Table& r, const db::Table&) { return LongDate(r, "Box1"); }
QString Sold(const db::Table& r, const db::Table&) { return LongDate(r, "Box4b"); }

QString Vehicle(const db::Table& r, const db::Table&)
{
    // The three fields are joined in order with single spaces, and an empty field still leaves its
    // spaces, so "A", "" and "C" give "A  C".
    return Value(r, "Box2b").trimmed() + QLatin1Char(' ') + Value(r, "Box2c").trimmed() + QLatin1Char(' ') +
           Value(r, "Box2d").trimmed();
}

QString Odometer(const db::Table& r, const db::Table&)
{
    return QStringLiteral("ODOMETER: ") + Value(r, "Box2a").trimmed();
}

// A check box of the return as the report draws it.
template <const char* column>
QString Mark(const db::Table& r, const db::Table&)
{
    // Each return's box becomes a fixed three-character cell, "[X]" when set and "[ ]" when not.
    return Flag(r, column) ? QStringLiteral("[X]") : QStringLiteral("[ ]");
}

// These are named char arrays at namespace scope because Mark and IfSet take them as template
// arguments, which a string literal cannot be.
constexpr char kBox4a[] = "Box4a", kArmsLength[] = "** ARM'S LENGTH TRANSACTION";
constexpr char kBox7[] = "Box7", kDoNotFile[] = "** DO NOT FILE COPY A OR FURNISH COPY B";
constexpr char kBox5a[] = "Box5a", kBox5b[] = "Box5b", kBox6a[] = "Box6a", kBox6c[] = "Box6c";

// In the typewriter face, as the marks are drawn.
PlacedCell Typed(PlacedCell cell)
{
    // Setting both the size and the fixed pitch keeps "[X]" and "[ ]" the same width, so the marks
    // line up from one return to the next.
    cell.cell.points = kMarkPoints;
    cell.fixedPitch = true;
    return cell;
}

std::vector<PlacedCell> Detail()
{
    // Each column's left and right edges. Most of them match the column captions in ControlReport,
    // so a change here should be made there too.
    const auto flag = [](int line, ControlCell cell) { return At(0.00, 0.54, line, cell); };
    const auto address = [](int line, ControlCell cell) { return At(0.56, 2.84, line, cell); };
    const auto beside = [](int line, ControlCell cell) { return At(2.86, 3.66, line, cell); };
    const auto dates = [](int line, ControlCell cell) { return At(3.68, 4.41, line, cell); };
    const auto vehicle = [](int line, ControlCell cell) { return At(4.43, 7.00, line, cell); };
    // The sixth line is two lines high: the marks of boxes 5 and 6 and what they describe.
    const auto boxes = [](int line, const char* a, ControlCell markA, const char* b, ControlCell markB,
                          const char* caption, const char* text) {
        // One line of six cells: the caption and mark of the first box, the caption and mark of
        // the second, then a caption and the text column it describes, stretching to 7.45.
        return std::vector<PlacedCell>{
            At(0.56, 0.77, line, Caption(a)),       Typed(At(0.77, 1.11, line, markA)),
            At(1.11, 1.32, line, Caption(b)),       Typed(At(1.32, 1.58, line, markB)),
            At(1.58, 2.57, line, Caption(caption)), At(2.57, 7.45, line, {I::Text, nullptr, text}),
        };
    };
    std::vector<PlacedCell> cells = {
        flag(0, {I::NameControl}), address(0, Line("1")), beside(0, {I::RecipientTIN}),
        dates(0, Computed(&Contributed)), vehicle(0, Computed(&Vehicle)),

        flag(1, {I::Void}), address(1, Line("2")), beside(1, {I::W9}), dates(1, Computed(&Sold)),
        vehicle(1, Computed(&Odometer)), At(7.08, 7.43, 1, {I::Display, nullptr, "Box4c"}, Align::Right),

        flag(2, {I::Corrected}), address(2, Line("3")), vehicle(2, {I::Text, nullptr, "Box3"}),
        At(7.07, 7.43, 2, {I::Display, nullptr, "Box6b"}, Align::Right),

        flag(3, {I::Foreign}), address(3, Line("4")), Typed(vehicle(3, Computed(&IfSet<kBox4a, kArmsLength>))),

        flag(4, {I::DeliveryPoint}), address(4, Line("5")), Typed(vehicle(4, Computed(&IfSet<kBox7, kDoNotFile>))),
    };
    for (const std::vector<PlacedCell>& row :
         {boxes(5, "5a:", Computed(&Mark<kBox5a>), "5b:", Computed(&Mark<kBox5b>), "Improvements:", "Box5c"),
          boxes(6, "6a:", Computed(&Mark<kBox6a>), "6c:", Computed(&Mark<kBox6c>), "Goods/Services:", "Box6cDesc")})
        cells.insert(cells.end(), row.begin(), row.end());
    return cells;
}

std::vector<PlacedCell> Summary()
{
    constexpr double first = 0.04;
    // Each summary line sits 0.04 below its detail position. The summary height in ControlReport
    // adds the same 0.04 on top of its two pitches.
    const auto top = [](int line) { return first + Top(line); };
    return {
        Placed(0.56, 1.89, top(0), Caption("Total donors recorded:")), Placed(1.91, 3.40, top(0), {I::Count}),
        Placed(6.05, 7.43, top(0), {I::TotalMoney, nullptr, "Box4c"}, Align::Right),
        Placed(0.56, 1.89, top(1), Caption("Hash of Taxpayer ID:")), Placed(1.91, 3.40, top(1), {I::Hash}),
        Placed(6.05, 7.43, top(1), {I::TotalMoney, nullptr, "Box6b"}, Align::Right),
    };
}

}  // namespace

const entry::ControlReportDesc* ControlReport()
{
    // The description is built once, on the first call, and the returned pointer stays valid for
    // the whole program.
    static const entry::ControlReportDesc desc = [] {
        entry::ControlReportDesc d;
        d.title = QStringLiteral("1098-C Control Report");
        // 586 is also the register's name1SortLine below; the VIN order is added with its own
        // caption.
        d.sortLines = T98Reports::SortLines(586, {"IX_VIN", 0, kVINSortLine});
        d.header = T98Reports::PageHeader();
        d.trimAddress = true;
        d.squeezeOnce = true;
        d.askRange = &uT98CDateRange::AskRange;
        d.noReturnsInRange = QStringLiteral("There are no records satisfying the specified date range");
        // These are the same two columns whose totals Summary prints.
        d.summed = {"Box4c", "Box6b"};
        const double second = kPitch;
        // The plain titles fill the first caption row, and the Header cells sit one pitch lower,
        // at second.
        d.columnHeaderHeight = second + 0.22;
        d.columnCaptions = {
            PlainTitle(3.68, 4.41, "Cont Date"), PlainTitle(4.43, 6.41, "Year, Make, Model, Odometer"),
            PlainTitle(6.43, 7.45, "Gross Proceeds"),
            Header(0.01, 0.54, "Name", second), Header(0.56, 2.84, "       Donor's Name and Address      ", second),
            Header(2.86, 3.66, "Taxpayer ID", second), Header(3.68, 4.41, "Sale Date", second),
            Header(4.43, 6.41, "Vehicle Identification Number", second), Header(6.43, 7.45, "Goods/Services", second),
        };
        d.bands = {
            {"DetailBand1", 7 * kPitch, 0, {}, Detail()},
            {"ChildBand1", 0.12, 0, {}},
        };
        d.summary.height = 0.04 + 2 * kPitch + 0.05;
        d.summary.cells = Summary();
        d.instance = &rptT98C;
        // Each run builds a new TrptT98C over the given returns and client tables, and the caller
        // owns it.
        d.create = [](db::Table& returns, db::Table& client) -> std::unique_ptr<TrptControlReport> {
            return std::make_unique<TrptT98C>(returns, client);
        };
        return d;
    }();
    return &desc;
}

const CoreRegisters::Layout& RegisterLayout()
{
    static const CoreRegisters::Layout layout = [] {
        CoreRegisters::Layout l{"1098-C Register Listing", 19, 20, 5.81, 6.16, {0.03, 0.22, 0.42, 0.61}, false};
        l.summaryValue = 1.77;
        l.accountCaption = "Vehicle ID";
        l.accountBlanks = 11;
        l.nameCaption = "Donor's Name";
        l.countCaption = "Total donors recorded:";
        // This is the same sort line number that the control report's SortLines uses.
        l.name1SortLine = 586;
        return l;
    }();
    return layout;
}

}  // namespace T98CReports
