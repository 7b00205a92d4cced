// The 1098 control report: six lines a return (the payer and its marks on
// the left, the cooperative's shares, period and percentage beside the TIN,
// the box 4 lines in the middle, boxes 1 to 3 across the top and the
// apportioned amounts down the right), then the count, the hash, the
// effective shares and the money totals. Its amounts and totals are printed
// without thousands separators.
#include "forms/f1098/T98Reports.h"

#include "forms/f1098/RT98.h"
#include "forms/f1098/T98RecordRules.h"
#include "forms/retirement/ReportCells.h"
#include "platform/db/Table.h"
#include "platform/rtl/DateFormat.h"

namespace T98Reports {

namespace {

using namespace ReportCells;

QString ShortDate(const db::Table& r, const char* column)
{
    const db::Field& date = r.FieldByName(QLatin1String(column));
    // A null date prints as an empty cell.
    return date.IsNull() ? QString() : rtl::FormatDateTime(QStringLiteral("mm/dd/yy"), date.AsDateTime());
}

// Computed cells take the return and the client; these callbacks ignore the client.
QString OwnedFrom(const db::Table& r, const db::Table&) { return ShortDate(r, "OwnedFrom"); }
QString OwnedTo(const db::Table& r, const db::Table&) { return ShortDate(r, "OwnedTo"); }
// Appends "% Mnt" to whatever text ReportCells::Value gives for the percentage.
QString Maintenance(const db::Table& r, const db::Table&) { return Value(r, "MntPaidPct") + QStringLiteral("% Mnt"); }

// The shares a return counts for: its part of the tax year, its shares and
// the part of the maintenance it pays.
double EffectiveShares(const db::Table& r)
{
    // A null share count or percentage counts as 0.
    const auto number = [&r](const char* column) {
        const db::Field& field = r.FieldByName(QLatin1String(column));
        return field.IsNull() ? 0.0 : field.AsFloat();
    };
    // This reads the DaysOccupied value that Calc stored, rather than working it out from the
    // dates.
    return T98RecordRules::EffectiveShares(r.FieldByName(QStringLiteral("DaysOccupied")).AsInteger(),
                                           number("TotalShares"), number("MntPaidPct"));
}

// The same name ties the measure in d.measures to the summary's Measure cell, so the two must
// match.
constexpr char kShares[] = "Shares";

PlacedCell Right(double left, double right, int line, ControlCell cell)
{
    return At(left, right, line, cell, Align::Right);
}

PlacedCell Centred(double left, double right, const char* text)
{
    PlacedCell cell = Header(left, right, text);
    cell.align = Align::Center;
    return cell;
}

// The six lines, numbered 0 to 5, fill the detail band of 6 × kPitch. The lambdas fix the spans of
// the flag, address, TIN and description columns.
std::vector<PlacedCell> Detail()
{
    const auto flag = [](int line, ControlCell cell) { return At(0.00, 0.53, line, cell); };
    const auto address = [](int line, ControlCell cell) { return At(0.55, 2.56, line, cell); };
    const auto beside = [](int line, ControlCell cell) { return At(2.58, 3.43, line, cell); };
    const auto desc = [](int line, const char* column) { return At(3.45, 5.60, line, {I::Text, nullptr, column}); };
    return {
        flag(0, {I::NameControl}), address(0, Line("1")), beside(0, {I::RecipientTIN}),
        Right(3.37, 3.91, 0, {I::TextRight, nullptr, "TotalShares"}), Right(3.97, 4.52, 0, Computed(&OwnedFrom)),
        Right(4.57, 5.12, 0, Computed(&OwnedTo)), Right(5.39, 5.83, 0, Amount("Interest")),
        Right(5.98, 6.64, 0, Amount("PointsPaid")), Right(6.78, 7.45, 0, Amount("Refund")),

        flag(1, {I::Void}), address(1, Line("2")), beside(1, {I::W9}), desc(1, "Desc1"),

        flag(2, {I::Corrected}), address(2, Line("3")), At(2.58, 2.86, 2, Caption("Apt. ")),
        At(2.86, 3.43, 2, {I::Text, nullptr, "Apartment"}), desc(2, "Desc2"),
        Right(5.65, 6.46, 2, Caption("Amortization =")), Right(6.76, 7.46, 2, Amount("Amortization")),

        flag(3, {I::Foreign}), address(3, Line("4")), beside(3, Computed(&Maintenance)), desc(3, "Desc3"),
        Right(5.76, 6.46, 3, Caption("R/E Taxes =")), Right(7.07, 7.46, 3, Amount("RETax")),

        flag(4, {I::DeliveryPoint}), address(4, Line("5")), desc(4, "Desc4"),
        Right(5.61, 6.46, 4, Caption("Capital Fund =")), Right(6.56, 7.46, 4, Amount("CapitalReserve")),

        address(5, {I::Prefixed, "ACCT: ", "Account"}), At(2.58, 7.45, 5, {I::Prefixed, "EMAIL: ", "Email"}),
    };
}

// Each line sits `first` below Top(line). The summary height adds that same 0.04, so the last line
// still fits.
std::vector<PlacedCell> Summary()
{
    constexpr double first = 0.04;
    const auto top = [](int line) { return first + Top(line); };
    const auto caption = [&](int line, const char* text) { return Placed(0.55, 1.91, top(line), Caption(text)); };
    const auto total = [&](double left, double right, int line, const char* column) {
        return Placed(left, right, top(line), {I::TotalMoney, nullptr, column}, Align::Right);
    };
    return {
        caption(0, "Total payers recorded:"), Placed(1.93, 2.90, top(0), {I::Count}),
        Placed(2.90, 3.88, top(0), {I::Measure, kShares}, Align::Right), total(4.73, 5.83, 0, "Interest"),
        total(6.35, 7.45, 0, "Refund"),
        caption(1, "Hash of Taxpayer ID:"), Placed(1.93, 2.90, top(1), {I::Hash}), total(5.54, 6.64, 1, "PointsPaid"),
        caption(2, "Total Amortization:"), total(1.93, 2.83, 2, "Amortization"),
        caption(3, "Total R/E Taxes:"), total(1.93, 2.83, 3, "RETax"),
        caption(4, "Total Capital Fund:"), total(1.93, 2.83, 4, "CapitalReserve"),
        caption(5, "Total MIP:"), total(1.93, 2.83, 5, "MIP"),
    };
}

}  // namespace

// The entries come in a fixed order: the name order takes the caller's number, and the form's own
// line comes last.
std::vector<ReportVariables::SortLine> SortLines(int byName, ReportVariables::SortLine own)
{
    return {{"IX_DEFAULT", 529}, {"IX_NAMECONTROL", 531}, {"IX_TIN", 530}, {"IX_APARTMENT", 532},
            {"IX_NAME1", byName}, {"IX_ZIP", 576},        own};
}

entry::PlacedCell PlainTitle(double left, double right, const char* text)
{
    PlacedCell cell = Header(left, right, text);
    cell.underline = false;
    return cell;
}

entry::ControlHeader PageHeader()
{
    entry::ControlHeader h;
    h.systemPoints = 10;
    h.systemBold = true;
    h.centreLeft = 1.5;
    h.centreWidth = 4.5;
    h.sortDefault = QStringLiteral("Sorting Preference");
    return h;
}

// The description is built once and kept static, so the returned pointer stays valid. Its `summed`
// list includes MIP, which Calc writes.
const entry::ControlReportDesc* ControlReport()
{
    static const entry::ControlReportDesc desc = [] {
        entry::ControlReportDesc d;
        d.title = QStringLiteral("1098 Control Report");
        d.clientTINCaption = QStringLiteral("TIN ");
        // The name order here uses the same number as RegisterLayout's name1SortLine.
        d.sortLines = SortLines(549, {"IX_ACCOUNT", 543});
        d.header = PageHeader();
        d.trimAddress = true;
        d.trimForeignLine = true;
        d.apartmentOnStreet = false;
        d.squeezeOnce = true;
        d.amountsWithoutCommas = true;
        d.summed = {"Interest", "PointsPaid", "Refund", "Amortization", "RETax", "CapitalReserve", "MIP"};
        d.measures = {{kShares, &EffectiveShares}};
        d.columnHeaderHeight = 0.22;
        PlacedCell shares = Header(3.30, 3.89, "Shares");
        shares.align = Align::Right;
        d.columnCaptions = {
            Header(0.01, 0.50, "Name"), Header(0.52, 2.56, "          Name and Address          "),
            Header(2.58, 3.30, "Taxpayer ID"), shares, Centred(4.09, 4.44, "From"), Centred(4.69, 5.04, "  To  "),
            Centred(5.21, 5.83, "  Interest  "), Centred(6.09, 6.65, "  Points  "), Centred(6.95, 7.46, " Refund "),
        };
        // The detail band's height matches the six lines Detail places. The child band adds 0.12
        // after each return.
        d.bands = {
            {"DetailBand1", 6 * kPitch, 0, {}, Detail()},
            {"ChildBand1", 0.12, 0, {}},
        };
        d.summary.height = 0.04 + 6 * kPitch + 0.05;
        d.summary.cells = Summary();
        d.instance = &rptT98;
        // The report object is made over the caller's returns and client tables, and the caller
        // owns it.
        d.create = [](db::Table& returns, db::Table& client) -> std::unique_ptr<TrptControlReport> {
            return std::make_unique<TrptT98>(returns, client);
        };
        return d;
    }();
    return &desc;
}

const CoreRegisters::Layout& RegisterLayout()
{
    // Built once and kept static, so the reference returned stays valid.
    static const CoreRegisters::Layout layout = [] {
        CoreRegisters::Layout l{"1098 Register Listing", 20, 20, 5.81, 6.16, {0.03, 0.22, 0.42, 0.61}, false};
        l.summaryValue = 1.76;
        l.nameCaption = "Payer's Name";
        l.countCaption = "Total payers recorded:";
        l.name1SortLine = 549;
        return l;
    }();
    return layout;
}

}  // namespace T98Reports
