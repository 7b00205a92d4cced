// The 1099-LTC control report: six lines a return (the policyholder and its
// marks on the left, the insured in the middle with its SSN, the texts of
// boxes 3 to 5 under it, the two amounts on the first line), then the
// totals beside the count and the hash.
#include "forms/retirement/LTCReports.h"

#include "forms/core/CoreControlReport.h"
#include "forms/retirement/LTCRecordRules.h"
#include "forms/retirement/ReportCells.h"
#include "forms/retirement/Rltc.h"
#include "foundation/MainSettings.h"
#include "foundation/Vexa.h"

namespace LTCReports {

namespace {

using namespace ReportCells;

constexpr double kBoxTextPoints = 10;

// Line n (7 to 11) of the insured's block.
template <int n>
QString Insured(const db::Table& r, const db::Table&)
{
    // n runs from 7 to 11 in Detail, giving indexes 0 to 4 of the five-entry array InsuredLines
    // returns.
    return InsuredLines(r)[n - 7];
}

QString InsuredSSN(const db::Table& r, const db::Table&)
{
    const QString tin = Value(r, "InsTIN");
    const QString type = QStringLiteral("SSN");
    // When rptLTC is null, the TIN prints unmasked. Otherwise the report instance's TruncateTIN
    // setting chooses masking, the same way Calculated chooses from its maskTIN argument.
    return rptLTC && rptLTC->TruncateTIN ? Vexa::FormatTINMasked(type, tin, Main::SuppressDashes)
                                         : Vexa::FormatTIN(type, tin, Main::SuppressDashes);
}

QString Corrected(const db::Table& r, const db::Table&)
{
    // COR-C is tested first, so a return marked both ways shows only COR-C.
    if (Flag(r, "CorrectedC"))
        return QStringLiteral("COR-C");
    return Flag(r, "CorrectedG") ? QStringLiteral("COR-G") : QString();
}

QString Box3(const db::Table& r, const db::Table&)
{
    // Reimbursed wins over per diem, matching the precedence TypeOfPayment gives the code "2".
    if (Flag(r, "Reimbursed"))
        return QStringLiteral("Reimbursed");
    return Flag(r, "PerDiem") ? QStringLiteral("Per Diem") : QString();
}

QString Box4(const db::Table& r, const db::Table&)
{
    return Flag(r, "Qualified") ? QStringLiteral("Qual. contract") : QString();
}

QString Box5(const db::Table& r, const db::Table&)
{
    QString text;
    // Terminal wins over chronic. A valid certification date is appended after the trailing space,
    // as "Terminally ill Certified " followed by the date in MM/dd/yyyy. With no illness mark but
    // a valid date, the text starts directly with "Certified".
    if (Flag(r, "Terminal"))
        text = QStringLiteral("Terminally ill ");
    else if (Flag(r, "Chronic"))
        text = QStringLiteral("Chronically ill ");
    const QDate certified = r.FieldByName(QStringLiteral("Certified")).AsDate();
    if (certified.isValid())
        text += QStringLiteral("Certified ") + certified.toString(QStringLiteral("MM/dd/yyyy"));
    return text;
}

// Printed also when the account is blank.
QString Account(const db::Table& r, const db::Table&) { return QStringLiteral("ACCT: ") + Value(r, "Account"); }

// Each helper pins a cell to one horizontal span that repeats a column caption's range from
// ControlReport, so the detail lines stay under their headers. Line indexes run 0 to 5, matching
// the band's height of six pitches.
std::vector<PlacedCell> Detail()
{
    const auto flag = [](int line, ControlCell cell) { return At(0.00, 0.50, line, cell); };
    const auto holder = [](int line, ControlCell cell) { return At(0.52, 2.58, line, cell); };
    const auto tin = [](int line, ControlCell cell) { return At(2.60, 3.43, line, cell); };
    const auto insured = [](int line, ControlCell cell) { return At(3.45, 5.19, line, cell); };
    const auto boxText = [](int line, QString (*compute)(const db::Table&, const db::Table&)) {
        return At(5.21, 7.50, line, Computed(compute, kBoxTextPoints));
    };
    return {
        flag(0, {I::NameControl}), holder(0, Line("1")), tin(0, {I::RecipientTIN}),
        insured(0, Computed(&Insured<7>)), At(5.21, 6.00, 0, Computed(&InsuredSSN)),
        At(6.05, 6.70, 0, Amount("Box1"), Align::Right), At(6.84, 7.48, 0, Amount("Box2"), Align::Right),
        flag(1, {I::Void}), holder(1, Line("2")), tin(1, {I::W9}), insured(1, Computed(&Insured<8>)),
        boxText(1, &Box3),
        flag(2, Computed(&Corrected)), holder(2, Line("3")), insured(2, Computed(&Insured<9>)), boxText(2, &Box4),
        flag(3, {I::Foreign, nullptr, nullptr, kBoxTextPoints}), holder(3, Line("4")),
        insured(3, Computed(&Insured<10>)), boxText(3, &Box5),
        flag(4, {I::DeliveryPoint}), holder(4, Line("5")), insured(4, Computed(&Insured<11>)),
        holder(5, Computed(&Account)), insured(5, {I::Prefixed, "EMAIL: ", "Email"}),
    };
}

std::vector<PlacedCell> Summary()
{
    return {
        Placed(0.52, 2.19, 0.03, Caption("Total policyholders recorded:")),
        Placed(2.21, 3.60, 0.03, {I::Count}),
        Placed(5.70, 6.70, 0.03, {I::TotalMoney, nullptr, "Box1"}, Align::Right),
        Placed(0.52, 2.19, 0.21, Caption("Hash of Taxpayer ID:")),
        Placed(2.21, 3.60, 0.21, {I::Hash}),
        Placed(6.49, 7.49, 0.21, {I::TotalMoney, nullptr, "Box2"}, Align::Right),
    };
}

}  // namespace

// InsName1 always takes slot 0, even when blank, while the other three lines close up. The last
// line lands right after the last non-empty street line. For example, with InsName2 and both
// street lines blank, it lands in slot 1 and slots 2 to 4 stay empty. Only the first five ZIP
// digits print, with no extension, unlike FillInsuredAddress.
std::array<QString, 5> InsuredLines(const db::Table& r)
{
    const auto trimmed = [&r](const char* column) { return Value(r, column).trimmed(); };
    const QString last =
        LTCRecordRules::InsuredOf(r).LastLine([](const QString& city, const QString& state, const QString& zip) {
            return Vexa::CityStateZipWide(city, state, zip.left(5), QString());
        });
    std::array<QString, 5> lines = {trimmed("InsName1")};
    int next = 1;
    for (const char* column : {"InsName2", "InsStreet", "InsStreet2"}) {
        const QString line = trimmed(column);
        if (!line.isEmpty())
            lines[next++] = line;
    }
    // next is at most 4 here, so the last line always fits in the array.
    lines[next] = last;
    return lines;
}

const entry::ControlReportDesc* ControlReport()
{
    // The description is built once, on the first call, by an immediately run lambda, and every
    // call returns the same address.
    static const entry::ControlReportDesc desc = [] {
        entry::ControlReportDesc d;
        d.title = QStringLiteral("1099-LTC Control Report");
        d.clientTINCaption = QStringLiteral("TIN ");
        d.sortLines = CoreControlReport::SortLines(547);  // "Sorted by Policyholder Name"
        d.header.sortDefault = QStringLiteral("Sorting Preference");
        d.trimAddress = true;
        // These two columns match the two TotalMoney cells that Summary places.
        d.summed = {"Box1", "Box2"};
        d.columnHeaderHeight = 0.22;
        d.columnCaptions = {
            Header(0.01, 0.50, "Name"),      Header(0.52, 2.58, "Policyholder"), Header(2.60, 3.43, "Taxpayer ID"),
            Header(3.45, 5.19, "Insured"),   Header(5.21, 6.03, "SS Number"),    Header(6.05, 6.82, "Gross LTC"),
            Header(6.84, 7.50, "Acc Death"),
        };
        // The detail band is six pitches tall, one pitch per Detail line. The child band adds a
        // fixed gap of 0.10 after each return.
        d.bands = {
            {"DetailBand1", 6 * kPitch, 0, {}, Detail()},
            {"ChildBand1", 0.10, 0, {}},
        };
        d.summary.height = 0.21 + kPitch + 0.05;
        d.summary.cells = Summary();
        // The report's live instance is reached through rptLTC, which InsuredSSN reads to decide
        // whether to mask.
        d.instance = &rptLTC;
        d.create = [](db::Table& returns, db::Table& client) -> std::unique_ptr<TrptControlReport> {
            return std::make_unique<TrptLTC>(returns, client);
        };
        return d;
    }();
    return &desc;
}

}  // namespace LTCReports
