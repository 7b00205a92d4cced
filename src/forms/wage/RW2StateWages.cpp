/*
 * Prints two state and local wage reports with a single class, TrptW2StateWage, shaped by a
 * StateWageLayout. W2Layout groups the rows by state and locality and adds footer counts and
 * totals. W2cLayout prints each employee on two lines, previously reported and corrected.
 * StateWageReport and CorrectedStateWageReport describe each work table: its fields, its indexes,
 * the function that fills it from every return (AddStateWageRows or AddCorrectedStateWageRows),
 * and a create callback that builds the report over it. The constructor turns the layout into
 * header, column, group, detail and summary bands. The layout's instance pointer records the live
 * report, and each descriptor's running callback reads it.
 */
#include "forms/wage/RW2StateWages.h"

#include "forms/wage/WageRow.h"
#include "foundation/MainSettings.h"
#include "foundation/Vexa.h"
#include "reports/RRegister.h"
#include "reports/ReportVariables.h"
#include "platform/db/Table.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "platform/spool/Printers.h"
#include "platform/ui/Prompter.h"

#include <algorithm>

using report::Align;
using report::SansFont;
using RRegister::Named;
using W2Reports::StateWageCell;
using W2Reports::StateWageLayout;

namespace {

const QString kReportCaption = QStringLiteral("State and Local Wage Report");
const QString kNoRows = QStringLiteral("No State or Local wages to report.");
constexpr double kReportWidth = 7.5;
constexpr double kReportLine = 0.17;

using WageRow::FieldText;

// A zero amount gives an empty string, so a blank slot prints nothing rather than a zero.
QString AmountText(db::Table& rows, const char* column)
{
    const db::Field& field = rows.FieldByName(QLatin1String(column));
    return field.AsCurrency().IsZero() ? QString() : ReportVariables::MoneyText(field);
}

// Every cell is exactly one 0.17-inch line tall, at the given top within its band.
QRectF CellRect(const StateWageCell& cell, double top) { return {cell.left, top, cell.width, kReportLine}; }

// ---- the W-2 report -------------------------------------------------------------------------

// The columns: left edge and width; amounts are right-aligned in theirs.
const StateWageCell kW2Cells[] = {
    {"State", 0.00, 0.30},
    {"LastName", 0.30, 1.30},
    {"FirstName", 1.60, 1.00},
    {"MiddleInitial", 2.60, 0.20},
    {"TIN", 2.80, 0.85, StateWageCell::Ssn},
    {"StateWages", 3.65, 0.95, StateWageCell::Money},
    {"StateTax", 4.60, 0.75, StateWageCell::Money},
    {"Local", 5.45, 0.70},
    {"LocalWages", 6.15, 0.75, StateWageCell::Money},
    {"LocalTax", 6.90, 0.60, StateWageCell::Money},
};
// This is a linear search by field name. An unknown name falls back to the first cell, State,
// instead of failing.
const StateWageCell& W2Cell(const char* field)
{
    for (const StateWageCell& c : kW2Cells)
        if (qstrcmp(c.field, field) == 0)
            return c;
    return kW2Cells[0];
}

// Local is wide enough for the type, a colon and the code that AddStateWageRows joins together.
const db::FieldDef kW2Fields[] = {
    {"Counter", db::FieldType::AutoInc},      {"State", db::FieldType::String, 2},
    {"LastName", db::FieldType::String, 18},  {"FirstName", db::FieldType::String, 15},
    {"MiddleInitial", db::FieldType::String, 1}, {"TIN", db::FieldType::String, 9},
    {"StateWages", db::FieldType::Currency},  {"StateTax", db::FieldType::Currency},
    {"Local", db::FieldType::String, 9},      {"LocalWages", db::FieldType::Currency},
    {"LocalTax", db::FieldType::Currency},
};
// IX_STATE sorts by state and then by locality, which keeps each group's rows together so that the
// group breaks fire once per key.
const db::IndexDef kW2Indexes[] = {
    {"IX_COUNTER", "Counter", db::ixPrimary | db::ixUnique},
    {"IX_STATE", "State;Local;LastName;FirstName;MiddleInitial", db::ixCaseInsensitive},
};

const StateWageLayout& W2Layout()
{
    // The layout is built once, on the first call, and then shared by every run.
    static const StateWageLayout layout = [] {
        StateWageLayout l;
        l.title = kReportCaption;
        l.instance = &rptW2StateWage;
        const std::pair<const char*, const char*> captions[] = {
            {"State", "ST"},           {"LastName", "Last Name"},     {"FirstName", "First Name"},
            {"MiddleInitial", "M"},    {"TIN", "SSN"},                {"StateWages", "State Wages"},
            {"StateTax", "State Tax"}, {"Local", "\u00B9 Locality"}, {"LocalWages", "Local Wages"},
            {"LocalTax", "Local Tax"},
        };
        for (const auto& [field, caption] : captions) {
            const StateWageCell& cell = W2Cell(field);
            // Each heading takes its cell's left edge and width so the captions sit over their
            // columns, and money headings are right-aligned like their amounts.
            l.headings.push_back({caption, cell.left, cell.width, cell.kind == StateWageCell::Money});
        }
        // The W-2 has a single detail line holding all ten cells.
        l.detailLines = {{std::begin(kW2Cells), std::end(kW2Cells)}};
        l.groupByStateAndLocality = true;
        l.summaryCaption = S("GRAND TOTALS");
        // The grand totals are a single line of the four money sums.
        l.summaryLines = {{W2Cell("StateWages"), W2Cell("StateTax"), W2Cell("LocalWages"), W2Cell("LocalTax")}};
        l.sumPicture = S("###,###,###.00");
        l.footnote = S("\u00B9 Locality Codes: C = City, D = County, E = School, F = Other");
        return l;
    }();
    return layout;
}

// ---- the W-2c report ------------------------------------------------------------------------

// Each employee on two lines: the name and the previously reported slot,
// then the SSN and the corrected slot, in the same columns.
struct W2cColumn {
    const char* caption;
    const char* field;  // without its side letter
    double left, width;
    StateWageCell::Kind kind;
};
// Both lines of a W-2c row use these positions; the amounts begin at 2.30, after the employee
// column that runs from 0 to 2.30.
constexpr W2cColumn kW2cColumns[] = {
    {"ST", "State", 2.30, 0.30, StateWageCell::Text},
    {"State Wages", "StateWages", 2.60, 1.00, StateWageCell::Money},
    {"State Tax", "StateTax", 3.60, 0.90, StateWageCell::Money},
    {"Locality", "Local", 4.60, 0.90, StateWageCell::Text},
    {"Local Wages", "LocalWages", 5.50, 1.00, StateWageCell::Money},
    {"Local Tax", "LocalTax", 6.50, 1.00, StateWageCell::Money},
};
// Cell fields live as long as the program: the column names of both sides.
const char* const kPSides[] = {"PState", "PStateWages", "PStateTax", "PLocal", "PLocalWages", "PLocalTax"};
// These arrays must match kW2cColumns index for index. StateWageCell keeps raw field pointers, so
// these names have static storage.
const char* const kCSides[] = {"CState", "CStateWages", "CStateTax", "CLocal", "CLocalWages", "CLocalTax"};

// For example, W2cSide(kPSides, false) gives six cells from PState to PLocalTax, while moneyOnly
// gives only the four amounts: PStateWages, PStateTax, PLocalWages and PLocalTax.
std::vector<StateWageCell> W2cSide(const char* const (&fields)[6], bool moneyOnly)
{
    std::vector<StateWageCell> cells;
    for (std::size_t k = 0; k < std::size(kW2cColumns); ++k)
        if (!moneyOnly || kW2cColumns[k].kind == StateWageCell::Money)
            cells.push_back({fields[k], kW2cColumns[k].left, kW2cColumns[k].width, kW2cColumns[k].kind});
    return cells;
}

const db::FieldDef kW2cFields[] = {
    {"Counter", db::FieldType::AutoInc},      {"LastName", db::FieldType::String, 16},
    {"FirstName", db::FieldType::String, 15}, {"MiddleInitial", db::FieldType::String, 1},
    {"TIN", db::FieldType::String, 9},        {"PState", db::FieldType::String, 2},
    {"PStateWages", db::FieldType::Currency}, {"PStateTax", db::FieldType::Currency},
    {"PLocal", db::FieldType::String, 10},    {"PLocalWages", db::FieldType::Currency},
    {"PLocalTax", db::FieldType::Currency},   {"CState", db::FieldType::String, 2},
    {"CStateWages", db::FieldType::Currency}, {"CStateTax", db::FieldType::Currency},
    {"CLocal", db::FieldType::String, 10},    {"CLocalWages", db::FieldType::Currency},
    {"CLocalTax", db::FieldType::Currency},
};
// Rows are listed in employee order, and this layout has no groups.
const db::IndexDef kW2cIndexes[] = {
    {"IX_COUNTER", "Counter", db::ixPrimary | db::ixUnique},
    {"IX_EMPLOYEE", "LastName;FirstName;MiddleInitial;TIN", db::ixCaseInsensitive},
};

const StateWageLayout& W2cLayout()
{
    static const StateWageLayout layout = [] {
        StateWageLayout l;
        l.title = S("Corrected State and Local Wage Report");
        l.instance = &rptW2CStateWage;
        l.overHeading = S("- - - - - - - - - - - - - - Previously Reported / Corrected Information - - - - - - - - - - - - -");
        // The over-heading runs from the first slot column at 2.30 to the right edge, a width of
        // 5.20.
        l.overHeadingLeft = kW2cColumns[0].left;
        l.headings.push_back({"Employee (Last, First Initial)", 0, 2.30});
        for (const W2cColumn& c : kW2cColumns)
            l.headings.push_back({c.caption, c.left, c.width, c.kind == StateWageCell::Money});
        // The first line opens with "Last, First M" and the second with the SSN, both in the
        // 2.30-inch employee column.
        std::vector<StateWageCell> previous = {{"Employee", 0, 2.30, StateWageCell::Employee}};
        std::vector<StateWageCell> corrected = {{"TIN", 0, 2.30, StateWageCell::Ssn}};
        for (const StateWageCell& cell : W2cSide(kPSides, false))
            previous.push_back(cell);
        for (const StateWageCell& cell : W2cSide(kCSides, false))
            corrected.push_back(cell);
        l.detailLines = {previous, corrected};
        // A detail row is 2 × 0.17 + 0.06 = 0.40 inch tall.
        l.detailGap = 0.06;
        l.summaryCaption = S("Grand Totals:");
        // The summary's first line sums the previously reported amounts and its second line sums
        // the corrected ones.
        l.summaryLines = {W2cSide(kPSides, true), W2cSide(kCSides, true)};
        // The part after the semicolon formats negative sums, putting them in parentheses.
        l.sumPicture = S("#,##0.00;(#,##0.00)");
        return l;
    }();
    return layout;
}

}  // namespace

TrptW2StateWage::TrptW2StateWage(const StateWageLayout& layout, db::Table& rows, db::Table& client)
    : layout_(layout), rows_(rows), client_(client)
{
    *layout_.instance = this;
    report::Report& r = Report;
    r.title = layout_.title;
    r.pageSize = QPageSize(QPageSize::Letter);
    r.orientation = QPageLayout::Portrait;
    r.firstPageHeader = true;
    r.font = SansFont(8);
    // Every field lookup below reads the current record of rows_.
    r.SetDataSet(rows_);
    r.beforePrint = [this] { ReportBeforePrint(); };

    const QFont bold = SansFont(10, true);
    report::Band& header = r.PageHeader();
    header.name = QStringLiteral("PageHeaderBand1");
    header.height = 0.75;
    Named(header.AddLabel({0, 0, 2, kReportLine}, r.System(report::SysData::PageNumber, QStringLiteral("Page "))),
          "QRSysData2");
    Named(header.AddLabel({kReportWidth - 2, 0, 2, kReportLine}, r.System(report::SysData::DateTime), Align::Right),
          "QRSysData1");
    Named(header.AddLabel({0, 0.15, kReportWidth, 0.18},
                          [this] { return ReportVariables::TitleLine(Report.title, client_); }, bold, Align::Center),
          "QRSysData3");
    Named(header.AddLabel({0, 0.33, kReportWidth, 0.18}, [this] { return ReportVariables::ClientNameLine(client_); },
                          bold, Align::Center),
          "QRDBText2");
    Named(header.AddLabel({0, 0.51, kReportWidth, 0.18}, report::Report::Text({}), bold, Align::Center),
          "lbClientInformation")
        .onPrint = [this](QString& v) { lbClientInformationPrint(v); };

    QFont underlined = SansFont(8, true);
    underlined.setUnderline(true);
    report::Band& columns = r.ColumnHeader();
    columns.name = QStringLiteral("ColumnHeaderBand1");
    double top = 0;
    // An over-heading pushes the captions down one line: the band is 0.17 + 0.22 = 0.39 inch tall
    // for the W-2c and 0.22 for the W-2.
    if (!layout_.overHeading.isEmpty()) {
        columns.AddLabel({layout_.overHeadingLeft, 0, kReportWidth - layout_.overHeadingLeft, kReportLine},
                         report::Report::Text(layout_.overHeading), SansFont(8, true), Align::Center);
        top = kReportLine;
    }
    columns.height = top + 0.22;
    for (const W2Reports::StateWageHeading& h : layout_.headings)
        columns.AddLabel({h.left, top, h.width, kReportLine}, report::Report::Text(QString::fromUtf8(h.caption)),
                         underlined, h.right ? Align::Right : Align::Left);

    // AddGroups adds the state group first and the locality group second, and the footer code
    // below relies on that order.
    if (layout_.groupByStateAndLocality)
        AddGroups();

    report::Band& detail = r.Detail();
    detail.name = QStringLiteral("DetailBand1");
    // For example, the W-2 detail is 1 × 0.17 + 0 = 0.17 inch tall.
    detail.height = double(layout_.detailLines.size()) * kReportLine + layout_.detailGap;
    for (std::size_t line = 0; line < layout_.detailLines.size(); ++line)
        for (const StateWageCell& cell : layout_.detailLines[line])
            detail.AddLabel(CellRect(cell, double(line) * kReportLine), CellText(cell),
                            cell.kind == StateWageCell::Money ? Align::Right : Align::Left);

    if (layout_.groupByStateAndLocality) {
        // The footers' sums: the locality's local ones, the state's four.
        report::Group& byState = *r.Groups()[0];
        report::Group& byLocal = *r.Groups()[1];
        // Each Total takes the field's currency on every row and is kept per group. The labels
        // capture the returned reference, so each Total must stay where AddTotal put it while the
        // report runs.
        const auto sum = [&](const char* field, const report::Group* group) -> report::Total& {
            return r.AddTotal([this, field] { return rows_.FieldByName(QLatin1String(field)).AsCurrency(); }, group);
        };
        const auto sumLabel = [](report::Band& band, const char* field, report::Total& total, double at) {
            band.AddLabel(CellRect(W2Cell(field), at), [&total] { return W2Reports::SumText(total.Sum()); },
                          Align::Right);
        };
        const QFont footerFont = SansFont(8, true);

        report::Band& localFooter = byLocal.footer;
        localFooter.name = QStringLiteral("FooterLocal");
        localFooter.height = 0.22;
        report::Total& localWages = sum("LocalWages", &byLocal);
        report::Total& localTax = sum("LocalTax", &byLocal);
        Named(localFooter.AddLabel({0.3, 0.02, 3.3, kReportLine},
                                   [this, &localWages] {
                                       // The locality wage total is fed once per row, so its count
                                       // is the number of rows in the locality. Two rows give "2 "
                                       // + state + " / " + locality + " EMPLOYEES", and one row
                                       // ends in " EMPLOYEE".
                                       const qint64 n = localWages.Count();
                                       QString local = GroupLocal.trimmed();
                                       if (local.isEmpty())
                                           local = QStringLiteral("LOCAL");
                                       return QString::number(n) + " " + GroupState + " / " + local +
                                              (n == 1 ? QStringLiteral(" EMPLOYEE") : QStringLiteral(" EMPLOYEES"));
                                   },
                                   footerFont),
              "QRExpr15");
        sumLabel(localFooter, "LocalWages", localWages, 0.02);
        sumLabel(localFooter, "LocalTax", localTax, 0.02);

        report::Band& stateFooter = byState.footer;
        stateFooter.name = QStringLiteral("FooterState");
        stateFooter.height = 0.3;
        // The rule spans the amount columns, from 3.65 to the right edge at 7.5.
        stateFooter.AddShape({report::Shape::Line, QRectF(3.65, 0.02, kReportWidth - 3.65, 0), 0.5});
        Named(stateFooter.AddLabel({0, 0.06, 3.6, kReportLine}, [this] { return GroupState + " TOTALS"; }, footerFont),
              "QRExpr9");
        // The state footer sums all four amounts over every locality within the state.
        for (const char* field : {"StateWages", "StateTax", "LocalWages", "LocalTax"})
            sumLabel(stateFooter, field, sum(field, &byState), 0.06);
    }

    report::Band& summary = r.Summary();
    summary.name = QStringLiteral("SummaryBand1");
    summary.AddShape({report::Shape::Line, QRectF(0, 0.03, kReportWidth, 0), 1});
    // The caption ends where the first sum's column begins.
    double captionWidth = 3.6;
    for (const std::vector<StateWageCell>& line : layout_.summaryLines)
        for (const StateWageCell& cell : line)
            captionWidth = std::min(captionWidth, cell.left);
    Named(summary.AddLabel({0, 0.08, captionWidth, kReportLine}, report::Report::Text(layout_.summaryCaption),
                           SansFont(8, true)),
          "QRExpr10");
    double below = 0.08;
    for (const std::vector<StateWageCell>& line : layout_.summaryLines) {
        for (const StateWageCell& cell : line) {
            const char* field = cell.field;
            report::Total& total =
                r.AddTotal([this, field] { return rows_.FieldByName(QLatin1String(field)).AsCurrency(); }, nullptr);
            summary.AddLabel(CellRect(cell, below),
                             [this, &total] { return rtl::FormatCurr(layout_.sumPicture, total.Sum()); }, Align::Right);
        }
        // Each summary line sits one line below the previous one, starting at 0.08.
        below += kReportLine;
    }
    if (!layout_.footnote.isEmpty()) {
        below += 0.07;
        summary.AddLabel({0, below, kReportWidth, kReportLine}, report::Report::Text(layout_.footnote));
        below += kReportLine;
    }
    // For the W-2 this is 0.08 + 0.17 + 0.07 + 0.17 + 0.06 = 0.55 inch, and for the W-2c 0.08 +
    // 0.34 + 0.06 = 0.48.
    summary.height = below + 0.06;
}

TrptW2StateWage::~TrptW2StateWage()
{
    // The pointer is cleared only while it still names this report, so a newer run of the same
    // kind stays registered.
    if (*layout_.instance == this)
        *layout_.instance = nullptr;
}

void TrptW2StateWage::AddGroups()
{
    // The group headers print nothing: they remember the keys for the footers.
    report::Group& byState =
        Report.AddGroup(QStringLiteral("GroupState"), [this] { return FieldText(rows_, "State"); });
    byState.header.height = 0;
    byState.header.beforePrint = [this](report::Band& b, bool& p) { GroupStateBeforePrint(b, p); };
    // The locality key includes the state, so the same locality code under two states still breaks
    // into separate groups.
    report::Group& byLocal = Report.AddGroup(QStringLiteral("GroupLocal"), [this] {
        return FieldText(rows_, "State") + QLatin1Char('\n') + FieldText(rows_, "Local");
    });
    byLocal.header.height = 0;
    byLocal.header.beforePrint = [this](report::Band& b, bool& p) { GroupLocalBeforePrint(b, p); };
}

// Every lambda captures the cell's field pointer, which refers to static arrays or string literals
// that outlive the report.
report::TextFn TrptW2StateWage::CellText(const StateWageCell& cell)
{
    const char* field = cell.field;
    switch (cell.kind) {
    case StateWageCell::Money:
        return [this, field] { return AmountText(rows_, field); };
    case StateWageCell::Ssn:
        return [this, field] {
            return Vexa::FormatTIN(QStringLiteral("SSN"), FieldText(rows_, field), Main::SuppressDashes);
        };
    case StateWageCell::Employee:
        return [this] {
            return FieldText(rows_, "LastName").trimmed() + QStringLiteral(", ") +
                   FieldText(rows_, "FirstName").trimmed() + QLatin1Char(' ') +
                   FieldText(rows_, "MiddleInitial").trimmed();
        };
    // Text cells fall through to a plain binding of the report to the column.
    case StateWageCell::Text:
        break;
    }
    return Report.Field(QLatin1String(field));
}

// Only the detail band is turned off; the group footers and the summary still print their counts
// and totals.
void TrptW2StateWage::ReportBeforePrint() { Report.Detail().enabled = !SuppressDetails; }

void TrptW2StateWage::lbClientInformationPrint(QString& value)
{
    value = QStringLiteral("Taxpayer ID ") +
            Vexa::FormatTIN(FieldText(client_, "TINType"), FieldText(client_, "TIN"), Main::SuppressDashes);
    // The header states that details are suppressed, so a totals-only printout is marked as such.
    if (SuppressDetails)
        value += QStringLiteral(" -- Details Suppressed");
}

void TrptW2StateWage::GroupStateBeforePrint(report::Band&, bool&) { GroupState = FieldText(rows_, "State"); }

void TrptW2StateWage::GroupLocalBeforePrint(report::Band&, bool&) { GroupLocal = FieldText(rows_, "Local"); }

namespace W2Reports {

// A void W-2 adds nothing. Slots 1 and 2 are each checked, and a slot whose State1 or State2 is
// blank is skipped, so a W-2 yields zero, one or two rows. Local joins type and code, e.g. "C" and
// "X" become "C:X".
void AddStateWageRows(db::Table& w2, db::Table& rows)
{
    if (w2.FieldByName(QStringLiteral("Void")).AsBoolean())
        return;
    for (const char* slot : {"1", "2"}) {
        const auto column = [&](const char* pattern) { return QString::fromLatin1(pattern).arg(QLatin1String(slot)); };
        const QString state = w2.FieldByName(column("State%1")).AsString();
        if (state.trimmed().isEmpty())
            continue;
        rows.Append();
        rows.FieldByName(QStringLiteral("State")).SetAsString(state);
        for (const char* name : {"LastName", "FirstName", "MiddleInitial", "TIN"})
            rows.FieldByName(QLatin1String(name)).SetAsString(w2.FieldByName(QLatin1String(name)).AsString());
        rows.FieldByName(QStringLiteral("StateWages")).SetAsCurrency(w2.FieldByName(column("State%1Wages")).AsCurrency());
        rows.FieldByName(QStringLiteral("StateTax")).SetAsCurrency(w2.FieldByName(column("State%1Tax")).AsCurrency());
        rows.FieldByName(QStringLiteral("Local"))
            .SetAsString(w2.FieldByName(column("Local%1Type")).AsString() + QLatin1Char(':') +
                         w2.FieldByName(column("Local%1")).AsString());
        rows.FieldByName(QStringLiteral("LocalWages")).SetAsCurrency(w2.FieldByName(column("Local%1Wages")).AsCurrency());
        rows.FieldByName(QStringLiteral("LocalTax")).SetAsCurrency(w2.FieldByName(column("Local%1Tax")).AsCurrency());
        rows.Post();
    }
}

// The slot counts if either side has a state; for slot 2, column('P', "State%1") names PState2.
// The return's SSN column fills the row's TIN, and each side's six values go into their P or C
// columns.
void AddCorrectedStateWageRows(db::Table& w2c, db::Table& rows)
{
    if (w2c.FieldByName(QStringLiteral("Void")).AsBoolean())
        return;
    for (const int slot : {1, 2}) {
        const auto column = [slot](char side, const char* part) {
            return QLatin1Char(side) + QString::fromLatin1(part).arg(slot);
        };
        if (FieldText(w2c, column('P', "State%1")).trimmed().isEmpty() &&
            FieldText(w2c, column('C', "State%1")).trimmed().isEmpty())
            continue;
        rows.Append();
        for (const char* name : {"LastName", "FirstName", "MiddleInitial"})
            rows.FieldByName(QLatin1String(name)).SetAsString(FieldText(w2c, name));
        rows.FieldByName(QStringLiteral("TIN")).SetAsString(FieldText(w2c, "SSN"));
        for (const char side : {'P', 'C'}) {
            const auto to = [side](const char* part) { return QLatin1Char(side) + QLatin1String(part); };
            rows.FieldByName(to("State")).SetAsString(FieldText(w2c, column(side, "State%1")));
            rows.FieldByName(to("Local")).SetAsString(FieldText(w2c, column(side, "Local%1")));
            const std::pair<const char*, const char*> amounts[] = {{"StateWages", "State%1Wages"},
                                                                   {"StateTax", "State%1Tax"},
                                                                   {"LocalWages", "Local%1Wages"},
                                                                   {"LocalTax", "Local%1Tax"}};
            for (const auto& [into, from] : amounts)
                rows.FieldByName(to(into)).SetAsCurrency(w2c.FieldByName(column(side, from)).AsCurrency());
        }
        rows.Post();
    }
}

std::optional<bool> AskSuppressDetails()
{
    ui::Beep();
    // Yes and No give true and false; any other answer gives no value.
    switch (Vexa::MessageBoxText(QStringLiteral("Do you want to suppress details?"), kReportCaption, 5, 1, 4)) {
    case ui::Yes:
        return true;
    case ui::No:
        return false;
    default:
        return std::nullopt;
    }
}

// This always uses the W-2 layout's picture, which only the W-2 report's group footers need.
QString SumText(const Currency& sum) { return rtl::FormatCurr(W2Layout().sumPicture, sum); }

// The descriptor is built once, and the corrected report starts from a copy of it.
const entry::WorkTableReportDesc* StateWageReport()
{
    static const entry::WorkTableReportDesc desc = [] {
        entry::WorkTableReportDesc d;
        d.menu = QStringLiteral("muMainFileStateWageReport");
        d.caption = kReportCaption;
        d.nameDigits = 8;
        d.nameSuffix = QStringLiteral("W");
        d.fields = {std::begin(kW2Fields), std::end(kW2Fields)};
        d.indexes = {std::begin(kW2Indexes), std::end(kW2Indexes)};
        // The state index orders the rows to match the groups that W2Layout turns on.
        d.index = QStringLiteral("IX_STATE");
        d.addRows = AddStateWageRows;
        d.askOption = AskSuppressDetails;
        d.noRows = kNoRows;
        d.create = [](db::Table& rows, db::Table& client, bool suppress) -> std::unique_ptr<TrptWorkTable> {
            auto report = std::make_unique<TrptW2StateWage>(W2Layout(), rows, client);
            // The suppress choice is set after construction; ReportBeforePrint reads it when
            // printing begins.
            report->SetSuppressDetails(suppress);
            return report;
        };
        d.running = [] { return rptW2StateWage != nullptr; };
        return d;
    }();
    return &desc;
}

const entry::WorkTableReportDesc* CorrectedStateWageReport()
{
    static const entry::WorkTableReportDesc desc = [] {
        // The menu, caption, no-rows text and running pattern come over from the W-2 descriptor,
        // and only what differs is overridden below.
        entry::WorkTableReportDesc d = *StateWageReport();
        d.nameDigits = 7;
        d.nameSuffix = QStringLiteral("WC");
        d.fields = {std::begin(kW2cFields), std::end(kW2cFields)};
        d.indexes = {std::begin(kW2cIndexes), std::end(kW2cIndexes)};
        d.index = QStringLiteral("IX_EMPLOYEE");
        d.addRows = AddCorrectedStateWageRows;
        // There is no prompt for the W-2c, and its create callback ignores the suppress flag.
        d.askOption = nullptr;
        d.create = [](db::Table& rows, db::Table& client, bool) -> std::unique_ptr<TrptWorkTable> {
            return std::make_unique<TrptW2StateWage>(W2cLayout(), rows, client);
        };
        d.running = [] { return rptW2CStateWage != nullptr; };
        return d;
    }();
    return &desc;
}

}  // namespace W2Reports
